/*
 * Drives the food diary's day view of a started program through its named widgets: adding
 * portions, switching days, deleting by the icon column or the context menu, editing an entry, the
 * totals above the grid, and the dish editor. The helpers read the grid back as text, so a whole
 * day compares as one string whose entries, sorted by time, are followed by a totals row and a "%
 * of norm" row. The edit tests check that an edit stays tied to the entry it started on and ends
 * when the day, the profile or the product changes. Each test starts its own program after init
 * has set a UK English locale.
 */
#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "diary/FoodDiary.h"
#include "diary/ui/DayView.h"
#include "store/Sqlite.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace vantelo;
using vantelo::test::chooseItem;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// Finds a product by search and clicks it, as the user does.
void choose(QWidget &w, const QString &product)
{
    // A failed QVERIFY2 in a helper records the failure and returns from the helper only; the
    // calling test goes on.
    QVERIFY2(vantelo::test::chooseProduct(w, product), qPrintable(product));
}

void add(QWidget &w, const QString &product, int grams, QTime time)
{
    QVERIFY2(vantelo::test::preparePortion(w, product, grams, time), qPrintable(product));
    // Button2 adds a new entry, or saves the one being edited while an edit is open.
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
}

QStringList row(QWidget &w, int r)
{
    auto *grid = control<QTableWidget>(w, "StringGridEatDay");
    QStringList cells;
    // Eight columns are read; a missing item counts as an empty cell, which is why the totals rows
    // start with an empty time cell.
    for (int c = 0; c < 8; ++c)
        cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells;
}

QString entries(QWidget &w)
{
    auto *grid = control<QTableWidget>(w, "StringGridEatDay");
    QStringList lines;
    for (int r = 0; r < grid->rowCount(); ++r)
        lines << row(w, r).mid(0, 3).join(u' ');
    return lines.join(u'/');
}

} // namespace

class TestDayView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void addAndSwitchDays();
    void deleteByIcon();
    void editKeepsEarlierMinute();
    void editWithUntouchedMassKeepsStoredMass_data();
    void editWithUntouchedMassKeepsStoredMass();
    void editNeverDeletesAnotherEntry_data();
    void editNeverDeletesAnotherEntry();
    void dayTotalsAboveTheGrid();
    void choosingAProductCancelsAnEdit();
    void contextMenuOnlyForEntryRows();
    void dishEditor();
};

void TestDayView::addAndSwitchDays()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    // Tab 0 is the diary.
    running.mainWindow().tabs()->setCurrentIndex(0);
    auto *date = control<QDateEdit>(w, "DateEditProduct");
    const QDate today = RunningProgram::kNow.date();
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 0);

    add(w, QStringLiteral("Carrots, raw"), 150, QTime(12, 30));
    add(w, QStringLiteral("Butter, salted"), 10, QTime(8, 0));
    // The butter added second comes first: rows are ordered by time, not by the order of adding.
    QCOMPARE(entries(w), QStringLiteral("08:00 Butter, salted 10/12:30 Carrots, raw 150/ Total 160/ % of norm "));
    // Entries belong to their day: the day before starts empty, and so does the day before that.
    date->setDate(today.addDays(-1));
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 0);
    add(w, QStringLiteral("Carrots, raw"), 200, QTime(9, 15));
    QCOMPARE(row(w, 0).join(u'|'), QStringLiteral("09:15|Carrots, raw|200|1.9|0.5|19.2|82.0|1.5"));
    date->setDate(today.addDays(-2));
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 0);
    date->setDate(today);
    // Back on today the totals row, third after the two entries, sums 150 g and 10 g to 160.
    QCOMPARE(row(w, 2).join(u'|'), QStringLiteral("|Total|160|1.5|8.5|14.4|133.2|1.1"));
}

void TestDayView::deleteByIcon()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(8, 0));
    // Two entries alike in everything shown, so deleting one must go by the entry, not by matching
    // product, mass and minute.
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(8, 0)); // the same product, mass and minute
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 4);
    Q_EMIT control<QTableWidget>(w, "StringGridEatDay")->cellClicked(0, DayView::kDeleteColumn);
    // Only one of the two identical entries is gone.
    QCOMPARE(entries(w), QStringLiteral("08:00 Carrots, raw 100/ Total 100/ % of norm "));
    Q_EMIT control<QTableWidget>(w, "StringGridEatDay")->cellClicked(1, DayView::kDeleteColumn); // the totals row
    // The icon on the totals row deletes nothing: one entry, the totals and the norm row remain.
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 3);
}

