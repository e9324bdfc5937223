/*
 * Drives the activity pages of a fully started program through their widgets: the exercise page,
 * the measurement page and the profile controls of the main window. Each test starts its own
 * RunningProgram, often seeds rows straight into an ActivityLog bound to the current profile, and
 * then refreshes the page controllers so the grids and charts read those rows. The anonymous
 * helpers search and click definitions the way a user does and flatten a grid to text, so whole
 * rows can be compared at once. Values are checked both on screen and back in the log.
 */
#include "Controls.h"
#include "RunningProgram.h"
#include "activity/ActivityLog.h"
#include "activity/ui/ActivityController.h"
#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/BiorhythmChart.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "nutrition/NutrientParameters.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>

using namespace vantelo;
using vantelo::test::chooseItem;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

QWidget &exercisePage(RunningProgram &running)
{
    return *running.mainWindow().sportPage();
}

QWidget &measurementPage(RunningProgram &running)
{
    return *running.mainWindow().measurementsPage();
}

// Finds a definition by search and clicks it, as the user does.
void choose(QWidget &page, const char *searchField, const QString &name)
{
    auto *search = control<QLineEdit>(page, searchField);
    search->setText(name);
    QTest::keyClick(search, Qt::Key_End);
    // The page is expected to hold one list widget; the first match is the one that the search
    // field filters.
    auto *list = page.findChild<QListWidget *>();
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    // Emitting itemClicked reaches the page's handler directly, without needing the item to be
    // visible or laid out.
    Q_EMIT list->itemClicked(items.first());
}

// Flattens a grid to cells joined by '|' and rows joined by '/', so a whole grid is compared with
// one string.
QString gridRows(QWidget &page, const char *gridName)
{
    auto *grid = control<QTableWidget>(page, gridName);
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        // The last column is left out because it holds the delete icon and no text; an absent item
        // becomes an empty cell.
        for (int c = 0; c < grid->columnCount() - 1; ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(u'|');
    }
    return rows.join(u'/');
}

LogEntry exerciseRow(const QString &name, double value, double energy, const QString &duration)
{
    // In the grid such a row reads time|name|value|km|2|energy|5|duration, so the 2 here is what
    // later tests change as the repeats.
    return {0, {}, name, value, 2, energy, QStringLiteral("km"), QStringLiteral("5"), duration, ActivityKind::Exercise};
}

} // namespace

class TestActivityPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs init before every test, so each test formats numbers and percentages the same way,
    // with "70.3" using a decimal point.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void energyOfAnExercise();
    void energyShareOverAndWithoutNorm();
    void addDeleteAndEditByStoredRow();
    void editEndsWithItsDayOrProfile_data();
    void editEndsWithItsDayOrProfile();
    void editOfARowWithoutEnergy();
    void editScalesTheRowsOwnRate();
    void measurementWithADecimal();
    void profileWithoutLogClearsBothCharts();
    void emptyOwnNameIsRefused();
    void ownDefinitionSavedAndListed();
    void chartKindsAndPeriod();
    void hiddenBiorhythmsAreStillDrawn();
    void everySaveLogsTheBodyMass();
};

void TestActivityPages::energyOfAnExercise()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &page = exercisePage(running);
    // Choosing an exercise presets one unit of duration and its energy at the page's mass of 55
    // kg.
    choose(page, "Edit3", QStringLiteral("Jogging, general")); // 7 kcal per kg per hour
    QCOMPARE(control<QSpinBox>(page, "SpinBox7")->value(), 1);
    // 7 × 55 / 60 = 6.4 kcal for the single minute, and the box keeps only the whole part, 6.
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 6); // 7 × 55 / 60
    QCOMPARE(control<QLabel>(page, "Label22")->text(), QStringLiteral("0%"));
    QCOMPARE(control<QLineEdit>(page, "ComboEdit1")->text(), QStringLiteral("minutes"));
    QCOMPARE(control<QTimeEdit>(page, "TimeEditsport")->time(), RunningProgram::kNow.time());
    control<QSpinBox>(page, "SpinBox7")->setValue(30);
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 192); // Trunc(30 × 7 × 55 / 60)
    const double norm = running.program().context().dailyNorms()[kEnergy];
    // The expected share is computed the way the page does it: energy over the daily energy norm,
    // truncated to a whole percent.
    const int percent = int(192 / norm * 100);
    QCOMPARE(control<QProgressBar>(page, "ProgressBar5")->value(), percent);
    QCOMPARE(control<QLabel>(page, "Label22")->text(), QStringLiteral("%1%").arg(percent));
}

