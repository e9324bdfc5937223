#include "common/AppFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using vantelo::AppFolder;

class TestAppFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void path_data();
    void path();
};

void TestAppFolder::path_data()
{
    QTest::addColumn<QStringList>("existing"); // folders end with "/"
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact file") << QStringList {QStringLiteral("GrubConfig.ini")} << QStringLiteral("GrubConfig.ini")
                                << QStringLiteral("GrubConfig.ini");
    QTest::newRow("file in other case") << QStringList {QStringLiteral("grubconfig.INI")}
                                        << QStringLiteral("GrubConfig.ini") << QStringLiteral("grubconfig.INI");
    QTest::newRow("folder in other case, file inside")
        << QStringList {QStringLiteral("SyncDownload/"), QStringLiteral("SyncDownload/Dezororuvpers.sqlite3")}
        << QStringLiteral("syncdownload/Dezororuvpers.sqlite3") << QStringLiteral("SyncDownload/Dezororuvpers.sqlite3");
    QTest::newRow("backslashes") << QStringList {QStringLiteral("profile/"), QStringLiteral("profile/Anna/")}
                                 << QStringLiteral("Profile\\anna\\GrubConfig.ini")
                                 << QStringLiteral("profile/Anna/GrubConfig.ini");
    QTest::newRow("missing keeps spelling") << QStringList {} << QStringLiteral("Recepts/Borsch/Settings.ini")
                                            << QStringLiteral("Recepts/Borsch/Settings.ini");
    QTest::newRow("exact spelling wins") << QStringList {QStringLiteral("menu/"), QStringLiteral("Menu/")}
                                         << QStringLiteral("Menu") << QStringLiteral("Menu");
}

void TestAppFolder::path()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, asked);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    for (const QString &entry : existing) {
        if (entry.endsWith(u'/'))
            QVERIFY(QDir(dir.path()).mkpath(entry));
        else
            QVERIFY(QFile(dir.filePath(entry)).open(QIODevice::WriteOnly));
    }
    const AppFolder folder(dir.path());
    QCOMPARE(folder.path(asked), dir.path() + u'/' + expected);
}

QTEST_GUILESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
