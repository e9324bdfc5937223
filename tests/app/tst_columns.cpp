#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "diary/FoodDiary.h"
#include "nutrition/ui/NormsList.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// A grid's headed columns: their texts and the margin each adds to its
// header's width; the delete-icon column after them is square.
struct ExpectedWidths {
    const char *grid;
    std::vector<int> texts;
    std::vector<int> margins;
    bool squareByRowHeight; // else by the height of the diary date field
};

const ExpectedWidths kExpectedWidths[] = {
    {"StringGridEatDay", {51, 152, 49, 32, 33, 34, 35}, {20, 120, 20, 20, 20, 20, 20}, false},
    {"StringGridmenu", {51, 152, 49, 32, 33, 34, 35, 312}, {20, 120, 20, 20, 20, 20, 20, 20}, false},
    {"StringGridsport", {51, 38, 150, 58, 155, 125, 151, 124}, {20, 120, 20, 20, 20, 20, 20, 20}, false},
    {"StringGridMeasure", {51, 38, 150, 58}, {20, 120, 20, 20}, true},
    {"StringGridRecept", {152, 49, 1529}, {120, 20, 120}, false},
};

const char *const kGrids[] = {"StringGridEatDay", "StringGridmenu", "StringGridsport"};

// A headed column's width: its header text in the header's font plus its
// margin, and never narrower than a figure of the grid.
int expectedWidth(const QTableWidget &grid, const QFont &headerFont, const QString &header, int margin)
{
    const int figure = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("1234.56")) + 16;
    return std::max(QFontMetrics(headerFont).horizontalAdvance(header) + margin, figure);
}

QAction *action(MainWindow &w, const char *name)
{
    return control<QAction>(w, name);
}

// The hidden columns of a grid, as "1 7".
QString hiddenColumns(MainWindow &w, const char *grid)
{
    auto *table = control<QTableWidget>(w, grid);
    QStringList hidden;
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            hidden << QString::number(column);
    }
    return hidden.join(u' ');
}

void writeProfile(RunningProgram &running, const QString &name, const QByteArray &settings)
{
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/") + name);
    running.folder().writeFile(QStringLiteral("profile/%1/GrubConfig.ini").arg(name), settings);
}

// The bread-unit display on or off in every place the option reaches.
void verifyBreadUnitsShown(MainWindow &w, bool on)
{
    QCOMPARE(!control<QWidget>(w, "Layout12")->isHidden(), on);
    QCOMPARE(!control<QProgressBar>(w, "ProgressBar6")->isHidden(), on);
    QCOMPARE(!control<QLabel>(w, "Label31")->isHidden(), on);
    QCOMPARE(action(w, "MenuItem35")->isChecked(), on);
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->isColumnHidden(7), !on);
    QCOMPARE(control<QTableWidget>(w, "StringGridmenu")->isColumnHidden(7), !on);
    QVERIFY(!control<QTableWidget>(w, "StringGridsport")->isColumnHidden(7)); // the duration
}

} // namespace

class TestColumns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void widthsFollowHeaders_data();
    void widthsFollowHeaders();
    void columnSwitches_data();
    void columnSwitches();
    void breadUnitOption();
    void profileSwitchAndStartupApplyBreadUnits();
    void breadUnitBar_data();
    void breadUnitBar();
    void normsListTakesStartupFontAndMetrics();
};

void TestColumns::widthsFollowHeaders_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("byLook"); // else by resizing the window
    QTest::newRow("English, another look") << QStringLiteral("ENG.txt") << true;
    QTest::newRow("Russian, another look") << QStringLiteral("RUS.txt") << true;
    QTest::newRow("English, window resized") << QStringLiteral("ENG.txt") << false;
}