void TestActivityPages::energyShareOverAndWithoutNorm()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &page = exercisePage(running);
    choose(page, "Edit3", QStringLiteral("Jogging, general"));
    const double norm = running.program().context().dailyNorms()[kEnergy];
    // Entering the energy directly, at one and a half times the norm, tests the share without
    // going through the rate.
    control<QSpinBox>(page, "SpinBox8")->setValue(int(norm * 1.5));
    // The bar stops at 100, while the label goes on to show the full share.
    QCOMPARE(control<QProgressBar>(page, "ProgressBar5")->value(), 100);
    // The label reads 149 rather than 150 because both int(norm × 1.5) and the percentage are
    // truncated downwards.
    QCOMPARE(control<QLabel>(page, "Label22")->text(), QStringLiteral("149%"));
    // With the energy norm set to zero, no share can be computed; the bar falls to 0 and the label
    // shows a fixed text instead of a percentage.
    running.program().context().norms().norms[kEnergy] = 0;
    control<QSpinBox>(page, "SpinBox7")->setValue(45);
    QCOMPARE(control<QProgressBar>(page, "ProgressBar5")->value(), 0);
    QCOMPARE(control<QLabel>(page, "Label22")->text(), running.program().context().TextByNumber(31));
}

void TestActivityPages::addDeleteAndEditByStoredRow()
{
    RunningProgram running;
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    QWidget &page = exercisePage(running);
    ActivityLog log(context.databases(), context.CurrentProfile());
    const QDate today = RunningProgram::kNow.date();
    // The first row is stored with seconds and a value of 70.25, which the grid shows as 07:05 and
    // 70.3.
    log.insert(
        QDateTime(today, QTime(7, 5, 30)), exerciseRow(QStringLiteral("Rowing"), 70.25, 210, QStringLiteral("30")));
    log.insert(QDateTime(today, QTime(8, 0)), exerciseRow(QStringLiteral("Rowing"), 70.25, 100, QStringLiteral("20")));
    // Rows written straight into the log only appear once the exercise controller refreshes its
    // grid.
    running.mainWindow().exercises()->refreshGrid();
    QCOMPARE(gridRows(page, "StringGridsport"),
        QStringLiteral("07:05|Rowing|70.3|km|2|210.0|5|30/08:00|Rowing|70.3|km|2|100.0|5|20"));

    // The icon deletes its own row although the shown value differs from the stored one.
    Q_EMIT control<QTableWidget>(page, "StringGridsport")->cellClicked(1, 8);
    QCOMPARE(gridRows(page, "StringGridsport"), QStringLiteral("07:05|Rowing|70.3|km|2|210.0|5|30"));

    // An edit changing only the repeats keeps the rest as stored, on its minute.
    running.mainWindow().exercises()->editRow(0);
    // While a row is being edited, Button11 carries a different caption; after the save it returns
    // to its add caption.
    QCOMPARE(control<QPushButton>(page, "Button11")->text(), context.TextByNumber(78));
    control<QSpinBox>(page, "SpinBox5")->setValue(4);
    QTest::mouseClick(control<QPushButton>(page, "Button11"), Qt::LeftButton);
    const auto rows = log.day(ActivityKind::Exercise, today);
    QCOMPARE(rows.size(), size_t(1));
    // The save keeps the stored 70.25 instead of the 70.3 shown, and the energy stays at 210.
    QCOMPARE(rows[0].value, 70.25);
    QCOMPARE(rows[0].repeats, 4.0);
    QCOMPARE(rows[0].energy, 210.0);
    // The seconds of 07:05:30 are dropped: the edited row is stored on its minute.
    QCOMPARE(rows[0].moment, QStringLiteral("2026-12-12 07:05:00.000"));
    QCOMPARE(control<QPushButton>(page, "Button11")->text(), context.TextByNumber(116));
    // The saved exercise is also offered in ComboBox11.
    QVERIFY(control<QComboBox>(page, "ComboBox11")->findText(QStringLiteral("Rowing")) >= 0);
}

void TestActivityPages::editEndsWithItsDayOrProfile_data()
{
    QTest::addColumn<QString>("change");
    // Counts the first profile's rows for the day before, after the add button has been clicked
    // once more.
    QTest::addColumn<int>("yesterdayRows"); // of the first profile, after the add button
    // A date change sends the add to the day before, which then holds 2 rows; the other two cases
    // add to Boris, so the first profile keeps 1.
    QTest::newRow("another date") << QStringLiteral("date") << 2;
    QTest::newRow("another profile chosen") << QStringLiteral("profile") << 1;
    QTest::newRow("a new profile saved") << QStringLiteral("new profile") << 1;
}

