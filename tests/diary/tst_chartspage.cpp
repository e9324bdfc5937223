/*
 * Drives the charts tab of a started program through its named widgets and checks the points the
 * chart view draws. The first test puts two diary entries just inside and just outside the default
 * period and follows the protein line, the bars and the norm line as the mode buttons and the
 * start date change. The second records a body mass and an exercise, then switches the mode
 * drop-down and checks which items it lists and what values the line takes. Each test starts its
 * own program, after init has set a UK English locale.
 */
#include "Controls.h"
#include "RunningProgram.h"
#include "activity/ActivityLog.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/MainWindow.h"
#include "diary/FoodDiary.h"
#include "diary/ui/ChartsPage.h"
#include "nutrition/NutrientParameters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// Chooses an item of a drop-down as the user does.
void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted by hand to make the page react as it would to a click.
    Q_EMIT box->activated(index);
}

} // namespace

class TestChartsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void intakeAgainstItsNorm();
    void itemsAndChartsPerMode();
};

void TestChartsPage::intakeAgainstItsNorm()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    AppContext &context = running.program().context();
    const QDate today = RunningProgram::kNow.date();
    FoodDiary diary(context.databases(), context.CurrentProfile());
    // One entry sits at midnight on the first day of the default period and one at midnight the
    // day after today, so the checks below show which end of the period counts.
    diary.insertEntry(QDateTime(today.addDays(-7), QTime(0, 0)), QStringLiteral("Butter, salted"), 100);
    diary.insertEntry(QDateTime(today.addDays(1), QTime(0, 0)), QStringLiteral("Butter, salted"), 100);
    w.tabs()->setCurrentWidget(w.chartsPage());

    auto *chart = control<LogChartView>(w, "Chart2");
    // In the nutrient mode the item drop-down holds one item per nutrient parameter.
    QCOMPARE(control<QComboBox>(w, "ComboBox8")->count(), kParameterCount);
    QCOMPARE(chart->chart()->title(), context.TextByNumber(nameTextNumber(kProtein)));
    // Lines at start over the default period: the last seven days and today.
    QCOMPARE(chart->line()->count(), 8);
    QCOMPARE(chart->line()->at(0).y(), 0.85); // the first day's midnight counts
    QCOMPARE(chart->line()->at(7).y(), 0.0); // tomorrow's does not
    QCOMPARE(chart->normLine()->at(0).y(), context.dailyNorms()[kProtein]);

    QTest::mouseClick(control<QPushButton>(w, "Button45"), Qt::LeftButton); // bars
    QCOMPARE(chart->line()->count(), 0);
    // Four outline points per bar: eight days give 32, and the one-day period below gives 4.
    QCOMPARE(chart->barOutline()->count(), 4 * 8);
    QCOMPARE(chart->normLine()->count(), 2);
    // Moving this date to today leaves a period of one day.
    control<QDateEdit>(w, "DateEdit2")->setDate(today);
    QCOMPARE(chart->barOutline()->count(), 4); // one day
    QTest::mouseClick(control<QPushButton>(w, "Button46"), Qt::LeftButton); // lines again
    QCOMPARE(chart->line()->count(), 1);
}

void TestChartsPage::itemsAndChartsPerMode()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    AppContext &context = running.program().context();
    ActivityLog log(context.databases(), context.CurrentProfile());
    log.recordBodyMass(RunningProgram::kNow.addDays(-2), 70, QStringLiteral("Body weight"), QStringLiteral("kg"));
    // Today's point in the exercise mode comes out as 30.0, the 10 and the 3 of this record
    // multiplied.
    log.insert(RunningProgram::kNow,
        {0, {}, QStringLiteral("Rowing"), 10, 3, 50, QStringLiteral("km"), QStringLiteral("0"), QStringLiteral("10"),
            ActivityKind::Exercise});
    auto *mode = control<QComboBox>(w, "ComboBox7");
    auto *items = control<QComboBox>(w, "ComboBox8");
    auto *chart = control<LogChartView>(w, "Chart2");

    // Mode 1 lists only what was logged as exercise, so Rowing is the only item and is chosen at
    // once.
    pick(mode, 1);
    QCOMPARE(items->count(), 1);
    QCOMPARE(items->currentText(), QStringLiteral("Rowing"));
    QCOMPARE(chart->chart()->title(), QStringLiteral("Rowing"));
    QCOMPARE(chart->line()->at(7).y(), 30.0); // result × repeats
    QCOMPARE(chart->normLine()->count(), 0); // no norm for a log

    pick(mode, 2);
    QCOMPARE(items->currentText(), QStringLiteral("Body weight"));
    // Point 5 is the day two days before now, when the mass was recorded.
    QCOMPARE(chart->line()->at(5).y(), 70.0);
    QCOMPARE(chart->line()->at(7).y(), 70.0); // carried forward

    pick(mode, 0);
    QCOMPARE(items->count(), kParameterCount);
    QCOMPARE(chart->normLine()->count(), 2);
}

QTEST_MAIN(TestChartsPage)
#include "tst_chartspage.moc"
