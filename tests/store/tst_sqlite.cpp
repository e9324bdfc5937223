#include "store/Sqlite.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantelo::store;

namespace {

// A new database file with one table of product rows.
void createProducts(const QString &path, Connection &db)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    db.open(path, Connection::Access::ReadWrite);
    db.executeScript(
        QStringLiteral("CREATE TABLE Products (Name TEXT, Mass REAL, Amount INTEGER);"
                       "INSERT INTO Products VALUES ('Apple', 150.5, 1), ('Pear', 80, 2), ('Plum', 30, 3);"));
}

// The names in the table, in insertion order, as seen by another connection.
QString namesSeenFrom(const QString &path)
{
    Connection reader;
    reader.open(path, Connection::Access::ReadOnly);
    auto query = reader.prepare(
        QStringLiteral("SELECT group_concat(Name, ' ') FROM (SELECT Name FROM Products ORDER BY rowid)"));
    return query.next() ? query.text(0) : QString();
}

void insertName(Connection &db, const QString &name)
{
    db.prepare(QStringLiteral("INSERT INTO Products (Name) VALUES (:s)")).bind(u"s", name).execute();
}

} // namespace

class TestSqlite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bindsByNameAndReadsColumnsWithoutCase();
    void everyParameterMustBeBound();
    void unknownParameterIsAnError();
    void liveStatementsOfTheSameTextAreIndependent();
    void rebindingRunsAgain();
    void statementOnClosedConnectionFails();
    void transactionsNest();
    void transactionUndoneWhenLeftWithoutCommit();
    void transactionWaitsForALock();
    void openFailuresNameTheFile_data();
    void openFailuresNameTheFile();
};

void TestSqlite::bindsByNameAndReadsColumnsWithoutCase()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);

    db.prepare(QStringLiteral("INSERT INTO Products (Name, Mass, Amount) VALUES (:s, :m, :i)"))
        .bind(u":s", QStringLiteral("Молоко \"Домик\" 3,2%"))
        .bind(u"m", 0.25)
        .bind(u":i", qint64(1) << 40)
        .execute();
    auto query = db.prepare(QStringLiteral("select name, MASS, amount from products where Name = :s"));
    query.bind(u"s", QStringLiteral("Молоко \"Домик\" 3,2%"));
    QVERIFY(query.next());
    QCOMPARE(query.text(u"NAME"), QStringLiteral("Молоко \"Домик\" 3,2%"));
    QCOMPARE(query.real(u"Mass"), 0.25);
    QCOMPARE(query.integer(u"Amount"), qint64(1) << 40);
    QCOMPARE(query.columnIndex(u"nosuch"), -1);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.text(u"nosuch"));
    QVERIFY(!query.next());
    QVERIFY(!query.next()); // stays at the end instead of starting again
}

void TestSqlite::everyParameterMustBeBound()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);
    auto query = db.prepare(QStringLiteral("SELECT * FROM Products WHERE Name = :s AND Mass = :m"));
    query.bind(u"s", QStringLiteral("Apple"));
    try {
        query.next();
        QFAIL("an unbound parameter must not run as NULL");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QStringLiteral(":m")), qPrintable(error.message()));
    }
}

void TestSqlite::unknownParameterIsAnError()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);
    auto query = db.prepare(QStringLiteral("SELECT * FROM Products WHERE Name = :s"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.bind(u"name", QStringLiteral("Apple")));
}

void TestSqlite::liveStatementsOfTheSameTextAreIndependent()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);
    const QString byMass = QStringLiteral("SELECT Name FROM Products WHERE Mass >= :m ORDER BY Mass");

    QStringList pairs;
    auto outer = db.prepare(byMass);
    outer.bind(u"m", 50.0);
    while (outer.next()) {
        auto inner = db.prepare(byMass); // the same text while the outer one is open
        inner.bind(u"m", 0.0);
        QVERIFY(inner.next());
        pairs << outer.text(u"Name") + u'/' + inner.text(u"Name");
    }
    QCOMPARE(pairs, (QStringList {QStringLiteral("Pear/Plum"), QStringLiteral("Apple/Plum")}));
}