// The edited row belongs to the day and the profile that were shown: the
// add button then adds, and the row stays where it was.
void TestActivityPages::editEndsWithItsDayOrProfile()
{
    QFETCH(QString, change);
    QFETCH(int, yesterdayRows);
    RunningProgram running;
    // A profile folder with its config is written before the start, so that Boris is listed in the
    // profile box.
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Boris"));
    running.folder().writeFile(QStringLiteral("profile/Boris/GrubConfig.ini"), "[Gperson]\r\nGprofile=Boris\r\n");
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    QWidget &page = exercisePage(running);
    // The log is bound to the profile that is current now, so it keeps reading the first profile
    // even after the switch to Boris.
    ActivityLog log(context.databases(), context.CurrentProfile());
    const QDate today = RunningProgram::kNow.date();
    log.insert(QDateTime(today, QTime(7, 0)), exerciseRow(QStringLiteral("Rowing"), 10, 50, QStringLiteral("10")));
    log.insert(
        QDateTime(today.addDays(-1), QTime(7, 0)), exerciseRow(QStringLiteral("Rowing"), 10, 50, QStringLiteral("10")));
    running.mainWindow().exercises()->refreshGrid();
    // Row 0 is today's row, because the grid shows the day that is current at the start.
    running.mainWindow().exercises()->editRow(0);
    auto *profiles = control<QComboBox>(running.mainWindow(), "ComboEditName");
    if (change == u"date") {
        control<QDateEdit>(page, "DateEdit5")->setDate(today.addDays(-1));
    } else if (change == u"profile") {
        chooseItem(*profiles, profiles->findText(QStringLiteral("Boris")));
    } else {
        // Typing a name and saving with Button6 is how a new profile is saved, as opposed to
        // choosing a listed one.
        profiles->setEditText(QStringLiteral("Boris"));
        QTest::mouseClick(control<QPushButton>(running.mainWindow(), "Button6"), Qt::LeftButton);
    }
    // Whichever way the day or the profile changes, the edit has to end, or the next click would
    // overwrite a row that is no longer shown.
    QVERIFY(!running.mainWindow().exercises()->isEditing());
    QCOMPARE(control<QPushButton>(page, "Button11")->text(), context.TextByNumber(116));
    QTest::mouseClick(control<QPushButton>(page, "Button11"), Qt::LeftButton); // adds, deletes nothing
    // Today still holds exactly one row, which proves that the click neither moved nor deleted the
    // edited row.
    QCOMPARE(log.day(ActivityKind::Exercise, today).size(), size_t(1));
    QCOMPARE(log.day(ActivityKind::Exercise, today.addDays(-1)).size(), size_t(yesterdayRows));
}

void TestActivityPages::editOfARowWithoutEnergy()
{
    RunningProgram running;
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    QWidget &page = exercisePage(running);
    ActivityLog log(context.databases(), context.CurrentProfile());
    const QDate today = RunningProgram::kNow.date();
    // This row has zero energy over a duration of "0", so there is no rate to scale.
    log.insert(QDateTime(today, QTime(7, 0)), exerciseRow(QStringLiteral("Rowing"), 10, 0, QStringLiteral("0")));
    choose(page, "Edit3", QStringLiteral("Jogging, general")); // puts 6 kcal into the energy box
    running.mainWindow().exercises()->refreshGrid();
    running.mainWindow().exercises()->editRow(0);
    // Opening the row for editing replaces the 6 kcal left by Jogging with the row's own energy,
    // 0.
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 0);
    control<QSpinBox>(page, "SpinBox7")->setValue(20); // its own rate: no energy before, none now
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 0);
    QTest::mouseClick(control<QPushButton>(page, "Button11"), Qt::LeftButton);
    const auto rows = log.day(ActivityKind::Exercise, today);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].energy, 0.0);
    QCOMPARE(rows[0].duration, QStringLiteral("20"));
}

