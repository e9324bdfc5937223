#include "TempAppFolder.h"
#include "sync/DownloadedCopy.h"
#include "sync/PersonalBackup.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

const QDateTime kNow(QDate(2015, 6, 1), QTime(12, 30, 45));
const QString kStamp = QStringLiteral("2015-06-0112-30-45");
const QString kStampFolder = QStringLiteral("backup/") + kStamp;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The shipped empty personal database with a few hundred entries, so that it
// spans pages and a cut through it damages it.
QByteArray diaryBytes(const TempAppFolder &app, const QString &sql = {})
{
    const QString path = app.filePath(QStringLiteral("diary.sqlite3"));
    QFile::remove(path);
    QFile::copy(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")), path);
    {
        store::Connection db;
        db.open(path, store::Connection::Access::ReadWrite);
        db.executeScript(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                        "INSERT INTO Foodprofile (Datetimenow, Productname, Mass, profile) "
                                        "SELECT '2026-03-01 08:00:00.000', 'Product ' || i, i, 'Anna' FROM n;"));
        if (!sql.isEmpty())
            db.executeScript(sql);
    }
    return contents(path);
}

// Files of this process open on the path (Linux only: -1 elsewhere).
int openHandles(const QString &path)
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    if (!descriptors.exists())
        return -1;
    int count = 0;
    for (const QString &entry : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot))
        count += QFile::symLinkTarget(descriptors.filePath(entry)) == QFileInfo(path).canonicalFilePath();
    return count;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiesBothDatabases_data();
    void copiesBothDatabases();
    void secondBackupInTheSameSecondKeepsTheFirst();
    void unwritableBackupFolder();
    void savesAGoodDownload_data();
    void savesAGoodDownload();
    void removesABadDownload_data();
    void removesABadDownload();
};

void TestBackup::copiesBothDatabases_data()
{
    QTest::addColumn<QString>("backupFolder"); // as it exists before; empty: missing
    QTest::addColumn<bool>("downloaded");
    QTest::newRow("both files") << QStringLiteral("backup") << true;
    QTest::newRow("no download") << QStringLiteral("backup") << false;
    QTest::newRow("backup folder missing") << QString() << true;
    QTest::newRow("folder spelled otherwise") << QStringLiteral("BackUp") << true;
}

void TestBackup::copiesBothDatabases()
{
    QFETCH(QString, backupFolder);
    QFETCH(bool, downloaded);
    TempAppFolder app;
    QVERIFY(QDir(app.path()).rmdir(QStringLiteral("backup")));
    if (!backupFolder.isEmpty())
        QVERIFY(QDir(app.path()).mkdir(backupFolder));
    if (downloaded)
        app.writeFile(QStringLiteral("SyncDownload/Dezororuvpers.sqlite3"), "the downloaded copy");

    QCOMPARE(BackupPersonalDatabases(AppFolder(app.path()), kNow), QString());
    const QString stamp
        = app.filePath((backupFolder.isEmpty() ? QStringLiteral("backup") : backupFolder) + u'/' + kStamp);
    QStringList expected {QStringLiteral("Dezororuvperslocal.sqlite3")};
    if (downloaded)
        expected << QStringLiteral("Dezororuvpersuploaded.sqlite3");
    QCOMPARE(entries(stamp), expected);
    QCOMPARE(contents(stamp + QStringLiteral("/Dezororuvperslocal.sqlite3")),
        contents(app.filePath(QStringLiteral("Dezororuvpers.sqlite3"))));
    if (downloaded)
        QCOMPARE(contents(stamp + QStringLiteral("/Dezororuvpersuploaded.sqlite3")), QByteArray("the downloaded copy"));
}

void TestBackup::secondBackupInTheSameSecondKeepsTheFirst()
{
    TempAppFolder app;
    const QByteArray first = contents(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")));
    QCOMPARE(BackupPersonalDatabases(AppFolder(app.path()), kNow), QString());
    app.writeFile(QStringLiteral("Dezororuvpers.sqlite3"), "changed since");

    const QString message = BackupPersonalDatabases(AppFolder(app.path()), kNow.addMSecs(500));
    QVERIFY2(message.contains(QStringLiteral("Dezororuvperslocal.sqlite3")), qPrintable(message));
    QCOMPARE(contents(app.filePath(kStampFolder + QStringLiteral("/Dezororuvperslocal.sqlite3"))), first);
    QCOMPARE(entries(app.filePath(kStampFolder)), QStringList {QStringLiteral("Dezororuvperslocal.sqlite3")});
}

void TestBackup::unwritableBackupFolder()
{
    TempAppFolder app;
    QVERIFY(QDir(app.path()).rmdir(QStringLiteral("backup")));
    app.writeFile(QStringLiteral("backup"), "a file where the folder belongs");

    const QString message = BackupPersonalDatabases(AppFolder(app.path()), kNow);
    QVERIFY2(message.contains(QDir::toNativeSeparators(app.filePath(kStampFolder))), qPrintable(message));
}

void TestBackup::savesAGoodDownload_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("over an earlier copy") << false;
    QTest::newRow("download folder missing") << true;
}

void TestBackup::savesAGoodDownload()
{
    QFETCH(bool, folderMissing);
    TempAppFolder app;
    const QByteArray body = diaryBytes(app);
    const QString path = app.filePath(QStringLiteral("SyncDownload/Dezororuvpers.sqlite3"));
    if (folderMissing)
        QVERIFY(QDir(app.path()).rmdir(QStringLiteral("SyncDownload")));
    else
        app.writeFile(QStringLiteral("SyncDownload/Dezororuvpers.sqlite3"), "an earlier copy");

    QCOMPARE(SaveDownloadedFile(AppFolder(app.path()), body), QString());
    QCOMPARE(contents(path), body);
    QCOMPARE(
        entries(app.filePath(QStringLiteral("SyncDownload"))), QStringList {QStringLiteral("Dezororuvpers.sqlite3")});
    const int handles = openHandles(path);
    if (handles < 0)
        QSKIP("open files cannot be listed here");
    QCOMPARE(handles, 0);
}

void TestBackup::removesABadDownload_data()
{
    QTest::addColumn<QByteArray>("body");
    TempAppFolder app;
    const QByteArray good = diaryBytes(app);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("error page") << QByteArray("<!DOCTYPE html><html><body>502 Bad Gateway</body></html>");
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("table missing") << diaryBytes(app, QStringLiteral("DROP TABLE Zamer;"));
    QByteArray damaged = good;
    damaged.replace(damaged.size() - 4096, 4096, QByteArray(4096, '\xff')); // the last page
    QTest::newRow("damaged page") << damaged;
}

// A bad download replaces the earlier copy and is then removed itself, so no
// stale copy is left for a later merge or backup to take.
void TestBackup::removesABadDownload()
{
    QFETCH(QByteArray, body);
    TempAppFolder app;
    QCOMPARE(SaveDownloadedFile(AppFolder(app.path()), diaryBytes(app)), QString());

    const QString message = SaveDownloadedFile(AppFolder(app.path()), body);
    QVERIFY2(message.contains(QStringLiteral("is not a usable diary database")), qPrintable(message));
    QCOMPARE(entries(app.filePath(QStringLiteral("SyncDownload"))), QStringList());
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