void TestSqlite::rebindingRunsAgain()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);
    auto query = db.prepare(QStringLiteral("SELECT Amount FROM Products WHERE Name = :s"));
    query.bind(u"s", QStringLiteral("Apple"));
    QVERIFY(query.next());
    QCOMPARE(query.integer(0), qint64(1));
    query.bind(u"s", QStringLiteral("Plum")); // in the middle of a result
    QVERIFY(query.next());
    QCOMPARE(query.integer(0), qint64(3));
    QVERIFY(!query.next());
}

void TestSqlite::statementOnClosedConnectionFails()
{
    QTemporaryDir dir;
    Connection db;
    createProducts(dir.filePath(QStringLiteral("t.sqlite3")), db);
    auto query = db.prepare(QStringLiteral("SELECT * FROM Products"));
    db.close();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, query.next());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.prepare(QStringLiteral("SELECT 1")));
}

void TestSqlite::openFailuresNameTheFile_data()
{
    QTest::addColumn<QByteArray>("content"); // "-" for no file at all
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing") << QByteArray("-") << QStringLiteral("was not found");
    QTest::newRow("not a database") << QByteArray(4096, 'x') << QStringLiteral("is damaged or is not a database");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("has no table Foodprofile");
    QByteArray truncatedHeader("SQLite format 3\0", 16);
    truncatedHeader += QByteArray(200, '\xff');
    QTest::newRow("damaged header") << truncatedHeader << QStringLiteral("is damaged or is not a database");
}

void TestSqlite::openFailuresNameTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dezororuvpers.sqlite3"));
    if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Connection db;
    try {
        db.open(path, Connection::Access::ReadWrite, {QStringLiteral("Foodprofile")});
        QFAIL("the open must fail");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
    QVERIFY(!db.isOpen());
    if (content == "-")
        QVERIFY2(!QFile::exists(path), "opening must never create a database file");
}

void TestSqlite::transactionsNest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.sqlite3"));
    Connection db;
    createProducts(path, db);
    {
        Transaction outer(db);
        insertName(db, QStringLiteral("Fig"));
        {
            Transaction inner(db);
            insertName(db, QStringLiteral("Kiwi"));
            inner.commit();
        }
        // Nothing is visible elsewhere until the outermost commit: an insert
        // inside a transaction does not commit on its own.
        QCOMPARE(namesSeenFrom(path), QStringLiteral("Apple Pear Plum"));
        {
            Transaction undone(db);
            insertName(db, QStringLiteral("Lime"));
        } // left without commit: only its own insert goes
        outer.commit();
    }
    QCOMPARE(namesSeenFrom(path), QStringLiteral("Apple Pear Plum Fig Kiwi"));
}

void TestSqlite::transactionUndoneWhenLeftWithoutCommit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.sqlite3"));
    Connection db;
    createProducts(path, db);
    const auto failHalfWay = [&] {
        Transaction transaction(db);
        db.prepare(QStringLiteral("DELETE FROM Products WHERE Name = 'Pear'")).execute();
        db.prepare(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")).execute();
        transaction.commit();
    };
    QVERIFY_THROWS_EXCEPTION(DatabaseError, failHalfWay());
    QCOMPARE(namesSeenFrom(path), QStringLiteral("Apple Pear Plum"));
    // The connection is out of the transaction: a plain insert commits again.
    insertName(db, QStringLiteral("Fig"));
    QCOMPARE(namesSeenFrom(path), QStringLiteral("Apple Pear Plum Fig"));
}

void TestSqlite::transactionWaitsForALock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.sqlite3"));
    Connection db;
    createProducts(path, db);
    Connection other;
    other.open(path, Connection::Access::ReadWrite);
    other.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));

    db.setBusyTimeout(0);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Transaction {db});
    int calls = 0;
    db.setBusyHandler([&](int) {
        if (++calls == 1)
            other.executeScript(QStringLiteral("ROLLBACK"));
        return true;
    });
    Transaction transaction(db);
    insertName(db, QStringLiteral("Fig"));
    transaction.commit();
    QCOMPARE(calls, 1);
    QCOMPARE(namesSeenFrom(path), QStringLiteral("Apple Pear Plum Fig"));
}

QTEST_GUILESS_MAIN(TestSqlite)
#include "tst_sqlite.moc"