void TestActivityPages::editScalesTheRowsOwnRate()
{
    RunningProgram running;
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    QWidget &page = exercisePage(running);
    ActivityLog log(context.databases(), context.CurrentProfile());
    log.insert(QDateTime(RunningProgram::kNow.date(), QTime(7, 0)),
        exerciseRow(QStringLiteral("Rowing"), 10, 210, QStringLiteral("30")));
    running.mainWindow().exercises()->refreshGrid();
    running.mainWindow().exercises()->editRow(0);
    control<QSpinBox>(page, "SpinBox7")->setValue(45);
    // The row's own rate applies: 210 / 30 × 45 = 315.
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 315);
    // Another exercise clicked during the edit brings its own rate.
    choose(page, "Edit3", QStringLiteral("Jogging, general"));
    control<QSpinBox>(page, "SpinBox7")->setValue(60);
    // Jogging's rate per kg replaces the row's rate even though the edit is still open.
    QCOMPARE(control<QSpinBox>(page, "SpinBox8")->value(), 385); // 60 × 7 × 55 / 60
}

void TestActivityPages::measurementWithADecimal()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &page = measurementPage(running);
    choose(page, "EditMeasure", QStringLiteral("Body weight"));
    QCOMPARE(control<QLineEdit>(page, "ComboEditmeasure")->text(), QStringLiteral("kg"));
    // Measurements take decimals, unlike the integer boxes on the exercise page.
    control<QDoubleSpinBox>(page, "SpinBoxmeasure")->setValue(70.5);
    // Button36 adds the measurement, and the grid then shows it with one decimal.
    QTest::mouseClick(control<QPushButton>(page, "Button36"), Qt::LeftButton);
    QCOMPARE(gridRows(page, "StringGridMeasure"), QStringLiteral("09:30|Body weight|70.5|kg"));
    control<QDoubleSpinBox>(page, "SpinBoxmeasure")->setValue(1);
    choose(page, "EditMeasure", QStringLiteral("Body weight"));
    // Choosing the definition again replaces the 1 with the last logged value.
    QCOMPARE(control<QDoubleSpinBox>(page, "SpinBoxmeasure")->value(), 70.5); // the last value, preset
    // Checks that the box accepts five integer digits with a decimal and does not clamp the value.
    control<QDoubleSpinBox>(page, "SpinBoxmeasure")->setValue(12345.6); // steps, with room for more
    QCOMPARE(control<QDoubleSpinBox>(page, "SpinBoxmeasure")->value(), 12345.6);
    // Adding a measurement also selects it in the chart chooser and titles the chart with its
    // name.
    QCOMPARE(control<QComboBox>(page, "ComboBox10")->currentText(), QStringLiteral("Body weight"));
    QCOMPARE(control<LogChartView>(page, "Chart3")->chart()->title(), QStringLiteral("Body weight"));
}

void TestActivityPages::profileWithoutLogClearsBothCharts()
{
    RunningProgram running;
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Boris"));
    // The second folder has no config file.
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Name"));
    running.folder().writeFile(QStringLiteral("profile/Boris/GrubConfig.ini"), "[Gperson]\r\nGprofile=Boris\r\n");
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    ActivityLog log(context.databases(), context.CurrentProfile());
    // Seeds one measurement and one exercise for the first profile, so that each chart has
    // something to draw.
    log.recordBodyMass(RunningProgram::kNow, 70, QStringLiteral("Body weight"), QStringLiteral("kg"));
    log.insert(RunningProgram::kNow, exerciseRow(QStringLiteral("Rowing"), 10, 50, QStringLiteral("10")));
    // Both controllers fill their choosers before they draw, so each chart gets a title.
    for (ActivityController *controller : {running.mainWindow().exercises(), running.mainWindow().measurements()}) {
        controller->fillChooser();
        controller->drawChart();
    }
    auto *measureChart = control<LogChartView>(measurementPage(running), "Chart3");
    auto *exerciseChart = control<LogChartView>(exercisePage(running), "Chart5");
    QVERIFY(measureChart->hasTitle() && exerciseChart->hasTitle());

    auto *field = control<QComboBox>(running.mainWindow(), "ComboEditName");
    const int boris = field->findText(QStringLiteral("Boris"));
    QVERIFY(boris >= 0);
    // Emitting activated plays the part of a user picking the profile in the box.
    Q_EMIT field->activated(boris);
    QCOMPARE(context.CurrentProfile(), QStringLiteral("Boris"));
    for (LogChartView *chart : {measureChart, exerciseChart}) {
        // Boris has no log, so each chart has to drop its title, both series and every axis,
        // keeping nothing from the previous profile.
        QVERIFY(!chart->hasTitle());
        QCOMPARE(chart->barOutline()->count(), 0);
        QCOMPARE(chart->line()->count(), 0);
        QVERIFY(chart->chart()->axes().isEmpty());
    }
}

