/*
 * Qt Test suite for Databases, each test working in a fresh temporary app folder. A test builds a
 * TempAppFolder, wraps its path in an AppFolder for a Databases object, and calls OpenDatabases
 * with a language code before it uses the personal, product or texts connections. Diary rows go in
 * through addEntry and come back through prepared statements with named binds, whose read-back is
 * then compared. The tests cover file choice by language, error messages for bad files, row
 * counts, quoting, time precision, day bounds, product lookup order, closing, the downloaded copy
 * and the journal mode.
 */
#include "Fixtures.h"
#include "TempAppFolder.h"
#include "store/DatabaseCounts.h"
#include "store/Databases.h"
#include "store/DateTimeText.h"
#include "store/ProductLookup.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vantelo;
using namespace vantelo::store;
using vantelo::test::TempAppFolder;

namespace {

// Four named parameters, filled in by addEntry in the same order as the column list.
const QString kInsertEntry
    = QStringLiteral("Insert into Foodprofile (Datetimenow, Productname, Mass, profile) Values ( :t , :s , :m , :p )");
// BETWEEN includes both ends, so the bounds bound here must be the first and the last moment of
// the day, not the next midnight.
const QString kDayEntries = QStringLiteral(
    "Select * From Foodprofile where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = :profile)");

// Inserts one diary row into the personal database. The profile defaults to "Name", which is the
// profile the queries below filter on. The time goes through bindDateTime, as do the times the
// queries compare against, so both sides are written the same way.
void addEntry(Databases &db, const QDateTime &moment, const QString &product, double mass,
    const QString &profile = QStringLiteral("Name"))
{
    db.personal()
        .prepare(kInsertEntry)
        .bindDateTime(u"t", moment)
        .bind(u"s", product)
        .bind(u"m", mass)
        .bind(u"p", profile)
        .execute();
}

} // namespace

// Each slot ending in _data fills a table of rows, and QtTest then runs the slot of the same name
// once per row, reading the columns with QFETCH.
class TestDatabases : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void productDatabaseFollowsLanguage_data();
    void productDatabaseFollowsLanguage();
    void missingOrDamagedFileNamesIt_data();
    void missingOrDamagedFileNamesIt();
    void countsOfEmptyAndFilledDatabase();
    void nameWithDoubleQuoteIsStoredFoundAndDeleted();
    void millisecondsMustMatchForEquality_data();
    void millisecondsMustMatchForEquality();
    void dayRangeHoldsItsOwnMoments_data();
    void dayRangeHoldsItsOwnMoments();
    void dishWinsOverCatalogueProduct();
    void closingPersonalKeepsProductAndTexts();
    void downloadedCopyFolderMatchesWithoutCase();
    void personalFileKeepsRollbackJournal_data();
    void personalFileKeepsRollbackJournal();
};

// Each row maps a language code to the catalogue file that OpenDatabases must pick for it.
void TestDatabases::productDatabaseFollowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("ENG") << QStringLiteral("ENG") << QStringLiteral("Dezororuvprogeng.sqlite3");
    QTest::newRow("RUS") << QStringLiteral("RUS") << QStringLiteral("Dezororuvprog.sqlite3");
}

// Only the catalogue file depends on the language, while personal and texts must open in both
// cases.
void TestDatabases::productDatabaseFollowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(language);
    QCOMPARE(QFileInfo(db.product().path()).fileName(), file);
    QVERIFY(db.personal().isOpen());
    QVERIFY(db.texts().isOpen());
}

void TestDatabases::missingOrDamagedFileNamesIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("remove"); // else overwrite with garbage
    QTest::newRow("personal missing") << QStringLiteral("Dezororuvpers.sqlite3") << true;
    QTest::newRow("personal damaged") << QStringLiteral("Dezororuvpers.sqlite3") << false;
    QTest::newRow("catalogue missing") << QStringLiteral("Dezororuvprogeng.sqlite3") << true;
    QTest::newRow("texts damaged") << QStringLiteral("Language.sqlite3") << false;
}