// Each headed column is its header text's width in the header's own font
// plus its margin (the recipe grid's column 2 by its own header); the icon
// column is square; the diary's bread units keep their width.
void TestColumns::widthsFollowHeaders()
{
    QFETCH(QString, marker);
    QFETCH(bool, byLook);
    RunningProgram running(marker);
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    const AppContext &context = running.program().context();
    w.tabs()->setCurrentWidget(w.nutritionPage()); // the date field laid out
    QCoreApplication::processEvents();
    auto *firstGrid = control<QTableWidget>(w, kExpectedWidths[0].grid);
    const QString firstHeader = context.TextByNumber(152);
    // As the program starts, in the headers' own font.
    QCOMPARE(
        firstGrid->columnWidth(1), expectedWidth(*firstGrid, firstGrid->horizontalHeader()->font(), firstHeader, 120));
    const int breadUnitWidth = firstGrid->columnWidth(7);

    // Headers drawn in a font of their own, as a look or the program font may give them.
    QFont headerFont = w.font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 2);
    headerFont.setBold(true);
    for (const ExpectedWidths &expected : kExpectedWidths)
        control<QTableWidget>(w, expected.grid)->horizontalHeader()->setFont(headerFont);
    const int firstWidth = expectedWidth(*firstGrid, headerFont, firstHeader, 120);
    QVERIFY(firstGrid->columnWidth(1) != firstWidth);
    if (byLook) {
        auto *styles = control<QComboBox>(w, "ComboBoxStyle");
        styles->setCurrentIndex((styles->currentIndex() + 1) % styles->count());
        Q_EMIT styles->activated(styles->currentIndex());
    } else {
        w.resize(w.width() + 40, w.height() + 30);
    }
    QTRY_COMPARE(firstGrid->columnWidth(1), firstWidth);

    const int dateFieldHeight = w.nutritionPage()->diaryDate()->height();
    for (const ExpectedWidths &expected : kExpectedWidths) {
        auto *grid = control<QTableWidget>(w, expected.grid);
        for (size_t column = 0; column < expected.texts.size(); ++column) {
            const QString text = context.TextByNumber(expected.texts[column]);
            QCOMPARE(grid->horizontalHeaderItem(int(column))->text(), text);
            QVERIFY2(grid->columnWidth(int(column)) == expectedWidth(*grid, headerFont, text, expected.margins[column]),
                qPrintable(QStringLiteral("%1 column %2").arg(QLatin1String(expected.grid)).arg(column)));
        }
        const int side = expected.squareByRowHeight ? grid->verticalHeader()->defaultSectionSize() : dateFieldHeight;
        QVERIFY2(grid->columnWidth(grid->columnCount() - 1) == side, expected.grid);
    }
    QCOMPARE(firstGrid->columnWidth(7), breadUnitWidth);
}

void TestColumns::columnSwitches_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("grids");
    QTest::newRow("diary and menu columns")
        << QStringLiteral("MenuItem12 MenuItem13 MenuItem14 MenuItem22 MenuItem23 MenuItem24 MenuItem25 MenuItem35")
               .split(u' ')
        << QStringList {QStringLiteral("StringGridEatDay"), QStringLiteral("StringGridmenu")};
    QTest::newRow("exercise columns") << QStringLiteral(
        "MenuItem16 MenuItem17 MenuItem18 MenuItem19 MenuItem20 MenuItem21 MenuItem36 MenuItem37")
                                             .split(u' ')
                                      << QStringList {QStringLiteral("StringGridsport")};
}

// The n-th item of a column menu hides column n of its grids and no other
// column anywhere; checked again, it shows the column again.
void TestColumns::columnSwitches()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, grids);
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    for (int column = 0; column < items.size(); ++column) {
        QAction *item = action(w, qPrintable(items[column]));
        item->trigger();
        QVERIFY(!item->isChecked());
        for (const char *grid : kGrids) {
            const QString expected = grids.contains(QLatin1String(grid)) ? QString::number(column) : QString();
            QVERIFY2(hiddenColumns(w, grid) == expected, qPrintable(items[column] + u' ' + QLatin1String(grid)));
        }
        item->trigger();
        for (const char *grid : kGrids)
            QVERIFY2(hiddenColumns(w, grid).isEmpty(), qPrintable(items[column] + u' ' + QLatin1String(grid)));
    }
}