void TestDayView::editKeepsEarlierMinute()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(7, 20));
    running.mainWindow().dayView()->editRow(0);
    auto *button = control<QPushButton>(w, "Button2");
    // While an edit is open the button carries text 78; after saving it is back to text 77.
    QCOMPARE(button->text(), running.program().context().TextByNumber(78));
    QCOMPARE(control<QTimeEdit>(w, "TimeEditProduct")->time(), QTime(7, 20));
    control<QSpinBox>(w, "SpinBoxProduct")->setValue(250);
    control<QTimeEdit>(w, "TimeEditProduct")->setTime(QTime(18, 0)); // changed before saving
    QTest::mouseClick(button, Qt::LeftButton);
    // The saved row takes the new mass of 250 but keeps the entry's own 07:20, not the 18:00 set
    // in the field.
    QCOMPARE(entries(w), QStringLiteral("07:20 Carrots, raw 250/ Total 250/ % of norm "));
    QCOMPARE(button->text(), running.program().context().TextByNumber(77));
}

void TestDayView::editWithUntouchedMassKeepsStoredMass_data()
{
    QTest::addColumn<double>("grams");
    QTest::addColumn<QString>("shown");
    // A mass the spin box cannot hold and one it would round show whether the save takes the
    // stored value or the box's.
    QTest::newRow("above the spin box's range") << 1234.0 << QStringLiteral("1234");
    QTest::newRow("a fraction") << 70.25 << QStringLiteral("70.25");
}

void TestDayView::editWithUntouchedMassKeepsStoredMass()
{
    QFETCH(double, grams);
    QFETCH(QString, shown);
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    AppContext &context = running.program().context();
    FoodDiary(context.databases(), context.CurrentProfile())
        .insertEntry(QDateTime(RunningProgram::kNow.date(), QTime(7, 20, 33)), QStringLiteral("Carrots, raw"), grams);
    // The entry went into the database through FoodDiary, past the view, so the grid is refreshed
    // to show it.
    running.mainWindow().dayView()->refresh();
    running.mainWindow().dayView()->editRow(0);
    // Saved with the mass field untouched: the stored 1234 or 70.25 must survive, not the box's
    // clamped or rounded value.
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    QCOMPARE(entries(w), QStringLiteral("07:20 Carrots, raw %1/ Total %1/ % of norm ").arg(shown));
}

void TestDayView::editNeverDeletesAnotherEntry_data()
{
    QTest::addColumn<QString>("during");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("yesterday");
    // After a click on another row the edit still saves the 07:20 entry; its time stays and its
    // mass becomes 250.
    QTest::newRow("another row clicked") << QStringLiteral(
        "click") << QStringLiteral("07:20 Carrots, raw 250/12:00 Butter, salted 10/ Total 260/ % of norm ")
                                         << QStringLiteral("09:00 Carrots, raw 50/ Total 50/ % of norm ");
    QTest::newRow("another entry deleted by its icon")
        << QStringLiteral("icon") << QStringLiteral("07:20 Carrots, raw 250/ Total 250/ % of norm ")
        << QStringLiteral("09:00 Carrots, raw 50/ Total 50/ % of norm ");
    // The edited entry's own deletion ends the edit, so the click on Button2 adds a new 18:00
    // entry instead.
    QTest::newRow("the edited entry deleted: the edit ends")
        << QStringLiteral("own icon")
        << QStringLiteral("12:00 Butter, salted 10/18:00 Carrots, raw 250/ Total 260/ % of norm ")
        << QStringLiteral("09:00 Carrots, raw 50/ Total 50/ % of norm ");
    // After a change of day the new 18:00 entry lands on the day then shown, yesterday, and today
    // keeps its 100 g entry.
    QTest::newRow("the date changed: the edit ends")
        << QStringLiteral("date")
        << QStringLiteral("07:20 Carrots, raw 100/12:00 Butter, salted 10/ Total 110/ % of norm ")
        << QStringLiteral("09:00 Carrots, raw 50/18:00 Carrots, raw 250/ Total 300/ % of norm ");
    // The other profile's day; the entry never moves into it.
    QTest::newRow("another profile chosen: the edit ends")
        << QStringLiteral("profile") << QStringLiteral("18:00 Carrots, raw 250/ Total 250/ % of norm ") << QString();
    // Both profile rows read Boris's diary, where only the new 18:00 entry is; an empty string
    // stands for a day with no rows at all.
    QTest::newRow("a new profile saved: the edit ends")
        << QStringLiteral("new profile") << QStringLiteral("18:00 Carrots, raw 250/ Total 250/ % of norm ")
        << QString();
}