void TestActivityPages::emptyOwnNameIsRefused()
{
    RunningProgram running;
    QVERIFY(running.start());
    QTest::mouseClick(control<QPushButton>(exercisePage(running), "Button25"), Qt::LeftButton);
    // Button25 opens the definition form, found by its window name.
    QWidget &form = *running.program().window(u"TForm6");
    QVERIFY(form.isVisible());
    // When opened from the exercise page, the form shows Layout1 and Button1.
    QVERIFY(control<QWidget>(form, "Layout1")->isVisibleTo(&form));
    control<QLineEdit>(form, "ComboEdit1")->setText(QStringLiteral("Mine"));
    control<QLineEdit>(form, "ComboEdit2")->setText(QStringLiteral("Sub"));
    // Clearing ComboEdit3 leaves the definition without a name.
    control<QLineEdit>(form, "ComboEdit3")->clear();
    QTest::mouseClick(control<QPushButton>(form, "Button1"), Qt::LeftButton);
    // The refusal shows up as exactly one error, raised against TForm6.
    QCOMPARE(running.actionErrors.size(), 1);
    QCOMPARE(running.actionErrors[0].window, QStringLiteral("TForm6"));
    QCOMPARE(running.actionErrors[0].message, running.program().context().TextByNumber(1547));
    // The form stays open with what was typed, and nothing new is listed on the page.
    QVERIFY(form.isVisible());
    QCOMPARE(control<QLineEdit>(form, "ComboEdit1")->text(), QStringLiteral("Mine"));
    QVERIFY(control<QComboBox>(exercisePage(running), "ComboBox5")->findText(QStringLiteral("Mine")) < 0);
}