// The option hides the profile tab's bread-unit fields, the nutrition tab's
// bar and the bread-unit column, writes itself, and shows them again.
void TestColumns::breadUnitOption()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    verifyBreadUnitsShown(w, true);
    QCOMPARE(control<QLabel>(w, "Label31")->text(), running.program().context().TextByNumber(312));

    action(w, "MenuItem6")->trigger();
    verifyBreadUnitsShown(w, false);
    QVERIFY(!running.program().context().settings().breadUnits);
    QFile file(running.folder().filePath(QStringLiteral("GrubConfig.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("BredUnit=0"));

    action(w, "MenuItem6")->trigger();
    verifyBreadUnitsShown(w, true);
}

// A profile without bread units hides them at the switch and at the next
// start; the column switches the user set stay in force across the switch.
void TestColumns::profileSwitchAndStartupApplyBreadUnits()
{
    RunningProgram running;
    writeProfile(running, QStringLiteral("Name"), "[Gperson]\r\nGprofile=Name\r\n");
    writeProfile(running, QStringLiteral("Boris"), "[Gperson]\r\nGprofile=Boris\r\n[View]\r\nBredUnit=0\r\n");
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    action(w, "MenuItem12")->trigger(); // the time column off
    auto *profiles = control<QComboBox>(w, "ComboEditName");
    Q_EMIT profiles->activated(profiles->findText(QStringLiteral("Boris")));
    QCOMPARE(running.program().context().CurrentProfile(), QStringLiteral("Boris"));
    verifyBreadUnitsShown(w, false);
    QCOMPARE(hiddenColumns(w, "StringGridEatDay"), QStringLiteral("0 7"));

    Q_EMIT profiles->activated(profiles->findText(QStringLiteral("Name")));
    verifyBreadUnitsShown(running.mainWindow(), true);
    QCOMPARE(hiddenColumns(w, "StringGridmenu"), QStringLiteral("0"));

    Q_EMIT profiles->activated(profiles->findText(QStringLiteral("Boris")));
    QVERIFY(running.restart());
    verifyBreadUnitsShown(running.mainWindow(), false);
}

void TestColumns::breadUnitBar_data()
{
    QTest::addColumn<double>("grams"); // of raw carrots, 9.58 g of carbohydrate per 100 g
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no entries") << 0.0 << QByteArray() << 0 << QStringLiteral("0.0 / 20.0");
    QTest::newRow("a share") << 500.0 << QByteArray() << 19 << QStringLiteral("3.8 / 20.0");
    QTest::newRow("over the allowance") << 3000.0 << QByteArray() << 100 << QStringLiteral("23.0 / 20.0");
    QTest::newRow("another allowance") << 500.0 << QByteArray("[Gbody]\r\nXEneed=5\r\n") << 76
                                       << QStringLiteral("3.8 / 5.0");
    QTest::newRow("no allowance") << 500.0 << QByteArray("[Gbody]\r\nXEneed=0\r\n") << 0 << QStringLiteral("3.8 / 0.0");
}

// The bar shows the day's bread units of the diary against the allowance.
void TestColumns::breadUnitBar()
{
    QFETCH(double, grams);
    QFETCH(QByteArray, settings);
    QFETCH(int, value);
    QFETCH(QString, text);
    RunningProgram running;
    if (!settings.isEmpty())
        running.folder().writeFile(QStringLiteral("GrubConfig.ini"), settings);
    QVERIFY(running.start());
    AppContext &context = running.program().context();
    FoodDiary diary(context.databases(), context.CurrentProfile());
    if (grams > 0)
        diary.insertEntry(RunningProgram::kNow, QStringLiteral("Carrots, raw"), grams);
    diary.insertEntry(RunningProgram::kNow.addDays(-1), QStringLiteral("Carrots, raw"), 1000); // another day
    MainWindow &w = running.mainWindow();
    w.tabs()->setCurrentWidget(w.nutritionPage());
    auto *bar = control<QProgressBar>(w, "ProgressBar6");
    QCOMPARE(bar->value(), value);
    QCOMPARE(bar->text(), text);
}

// SmallFont takes the size of the diary time field's font as the start-up
// finds it, and the rows are at least twice the date field's height.
void TestColumns::normsListTakesStartupFontAndMetrics()
{
    RunningProgram running;
    QObject::connect(&running.program(), &Program::mainWindowCreated, [](MainWindow *window) {
        QFont font = window->nutritionPage()->entryTime()->font();
        font.setPointSizeF(17);
        window->nutritionPage()->entryTime()->setFont(font);
    });
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    auto *list = control<NormsList>(w, "ListBox3");
    QCOMPARE(list->smallFont().pointSizeF(), 17.0);
    QCOMPARE(list->smallFont().family(), QFont().family());
    const int dateFieldHeight = w.nutritionPage()->diaryDate()->sizeHint().height();
    QCOMPARE(list->rowMetrics().doubledFieldHeight, 2 * dateFieldHeight);
    QCOMPARE(list->rowMetrics().composite(), 40);
    const int rowHeight = list->visualItemRect(list->item(0)).height();
    QVERIFY(rowHeight >= 2 * dateFieldHeight);
    QFont bold = list->smallFont();
    bold.setBold(true);
    QVERIFY(rowHeight > 2 * QFontMetrics(bold).height()); // the name and the norm above the bar
}

QTEST_MAIN(TestColumns)
#include "tst_columns.moc"