// An edit saves exactly the entry it started on, whatever the user did in
// the grid meanwhile; a change of day or profile, or the entry's own
// deletion, ends it.
void TestDayView::editNeverDeletesAnotherEntry()
{
    QFETCH(QString, during);
    QFETCH(QString, today);
    QFETCH(QString, yesterday);
    RunningProgram running;
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Boris"));
    // A second profile folder is written before start so that Boris is among the profiles the
    // program offers.
    running.folder().writeFile(QStringLiteral("profile/Boris/GrubConfig.ini"), "[Gperson]\r\nGprofile=Boris\r\n");
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    auto *date = control<QDateEdit>(w, "DateEditProduct");
    auto *grid = control<QTableWidget>(w, "StringGridEatDay");
    auto *profiles = control<QComboBox>(w, "ComboEditName");
    date->setDate(RunningProgram::kNow.date().addDays(-1));
    add(w, QStringLiteral("Carrots, raw"), 50, QTime(9, 0));
    date->setDate(RunningProgram::kNow.date());
    add(w, QStringLiteral("Butter, salted"), 10, QTime(12, 0));
    // Yesterday holds one entry, today two; row 0 of today is the 07:20 carrots, the entry the
    // edit starts on.
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(7, 20));

    running.mainWindow().dayView()->editRow(0);
    control<QSpinBox>(w, "SpinBoxProduct")->setValue(250);
    control<QTimeEdit>(w, "TimeEditProduct")->setTime(QTime(18, 0));
    if (during == u"click")
        Q_EMIT grid->cellClicked(1, 1);
    else if (during == u"icon")
        Q_EMIT grid->cellClicked(1, DayView::kDeleteColumn);
    else if (during == u"own icon")
        Q_EMIT grid->cellClicked(0, DayView::kDeleteColumn);
    else if (during == u"date")
        date->setDate(RunningProgram::kNow.date().addDays(-1));
    else if (during == u"profile")
        chooseItem(*profiles, profiles->findText(QStringLiteral("Boris")));
    else {
        profiles->setEditText(QStringLiteral("Boris"));
        QTest::mouseClick(control<QPushButton>(w, "Button6"), Qt::LeftButton);
    }
    if (during != u"click" && during != u"icon") {
        QVERIFY(!running.mainWindow().dayView()->isEditing());
        // Once the edit has ended the time is set again, so that the entry the next click adds
        // lands at 18:00 in every such case.
        control<QTimeEdit>(w, "TimeEditProduct")->setTime(QTime(18, 0));
    }
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);

    date->setDate(RunningProgram::kNow.date());
    // The profile cases stay on Boris, so these checks read his diary.
    QCOMPARE(entries(w), today);
    date->setDate(RunningProgram::kNow.date().addDays(-1));
    QCOMPARE(entries(w), yesterday);
}

void TestDayView::dayTotalsAboveTheGrid()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    // An empty day shows 0 above the grid.
    QCOMPARE(control<QLabel>(w, "LabelDayEnergy")->text(), QStringLiteral("0"));
    add(w, QStringLiteral("Carrots, raw"), 150, QTime(12, 30));
    add(w, QStringLiteral("Butter, salted"), 10, QTime(8, 0));
    // The same two portions as in addAndSwitchDays give the same figures as its totals row.
    QCOMPARE(control<QLabel>(w, "LabelDayProtein")->text(), QStringLiteral("1.5"));
    QCOMPARE(control<QLabel>(w, "LabelDayFat")->text(), QStringLiteral("8.5"));
    QCOMPARE(control<QLabel>(w, "LabelDayCarbohydrate")->text(), QStringLiteral("14.4"));
    QCOMPARE(control<QLabel>(w, "LabelDayEnergy")->text(), QStringLiteral("133.2"));
    control<QDateEdit>(w, "DateEditProduct")->setDate(RunningProgram::kNow.date().addDays(-1));
    // The labels follow the chosen day: the day before has nothing.
    QCOMPARE(control<QLabel>(w, "LabelDayEnergy")->text(), QStringLiteral("0"));
}

void TestDayView::choosingAProductCancelsAnEdit()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(7, 20));
    running.mainWindow().dayView()->editRow(0);
    choose(w, QStringLiteral("Butter, salted"));
    // Choosing a product ends the edit, and the button goes back to adding.
    QVERIFY(!running.mainWindow().dayView()->isEditing());
    QCOMPARE(control<QPushButton>(w, "Button2")->text(), running.program().context().TextByNumber(77));
    control<QTimeEdit>(w, "TimeEditProduct")->setTime(QTime(9, 0));
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    // The carrots entry is unchanged and butter is added beside it, with the 100 g the mass field
    // still held.
    QCOMPARE(entries(w), QStringLiteral("07:20 Carrots, raw 100/09:00 Butter, salted 100/ Total 200/ % of norm "));
}

