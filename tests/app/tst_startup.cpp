#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace vantelo;
using vantelo::test::RunningProgram;

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void progressPassesThroughItsValues();
    void languageFromMarkerFiles_data();
    void languageFromMarkerFiles();
    void splashShowsOneOfTheTips();
    void windowsAreCreatedInOrder();
    void dateChangesWaitForStartupDone();
    void failedStepEndsWithAMessage_data();
    void failedStepEndsWithAMessage();
    void exitCommandAndWindowCloseEndAlike_data();
    void exitCommandAndWindowCloseEndAlike();
};

void TestStartup::progressPassesThroughItsValues()
{
    RunningProgram running;
    QList<int> values;
    // The splash exists once the program starts; its bar is watched from then on.
    QObject::connect(&running.program(), &Program::mainWindowCreated, [&] {
        auto *bar = running.program().splash()->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { values << value; });
    });
    QVERIFY(running.start());
    QCOMPARE(values, (QList<int> {10, 20, 30, 45, 50, 55, 60, 65, 70, 75, 80, 85, 86, 87, 88, 89, 90, 95, 100}));
    QCOMPARE(running.program().splash()->findChild<QLabel *>(QStringLiteral("LabelProgress"))->text(),
        QStringLiteral("100"));
    QVERIFY(!running.program().splash()->isVisible());
    QVERIFY(running.mainWindow().isVisible());
    QVERIFY(running.mainWindow().property("StartupDone").toBool());
}

void TestStartup::languageFromMarkerFiles_data()
{
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("nutritionTab");
    QTest::newRow("both") << QStringList {QStringLiteral("ENG.txt"), QStringLiteral("RUS.txt")} << QStringLiteral("RUS")
                          << QStringLiteral("Питание");
    QTest::newRow("English only") << QStringList {QStringLiteral("ENG.txt")} << QStringLiteral("ENG")
                                  << QStringLiteral("Nutrition");
    QTest::newRow("none") << QStringList {} << QStringLiteral("RUS") << QStringLiteral("Питание");
    QTest::newRow("other case") << QStringList {QStringLiteral("eng.TXT")} << QStringLiteral("ENG")
                                << QStringLiteral("Nutrition");
}

void TestStartup::languageFromMarkerFiles()
{
    QFETCH(QStringList, markers);
    QFETCH(QString, language);
    QFETCH(QString, nutritionTab);
    RunningProgram running(QString {});
    for (const QString &marker : markers)
        running.folder().writeFile(marker, "any content");
    QVERIFY(running.start());
    QCOMPARE(running.program().context().LanguageCode(), language);
    QCOMPARE(running.mainWindow().tabs()->tabText(0), nutritionTab);
}

void TestStartup::splashShowsOneOfTheTips()
{
    RunningProgram running;
    QVERIFY(running.start());
    const QString tip = running.program().splash()->findChild<QLabel *>(QStringLiteral("LabelTip"))->text();
    QStringList tips;
    for (int number = 1100; number <= 1106; ++number)
        tips << running.program().context().TextByNumber(number);
    QVERIFY2(tips.contains(tip), qPrintable(tip));
    QCOMPARE(running.program().splash()->findChild<QLabel *>(QStringLiteral("LabelStatus"))->text(),
        running.program().context().TextByNumber(1026));
}

void TestStartup::windowsAreCreatedInOrder()
{
    RunningProgram running;
    QVERIFY(running.start());
    QCOMPARE(running.mainWindow().objectName(), QStringLiteral("TForm2"));
    QCOMPARE(running.program().splash()->objectName(), QStringLiteral("TForm8"));
    QCOMPARE(running.program().splash()->size(), QSize(281, 268));
    QVERIFY(running.program().splash()->windowFlags() & Qt::FramelessWindowHint);
    QStringList created;
    for (QObject *child : running.mainWindow().children()) {
        if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow()
            && child->objectName().startsWith(u"TForm"))
            created << child->objectName();
    }
    QCOMPARE(created,
        (QStringList {QStringLiteral("TForm1"), QStringLiteral("TForm3"), QStringLiteral("TForm4"),
            QStringLiteral("TForm5"), QStringLiteral("TForm6"), QStringLiteral("TForm7"), QStringLiteral("TForm9"),
            QStringLiteral("TForm10")}));
}

void TestStartup::dateChangesWaitForStartupDone()
{
    RunningProgram running;
    std::unique_ptr<QSignalSpy> changes;
    QObject::connect(&running.program(), &Program::mainWindowCreated, [&](MainWindow *window) {
        changes = std::make_unique<QSignalSpy>(window->nutritionPage(), &NutritionPage::diaryDateChanged);
    });
    QVERIFY(running.start());
    auto *date = running.mainWindow().findChild<QDateEdit *>(QStringLiteral("DateEditProduct"));
    QCOMPARE(date->date(), RunningProgram::kNow.date()); // set by start-up, which the handler ignored
    QCOMPARE(changes->size(), 0);
    date->setDate(QDate(2026, 12, 1));
    QCOMPARE(changes->size(), 1);
    QCOMPARE(changes->at(0).at(0).toDate(), QDate(2026, 12, 1));
}

void TestStartup::failedStepEndsWithAMessage_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("personal database damaged") << QStringLiteral("Dezororuvpers.sqlite3");
    QTest::newRow("texts missing") << QStringLiteral("Language.sqlite3");
}

void TestStartup::failedStepEndsWithAMessage()
{
    QFETCH(QString, file);
    RunningProgram running;
    QFile::remove(running.folder().filePath(file));
    if (file.startsWith(u"Dezororuvpers"))
        running.folder().writeFile(file, QByteArray(8192, 'x'));
    QSignalSpy ended(&running.program(), &Program::ended);
    QVERIFY(!running.start());
    QCOMPARE(ended.size(), 1);
    QVERIFY(running.program().failed());
    QCOMPARE(running.errors.size(), 1);
    QVERIFY2(running.errors.first().contains(file), qPrintable(running.errors.first()));
    QVERIFY(!running.program().splash()->isVisible());
}

void TestStartup::exitCommandAndWindowCloseEndAlike_data()
{
    QTest::addColumn<bool>("useMenu");
    QTest::newRow("exit command") << true;
    QTest::newRow("window close") << false;
}

void TestStartup::exitCommandAndWindowCloseEndAlike()
{
    QFETCH(bool, useMenu);
    RunningProgram running;
    QVERIFY(running.start());
    QSignalSpy ended(&running.program(), &Program::ended);
    if (useMenu)
        running.mainWindow().findChild<QAction *>(QStringLiteral("MenuItem4"))->trigger();
    else
        QVERIFY(running.mainWindow().close());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!running.program().failed());
    QVERIFY(!running.mainWindow().isVisible());
    QVERIFY(!running.program().splash()->isVisible());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