// Either deletes one shipped file or overwrites it with plain text repeated 100 times, which
// leaves no valid SQLite file. OpenDatabases must then throw DatabaseError, and its message must
// contain the file name. Reaching QFAIL means nothing was thrown.
void TestDatabases::missingOrDamagedFileNamesIt()
{
    QFETCH(QString, file);
    QFETCH(bool, remove);
    TempAppFolder app;
    if (remove)
        QVERIFY(QFile::remove(app.filePath(file)));
    else
        app.writeFile(file, QByteArray("this is not a database, only some text in its place\n").repeated(100));
    Databases db {AppFolder(app.path())};
    try {
        db.OpenDatabases(QStringLiteral("ENG"));
        QFAIL("opening must fail");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(file), qPrintable(error.message()));
    }
}

// A freshly opened personal database must report zero for all four counters.
void TestDatabases::countsOfEmptyAndFilledDatabase()
{
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    const DatabaseCounts empty = countPersonalRows(db.personal());
    QCOMPARE(empty.diaryEntries, qint64(0));
    QCOMPARE(empty.dishes, qint64(0));
    QCOMPARE(empty.logEntries, qint64(0));
    QCOMPARE(empty.definitions, qint64(0));

    // The two entries use different profiles, so a diaryEntries result of 2 shows that the count
    // ignores profiles.
    addEntry(db, QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QStringLiteral("Apple"), 100, QStringLiteral("Anna"));
    addEntry(db, QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QStringLiteral("Pear"), 100, QStringLiteral("Boris"));
    // Adds one row to the Dish table, which must show up in dishes and leave logEntries at zero.
    test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Salad"), {{"Protein", 2}, {"Fitster", 0}});
    const DatabaseCounts filled = countPersonalRows(db.personal());
    QCOMPARE(filled.diaryEntries, qint64(2)); // all profiles
    QCOMPARE(filled.dishes, qint64(1));
    QCOMPARE(filled.logEntries, qint64(0));
}

// The name mixes double quotes, a semicolon, an SQL comment marker and a single quote. It must
// pass through bound parameters unchanged: stored, found by exact match and deleted by a single
// statement.
void TestDatabases::nameWithDoubleQuoteIsStoredFoundAndDeleted()
{
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("RUS"));
    const QString name = QStringLiteral("Сыр \"Российский\"; DROP TABLE Foodprofile; --'");
    // The 5 milliseconds check that the read-back time keeps sub-second precision.
    const QDateTime moment(QDate(2026, 5, 1), QTime(12, 15, 30, 5));
    addEntry(db, moment, name, 30);

    auto find = db.personal().prepare(
        QStringLiteral("Select * From Foodprofile where (Productname =:s) AND (Mass = :m) And (profile = :profile) "));
    find.bind(u"s", name).bind(u"m", 30.0).bind(u"profile", QStringLiteral("Name"));
    QVERIFY(find.next());
    // Columns are named in a different case than in the insert ("productname", "DATETIMENOW"), so
    // the lookup by column name must ignore case.
    QCOMPARE(find.text(u"productname"), name);
    QCOMPARE(find.dateTime(u"DATETIMENOW"), moment);
    // The id read here is bound as an int in the delete, so the delete hits exactly this row.
    const qint64 id = find.integer(u"id");
    QVERIFY(!find.next());

    // execute returns the number of rows changed, which must be exactly one, and the table must be
    // empty afterwards.
    const int deleted = db.personal()
                            .prepare(QStringLiteral("delete From Foodprofile where (Productname =:s) AND (Mass = :m) "
                                                    "And (datetimenow = :t ) and (id = :index) "))
                            .bind(u"s", name)
                            .bind(u"m", 30.0)
                            .bindDateTime(u"t", moment)
                            .bind(u"index", int(id))
                            .execute();
    QCOMPARE(deleted, 1);
    QCOMPARE(countPersonalRows(db.personal()).diaryEntries, qint64(0));
}

// The stored time is 08:30:00.250. Only a query with the same milliseconds may match, and a whole
// second or one millisecond off must miss.
void TestDatabases::millisecondsMustMatchForEquality_data()
{
    QTest::addColumn<QTime>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("same milliseconds") << QTime(8, 30, 0, 250) << true;
    QTest::newRow("whole second") << QTime(8, 30, 0, 0) << false;
    QTest::newRow("one millisecond later") << QTime(8, 30, 0, 251) << false;
}