void TestActivityPages::ownDefinitionSavedAndListed()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &page = measurementPage(running);
    choose(page, "EditMeasure", QStringLiteral("Waist"));
    // Opened from the measurement page, the form hides Layout1 and Button1 and copies the unit
    // from the chosen definition.
    QTest::mouseClick(control<QPushButton>(page, "Button42"), Qt::LeftButton); // prefilled from Waist
    QWidget &form = *running.program().window(u"TForm6");
    QVERIFY(!control<QWidget>(form, "Layout1")->isVisibleTo(&form));
    QVERIFY(!control<QPushButton>(form, "Button1")->isVisibleTo(&form));
    QCOMPARE(control<QLineEdit>(form, "ComboEdit5")->text(), QStringLiteral("cm"));
    control<QLineEdit>(form, "ComboEdit3")->setText(QStringLiteral("Waist, evening"));
    // Button2 saves the definition and closes the form.
    QTest::mouseClick(control<QPushButton>(form, "Button2"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    choose(page, "EditMeasure", QStringLiteral("Waist, evening"));
    // Button41 deletes the definition that is chosen at that moment.
    QTest::mouseClick(control<QPushButton>(page, "Button41"), Qt::LeftButton); // delete the own one
    control<QLineEdit>(page, "EditMeasure")->setText(QStringLiteral("Waist"));
    // The search runs again, so the list reflects the deletion.
    QTest::keyClick(control<QLineEdit>(page, "EditMeasure"), Qt::Key_End);
    QVERIFY(control<QListWidget>(page, "ListBoxmeasure")
                ->findItems(QStringLiteral("Waist, evening"), Qt::MatchExactly)
                .isEmpty());
    // Deleting the user's own definition leaves the definition it was copied from.
    QVERIFY(
        !control<QListWidget>(page, "ListBoxmeasure")->findItems(QStringLiteral("Waist"), Qt::MatchExactly).isEmpty());
}

void TestActivityPages::chartKindsAndPeriod()
{
    RunningProgram running;
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    QWidget &page = measurementPage(running);
    ActivityLog log(context.databases(), context.CurrentProfile());
    const QDate today = RunningProgram::kNow.date();
    log.recordBodyMass(
        QDateTime(today.addDays(-5), QTime(8, 0)), 80, QStringLiteral("Body weight"), QStringLiteral("kg"));
    log.recordBodyMass(
        QDateTime(today.addDays(-2), QTime(8, 0)), 78, QStringLiteral("Body weight"), QStringLiteral("kg"));
    // fillChooser picks Body weight, the only measurement logged, so that drawChart has a series.
    running.mainWindow().measurements()->fillChooser();
    auto *chart = control<LogChartView>(page, "Chart3");
    running.mainWindow().measurements()->drawChart();
    // Lines at start, over the last seven calendar days and today.
    QCOMPARE(chart->line()->count(), 8);
    // Index 2 lands on the day with 80; index 7, which is today, still holds 78 from two days
    // earlier.
    QCOMPARE(chart->line()->at(2).y(), 80.0);
    QCOMPARE(chart->line()->at(7).y(), 78.0);
    // Button47 switches to bars, which empties the line series.
    QTest::mouseClick(control<QPushButton>(page, "Button47"), Qt::LeftButton);
    QCOMPARE(chart->line()->count(), 0);
    // Each day is drawn as four outline points; day 2's second point, 4 × 2 + 1, is the top of the
    // bar at 80.
    QCOMPARE(chart->barOutline()->count(), 4 * 8); // a bar a day
    QCOMPARE(chart->barOutline()->at(4 * 2 + 1).y(), 80.0);
    // A period entered backwards still charts the logged days.
    control<QDateEdit>(running.mainWindow(), "DateEdit2")->setDate(today);
    // The end date lies before the start date; the chart still covers today − 3 through today, 4
    // days.
    control<QDateEdit>(running.mainWindow(), "DateEdit4")->setDate(today.addDays(-3));
    QTest::mouseClick(control<QPushButton>(page, "Button48"), Qt::LeftButton);
    QCOMPARE(chart->line()->count(), 4);
    // The 80 entry lies outside the period, so the first day has nothing to carry forward and
    // reads 0.
    QCOMPARE(chart->line()->at(0).y(), 0.0); // before the period's first measurement
    QCOMPARE(chart->line()->at(1).y(), 78.0);
    // The 78 from today − 2 is carried on to the period's last day.
    QCOMPARE(chart->line()->at(3).y(), 78.0);
}

void TestActivityPages::hiddenBiorhythmsAreStillDrawn()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    auto *chart = control<QWidget>(w, "Chart4");
    QVERIFY(chart->isVisibleTo(&w));
    // MenuItem3 hides the biorhythm chart; the test then shows that the curves are still updated
    // while it is hidden.
    w.findChild<QAction *>(QStringLiteral("MenuItem3"))->trigger();
    QVERIFY(!chart->isVisibleTo(&w));
    QLineSeries *physical = w.profilePage()->biorhythms->curve(0);
    QCOMPARE(physical->objectName(), QStringLiteral("Series8"));
    const QString before = physical->name();
    control<QDateEdit>(w, "DateEdit3")->setDate(RunningProgram::kNow.date());
    QTest::mouseClick(control<QPushButton>(w, "Button6"), Qt::LeftButton);
    QVERIFY(!chart->isVisibleTo(&w));
    QVERIFY(physical->name() != before);
    // With DateEdit3 set to the current day and the profile saved, the first curve is renamed to
    // its label followed by " 0.0%".
    QCOMPARE(physical->name(), running.program().context().TextByNumber(164) + QStringLiteral(" 0.0%"));
}

void TestActivityPages::everySaveLogsTheBodyMass()
{
    // Starts the program with the RUS.txt text file, so the logged name and unit come from that
    // file.
    RunningProgram running(QStringLiteral("RUS.txt"));
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    AppContext &context = running.program().context();
    control<QDoubleSpinBox>(w, "SpinBox2")->setValue(64.5);
    // Each save logs the mass again, even when the mass has not changed since the previous save.
    for (int save = 0; save < 2; ++save) // also when the mass did not change
        QTest::mouseClick(control<QPushButton>(w, "Button6"), Qt::LeftButton);
    const auto rows = ActivityLog(context.databases(), context.CurrentProfile())
                          .day(ActivityKind::Measurement, RunningProgram::kNow.date());
    QCOMPARE(rows.size(), size_t(2));
    for (const LogEntry &row : rows) {
        QCOMPARE(row.name, context.TextByNumber(157));
        QCOMPARE(row.unit, context.TextByNumber(313));
        QCOMPARE(row.value, 64.5);
    }
    // The measurement chooser and chart follow.
    QWidget &page = measurementPage(running);
    // After a save, the measurement chooser and chart move to the mass measurement.
    QCOMPARE(control<QComboBox>(page, "ComboBox10")->currentText(), context.TextByNumber(157));
    QCOMPARE(control<LogChartView>(page, "Chart3")->chart()->title(), context.TextByNumber(157));
}

// Creates the application and runs each private slot as a test, with init before each one.
QTEST_MAIN(TestActivityPages)
#include "tst_activitypages.moc"
