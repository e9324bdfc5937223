#include "store/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantelo::store;

namespace {

struct Run {
    int exitCode;
    QString errors;
};

Run dbbuild(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(DBBUILD_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestDbBuild : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsAreDecoded();
    void badTextSourceFailsWithoutOutput_data();
    void badTextSourceFailsWithoutOutput();
    void sameSourcesGiveSameFiles_data();
    void sameSourcesGiveSameFiles();
};

void TestDbBuild::textsAreDecoded()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("texts.tsv"));
    writeText(source,
        "Number\tRUS\tENG\r\n"
        "40\tВозраст\tAge\r\n"
        "1026\tЗагрузка\\nбаз\tLoading\\tdatabases \\\\ texts\r\n"
        "7\t\tEmpty Russian\r\n");
    const QString target = dir.filePath(QStringLiteral("Language.sqlite3"));
    const Run run = dbbuild({QStringLiteral("language"), source, target});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    Connection db;
    db.open(target, Connection::Access::ReadOnly, {QStringLiteral("WordTrans")});
    auto query = db.prepare(QStringLiteral("SELECT RUS, ENG FROM WordTrans WHERE Number = :i"));
    query.bind(u"i", 1026);
    QVERIFY(query.next());
    QCOMPARE(query.text(u"RUS"), QStringLiteral("Загрузка\nбаз"));
    QCOMPARE(query.text(u"ENG"), QStringLiteral("Loading\tdatabases \\ texts"));
    query.bind(u"i", 7);
    QVERIFY(query.next());
    QCOMPARE(query.text(u"RUS"), QString());
}

void TestDbBuild::badTextSourceFailsWithoutOutput_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("repeated number") << QByteArray("Number\tRUS\tENG\n5\tа\ta\n5\tб\tb\n") << QStringLiteral("\"5\"");
    QTest::newRow("missing field") << QByteArray("Number\tRUS\tENG\n5\tа\n") << QStringLiteral(":2:");
    QTest::newRow("bad escape") << QByteArray("Number\tRUS\tENG\n5\tа\\x\ta\n") << QStringLiteral(":2:");
    QTest::newRow("no ENG column") << QByteArray("Number\tRUS\n5\tа\n") << QStringLiteral("ENG");
}

void TestDbBuild::badTextSourceFailsWithoutOutput()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("texts.tsv")), source);
    const Run run = dbbuild({QStringLiteral("language"), dir.filePath(QStringLiteral("texts.tsv")),
        dir.filePath(QStringLiteral("Language.sqlite3"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(expected), qPrintable(run.errors));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("texts.tsv")});
}

void TestDbBuild::sameSourcesGiveSameFiles_data()
{
    QTest::addColumn<QStringList>("arguments"); // the target is appended
    const QString data = QStringLiteral(VANTELO_SOURCE_DIR "/data");
    QTest::newRow("personal") << QStringList {QStringLiteral("personal")};
    QTest::newRow("texts") << QStringList {QStringLiteral("language"), data + QStringLiteral("/texts/WordTrans.tsv")};
    QTest::newRow("English catalogue") << QStringList {QStringLiteral("product"), QStringLiteral("ENG"), data};
    QTest::newRow("Russian catalogue") << QStringList {QStringLiteral("product"), QStringLiteral("RUS"), data};
}

void TestDbBuild::sameSourcesGiveSameFiles()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.sqlite3"));
    const QString second = dir.filePath(QStringLiteral("second.sqlite3"));
    Run run = dbbuild(arguments + QStringList {first});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    run = dbbuild(arguments + QStringList {second});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QByteArray bytes = contents(first);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes == contents(second));
}

QTEST_GUILESS_MAIN(TestDbBuild)
#include "tst_dbbuild.moc"