void TestDatabases::millisecondsMustMatchForEquality()
{
    QFETCH(QTime, asked);
    QFETCH(bool, found);
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    const QDate day(2026, 4, 2);
    addEntry(db, QDateTime(day, QTime(8, 30, 0, 250)), QStringLiteral("Oats"), 60);

    // Plain equality on datetimenow, with both sides bound through bindDateTime.
    auto query = db.personal().prepare(
        QStringLiteral("Select * From Foodprofile where (Productname =:s) And (datetimenow  = :t)"));
    query.bind(u"s", QStringLiteral("Oats")).bindDateTime(u"t", QDateTime(day, asked));
    QCOMPARE(query.next(), found);
}

void TestDatabases::dayRangeHoldsItsOwnMoments_data()
{
    // Edges of 2026-03-29: both midnights, the last millisecond of the day and of the day before,
    // and 900 ms into the last second.
    QTest::addColumn<QDateTime>("stamp");
    QTest::addColumn<bool>("inDay");
    const QDate day(2026, 3, 29);
    QTest::newRow("midnight") << QDateTime(day, QTime(0, 0)) << true;
    QTest::newRow("last millisecond") << QDateTime(day, QTime(23, 59, 59, 999)) << true;
    QTest::newRow("23:59:59.900") << QDateTime(day, QTime(23, 59, 59, 900)) << true;
    QTest::newRow("next midnight") << QDateTime(day.addDays(1), QTime(0, 0)) << false;
    QTest::newRow("day before, last millisecond") << QDateTime(day.addDays(-1), QTime(23, 59, 59, 999)) << false;
}

// Each stamp is stored twice, once for "Name" and once for another profile. Because of the profile
// filter, a stamp inside the day yields exactly 1 row, not 2.
void TestDatabases::dayRangeHoldsItsOwnMoments()
{
    QFETCH(QDateTime, stamp);
    QFETCH(bool, inDay);
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    addEntry(db, stamp, QStringLiteral("Bread"), 50);
    addEntry(db, stamp, QStringLiteral("Bread"), 50, QStringLiteral("Other profile"));

    // range.last must reach at least 23:59:59.999 but stay before the next midnight. Otherwise the
    // "last millisecond" row or the "next midnight" row fails.
    const DateTimeRange range = dayRange(QDate(2026, 3, 29));
    auto query = db.personal().prepare(kDayEntries);
    query.bindDateTime(u"daymestart", range.first)
        .bindDateTime(u"daymeend", range.last)
        .bind(u"profile", QStringLiteral("Name"));
    int rows = 0;
    while (query.next())
        ++rows;
    QCOMPARE(rows, inDay ? 1 : 0);
}

void TestDatabases::dishWinsOverCatalogueProduct()
{
    TempAppFolder app;
    {
        Connection catalogue;
        app.openForWriting(catalogue, QStringLiteral("Dezororuvprogeng.sqlite3"));
        test::addProduct(
            catalogue, QStringLiteral("maintabl"), QStringLiteral("Omelette"), {{"Protein", 9.5}, {"Fitster", 0}});
        test::addProduct(
            catalogue, QStringLiteral("maintabl"), QStringLiteral("Egg, whole"), {{"Protein", 12.6}, {"Fitster", 0.5}});
    }
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    // A dish with the same name as a catalogue product, but with different values.
    test::addProduct(
        db.personal(), QStringLiteral("Dish"), QStringLiteral("Omelette"), {{"Protein", 11.25}, {"Fitster", 3.5}});

    // The personal Dish entry must win for "Omelette", while "Egg, whole" exists only in the
    // catalogue and must come from there. Index 0 holds "Protein". The "Fitster" value must fill
    // both index 10 and index 57, and indices that were never given read as 0.
    ProductLookup lookup(db);
    const auto omelette = lookup.find(QStringLiteral("Omelette"));
    QVERIFY(omelette);
    QCOMPARE(omelette->source, ProductValues::Source::Dish);
    QCOMPARE(omelette->perHundredGrams[0], 11.25);
    QCOMPARE(omelette->perHundredGrams[10], 3.5); // both parameters of "Fitster"
    QCOMPARE(omelette->perHundredGrams[57], 3.5);

    const auto egg = lookup.find(QStringLiteral("Egg, whole"));
    QVERIFY(egg);
    QCOMPARE(egg->source, ProductValues::Source::Catalogue);
    QCOMPARE(egg->perHundredGrams[0], 12.6);
    QCOMPARE(egg->perHundredGrams[59], 0.0); // not given: reads as 0
    QCOMPARE(egg->category1, QStringLiteral("Group"));

    // The lookup matches names exactly, so a lower-case spelling finds nothing.
    QVERIFY(!lookup.find(QStringLiteral("omelette"))); // names match exactly
    QVERIFY(!lookup.find(QStringLiteral("Nothing of the kind")));
}