void TestDayView::contextMenuOnlyForEntryRows()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(7, 20));
    auto *grid = control<QTableWidget>(w, "StringGridEatDay");
    // The grid is given a size so that its rows lie inside the viewport where rowViewportPosition
    // places them.
    grid->resize(600, 300);
    QMenu *popup = running.mainWindow().menus().diaryGridPopup;
    auto *edit = popup->findChild<QAction *>(QStringLiteral("MenuItem7"));
    auto *remove = popup->findChild<QAction *>(QStringLiteral("MenuItem9"));
    // The point is in viewport coordinates, five pixels into row 1.
    Q_EMIT grid->customContextMenuRequested(QPoint(10, grid->rowViewportPosition(1) + 5)); // the totals row
    // On the totals row both the edit and the remove action are disabled.
    QVERIFY(!edit->isEnabled() && !remove->isEnabled());
    popup->hide();
    Q_EMIT grid->customContextMenuRequested(QPoint(10, grid->rowViewportPosition(0) + 5));
    QVERIFY(edit->isEnabled() && remove->isEnabled());
    popup->hide();
    // The remove action acts on the row last right-clicked, the only entry; with it gone the
    // totals rows go too and the grid is empty again.
    remove->trigger();
    QCOMPARE(grid->rowCount(), 0);
}

void TestDayView::dishEditor()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    QTest::mouseClick(control<QPushButton>(w, "Button18"), Qt::LeftButton);
    // Button18 shows the TForm3 window, which the rest of the test drives.
    QWidget &editor = *running.program().window(u"TForm3");
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.windowTitle(), running.program().context().TextByNumber(172));
    auto *parameters = control<QListWidget>(editor, "ListBox1");
    // A new dish offers 62 parameter items.
    QCOMPARE(parameters->count(), 62);
    control<QLineEdit>(editor, "ComboEdit1")->setText(QStringLiteral("My kitchen"));
    control<QLineEdit>(editor, "ComboEdit2")->setText(QStringLiteral("Salads"));
    control<QLineEdit>(editor, "ComboEdit3")->setText(QStringLiteral("Carrots, raw")); // like a catalogue product
    auto *value = control<QDoubleSpinBox>(editor, "SpinBox1");
    // Selects a parameter item and sets its value; the query below finds item 0's 20 under Protein
    // and item 10's 4 under Fitster.
    const auto set = [&](int parameter, double v) {
        parameters->setCurrentRow(parameter);
        value->setValue(v);
    };
    set(0, 20);
    set(10, 4);
    set(57, 8);
    // The program fills ComboEdit4 with text 301 by itself.
    QCOMPARE(control<QLineEdit>(editor, "ComboEdit4")->text(), running.program().context().TextByNumber(301));
    QTest::mouseClick(control<QPushButton>(editor, "Button1"), Qt::LeftButton);
    QVERIFY(!editor.isVisible());

    auto query = running.program().context().databases().personal().prepare(
        QStringLiteral("SELECT Name1category, Protein, Fitster FROM Dish WHERE Name3category = 'Carrots, raw'"));
    QVERIFY(query.next());
    QCOMPARE(query.text(0), QStringLiteral("My kitchen"));
    QCOMPARE(query.real(1), 20.0);
    QCOMPARE(query.real(2), 4.0); // item 57 did not change the stored value
    // The dish's category is now one of the items of the main window's ComboBox1.
    QVERIFY(control<QComboBox>(w, "ComboBox1")->findText(QStringLiteral("My kitchen")) >= 0);

    // The dish now stands for the catalogue product in the day grid.
    add(w, QStringLiteral("Carrots, raw"), 100, QTime(10, 0));
    // Column 3 of the new row shows the dish's 20.0 for 100 g, where the catalogue product gave
    // 1.9 for 200 g.
    QCOMPARE(row(w, 0)[3], QStringLiteral("20.0"));

    // A dish from the current product: 61 items, the product's values.
    QTest::mouseClick(control<QPushButton>(w, "Button17"), Qt::LeftButton);
    // A dish started from the current product offers one item fewer than a new dish.
    QCOMPARE(parameters->count(), 61);
    QCOMPARE(control<QLineEdit>(editor, "ComboEdit3")->text(), QStringLiteral("Carrots, raw"));
    parameters->setCurrentRow(0);
    // Item 0 shows the 20 saved with the dish.
    QCOMPARE(value->value(), 20.0);
    control<QCheckBox>(editor, "Switch1")->setChecked(false);
    int visible = 0;
    for (int i = 0; i < parameters->count(); ++i)
        visible += parameters->item(i)->isHidden() ? 0 : 1;
    // With Switch1 unchecked only four of the 61 items stay visible.
    QCOMPARE(visible, 4);
    editor.close();

    QTest::mouseClick(control<QPushButton>(w, "Button19"), Qt::LeftButton); // delete the dish
    // Button19 deletes the dish, and its category leaves ComboBox1.
    QVERIFY(control<QComboBox>(w, "ComboBox1")->findText(QStringLiteral("My kitchen")) < 0);
}

QTEST_MAIN(TestDayView)
#include "tst_dayview.moc"