// ClosePersonalDatabases must close only the personal connection and leave product and texts open.
// A second OpenDatabases reopens personal, which still has no diary rows.
void TestDatabases::closingPersonalKeepsProductAndTexts()
{
    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    db.ClosePersonalDatabases();
    QVERIFY(!db.personal().isOpen());
    QVERIFY(db.product().isOpen());
    QVERIFY(db.texts().isOpen());
    db.OpenDatabases(QStringLiteral("ENG"));
    QVERIFY(db.personal().isOpen());
    QCOMPARE(countPersonalRows(db.personal()).diaryEntries, qint64(0));
}

// Renames the SyncDownload folder to lower case and copies the personal file into it.
// openDownloadedCopy must still find the folder, and closing the personal databases must also
// close the downloaded copy.
void TestDatabases::downloadedCopyFolderMatchesWithoutCase()
{
    TempAppFolder app;
    QVERIFY(QDir(app.path()).rename(QStringLiteral("SyncDownload"), QStringLiteral("syncdownload")));
    QVERIFY(QFile::copy(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")),
        app.filePath(QStringLiteral("syncdownload/Dezororuvpers.sqlite3"))));
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    db.openDownloadedCopy();
    QVERIFY(db.downloaded().isOpen());
    db.ClosePersonalDatabases();
    QVERIFY(!db.downloaded().isOpen());
}

void TestDatabases::personalFileKeepsRollbackJournal_data()
{
    QTest::addColumn<QString>("leftBehind"); // the journal mode another tool left in the file
    QTest::newRow("as shipped") << QString();
    QTest::newRow("WAL") << QStringLiteral("WAL");
}

// Another connection may first switch the file to a different journal mode. OpenDatabases must
// still set journal_mode to delete and synchronous to FULL (2) on the personal connection.
void TestDatabases::personalFileKeepsRollbackJournal()
{
    QFETCH(QString, leftBehind);
    TempAppFolder app;
    if (!leftBehind.isEmpty()) {
        Connection tool;
        app.openForWriting(tool, QStringLiteral("Dezororuvpers.sqlite3"));
        tool.executeScript(QStringLiteral("PRAGMA journal_mode = ") + leftBehind);
    }
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    const auto pragma = [&](const QString &name) {
        auto statement = db.personal().prepare(QStringLiteral("PRAGMA ") + name);
        return statement.next() ? statement.text(0) : QString();
    };
    QCOMPARE(pragma(QStringLiteral("journal_mode")), QStringLiteral("delete"));
    QCOMPARE(pragma(QStringLiteral("synchronous")), QStringLiteral("2")); // FULL

    // A commit lands in the one file: no write-ahead log beside it, and the
    // file's header says rollback journal (1) for every later reader.
    addEntry(db, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), QStringLiteral("Tea"), 200);
    // In WAL mode a commit would create a -wal file next to the database.
    QVERIFY(!QFileInfo::exists(app.filePath(QStringLiteral("Dezororuvpers.sqlite3-wal"))));
    db.ClosePersonalDatabases();
    QFile file(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(20);
    // In the SQLite header, bytes 18 and 19 are the write and read format versions: 1 means
    // rollback journal and 2 means WAL.
    QCOMPARE(int(header.at(18)), 1);
    QCOMPARE(int(header.at(19)), 1);
}

// Provides a main with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabases)
#include "tst_databases.moc"
