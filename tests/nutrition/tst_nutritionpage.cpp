#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "diary/FoodDiary.h"
#include "nutrition/Dish.h"
#include "nutrition/ui/CompositionChartView.h"
#include "store/Sqlite.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

QStringList listed(QWidget &window)
{
    QStringList names;
    auto *list = control<QListWidget>(window, "ListBox1");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

void clickProduct(QWidget &window, const QString &name)
{
    auto *list = control<QListWidget>(window, "ListBox1");
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    list->setCurrentItem(items.first());
    Q_EMIT list->itemClicked(items.first());
}

// Types into the search box key by key (after what it holds, or into an
// emptied box) and waits until the type-ahead timer has run out.
void type(QWidget &window, const QString &text, bool append = false)
{
    auto *search = control<QLineEdit>(window, "Editproductname");
    if (!append)
        search->clear();
    QTest::keyClicks(search, text);
    auto *timer = control<QTimer>(window, "TimerSeekProduct");
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 5000);
}

void eat(RunningProgram &running, const QDateTime &moment, const QString &product, double grams)
{
    AppContext &context = running.program().context();
    FoodDiary(context.databases(), context.CurrentProfile()).insertEntry(moment, product, grams);
}

} // namespace

class TestNutritionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void categoriesAtStartup();
    void typeAheadNeedsThreeCharacters();
    void choosingRecallsLastPortionAndDraws();
    void chartModes();
    void everyParameterBarsAreDrawn();
    void zeroSliceHasNoBorder();
    void favouriteButtons();
    void householdMeasures();
};

void TestNutritionPage::categoriesAtStartup()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    auto *level1 = control<QComboBox>(w, "ComboBox1");
    QCOMPARE(level1->count(), 24);
    QCOMPARE(level1->currentIndex(), 1);
    QVERIFY(control<QComboBox>(w, "ComboBox2")->count() > 0);
    QVERIFY(!listed(w).isEmpty());
}

void TestNutritionPage::typeAheadNeedsThreeCharacters()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    const QStringList before = listed(w);
    type(w, QStringLiteral("ca"));
    QCOMPARE(listed(w), before); // two characters never search
    type(w, QStringLiteral("r"), true);
    const QStringList found = listed(w);
    QVERIFY(found.contains(QStringLiteral("Carrots, raw")));
    for (const QString &name : found)
        QVERIFY2(name.contains(QStringLiteral("car"), Qt::CaseInsensitive), qPrintable(name));

    QTest::mouseClick(control<QPushButton>(w, "Button14"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(w, "Editproductname")->text(), running.program().context().TextByNumber(167));
    QVERIFY(listed(w).contains(QStringLiteral("Water, bottled, generic")));
}

void TestNutritionPage::choosingRecallsLastPortionAndDraws()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    eat(running, QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QStringLiteral("Carrots, raw"), 250);
    eat(running, QDateTime(QDate(2026, 12, 10), QTime(8, 0)), QStringLiteral("Carrots, raw"), 180); // the latest
    eat(running, QDateTime(QDate(2026, 12, 5), QTime(8, 0)), QStringLiteral("Carrots, raw"), 90);
    type(w, QStringLiteral("carrots, raw"));
    clickProduct(w, QStringLiteral("Carrots, raw"));
    QCOMPARE(control<QSpinBox>(w, "SpinBoxProduct")->value(), 180);
    QCOMPARE(running.program().context().currentProduct(), QStringLiteral("Carrots, raw"));
    auto *chart = control<CompositionChartView>(w, "Chart1");
    QVERIFY(chart->pie()->isVisible());
    QCOMPARE(chart->pie()->count(), 3);
    QCOMPARE(chart->pie()->slices().at(0)->value(), 180 * 0.93 / 100); // protein of the portion

    // A product never eaten keeps the portion the box holds.
    type(w, QStringLiteral("butter, salted"));
    clickProduct(w, QStringLiteral("Butter, salted"));
    QCOMPARE(control<QSpinBox>(w, "SpinBoxProduct")->value(), 180);
    QCOMPARE(chart->pie()->slices().at(1)->value(), 180 * 81.11 / 100);
}

void TestNutritionPage::chartModes()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    type(w, QStringLiteral("butter, salted"));
    clickProduct(w, QStringLiteral("Butter, salted"));
    auto *chart = control<CompositionChartView>(w, "Chart1");

    QTest::mouseClick(control<QPushButton>(w, "Button4"), Qt::LeftButton);
    QVERIFY(chart->bars()->isVisible() && !chart->pie()->isVisible());
    QCOMPARE(chart->bars()->barSets().first()->count(), 4);
    QVERIFY(!chart->chart()->legend()->isVisible());
    // Every parameter: the legend names what the bars measure.
    QTest::mouseClick(control<QPushButton>(w, "Button3"), Qt::LeftButton);
    QVERIFY(chart->bars()->barSets().first()->count() > 4);
    QVERIFY(chart->chart()->legend()->isVisible());
    QCOMPARE(chart->bars()->barSets().first()->label(), QStringLiteral("% of daily norm"));
    control<QSpinBox>(w, "SpinBoxProduct")->setValue(50); // redraws in the same mode
    QVERIFY(chart->bars()->isVisible());
    QTest::mouseClick(control<QPushButton>(w, "Button5"), Qt::LeftButton);
    QVERIFY(chart->pie()->isVisible());
    QCOMPARE(chart->pie()->slices().at(0)->value(), 50 * 0.85 / 100);
    QVERIFY(chart->pie()->slices().at(0)->borderWidth() > 0);
}

// Straight from the first product's pie to the bars of every parameter: the
// value axis must span the bars, or the plot stays empty.
void TestNutritionPage::everyParameterBarsAreDrawn()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    running.mainWindow().tabs()->setCurrentIndex(0);
    type(w, QStringLiteral("butter, salted"));
    clickProduct(w, QStringLiteral("Butter, salted"));
    auto *chart = control<CompositionChartView>(w, "Chart1");
    QTest::mouseClick(control<QPushButton>(w, "Button3"), Qt::LeftButton);
    const QColor barColour = chart->bars()->barSets().first()->color();
    const auto barPixels = [&] {
        const QImage picture = chart->grab().toImage();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixelColor(x, y) == barColour ? 1 : 0;
        }
        return count;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(barPixels() > 200, qPrintable(QString::number(barPixels())), 2000);
}

// A slice of 0 g keeps its place and legend entry but draws no border line.
void TestNutritionPage::zeroSliceHasNoBorder()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    Tmyproduct fish {QStringLiteral("Mine"), QStringLiteral("Fish"), QStringLiteral("Steamed cod"), {}};
    fish.paramvalues[0] = 18; // protein
    fish.paramvalues[3] = 1; // fat; no carbohydrate
    insertDish(running.program().context().databases(), fish);
    type(w, QStringLiteral("steamed cod"));
    clickProduct(w, QStringLiteral("Steamed cod"));
    auto *chart = control<CompositionChartView>(w, "Chart1");
    const auto slices = chart->pie()->slices();
    QCOMPARE(slices.size(), 3);
    QCOMPARE(slices.at(2)->value(), 0.0);
    QVERIFY(slices.at(0)->borderWidth() > 0);
    QCOMPARE(slices.at(2)->borderWidth(), 0);
    QCOMPARE(chart->chart()->legend()->markers(chart->pie()).size(), 3);
}

void TestNutritionPage::favouriteButtons()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    type(w, QStringLiteral("carrots, raw"));
    clickProduct(w, QStringLiteral("Carrots, raw"));
    QTest::mouseClick(control<QPushButton>(w, "Button15"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(w, "Button15"), Qt::LeftButton);
    QCOMPARE(listed(w), QStringList(2, QStringLiteral("Carrots, raw")));
    QTest::mouseClick(control<QPushButton>(w, "Button16"), Qt::LeftButton);
    QCOMPARE(listed(w), QStringList {QStringLiteral("Carrots, raw")});
    QTest::mouseClick(control<QPushButton>(w, "Button16"), Qt::LeftButton);
    QCOMPARE(listed(w), QStringList {QStringLiteral("Carrots, raw")}); // the empty list is not shown
    QCOMPARE(running.program().context().favourites().names(Favourites::Foods), QStringList {});
}

void TestNutritionPage::householdMeasures()
{
    RunningProgram running;
    {
        store::Connection catalogue;
        running.folder().openForWriting(catalogue, QStringLiteral("Dezororuvprogeng.sqlite3"));
        catalogue.executeScript(QStringLiteral("INSERT INTO Meri VALUES ('AAA test spoonful', '200', '250', '6', '18');"
                                               "INSERT INTO Meri VALUES ('AAB test empty', '', '', '', '')"));
    }
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    QTest::mouseClick(control<QPushButton>(w, "Button44"), Qt::LeftButton);
    QWidget &measures = *running.program().window(u"TForm1");
    QVERIFY(measures.isVisible());
    auto *grid = control<QTableWidget>(measures, "GridofMeri");
    QVERIFY(grid->rowCount() > 300);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("AAA test spoonful")); // sorted by name
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), running.program().context().TextByNumber(1031));

    Q_EMIT grid->cellClicked(0, 0); // the name: nothing taken
    QVERIFY(measures.isVisible());
    Q_EMIT grid->cellClicked(1, 1); // an empty measure: nothing taken
    QVERIFY(measures.isVisible());
    Q_EMIT grid->cellClicked(0, 1); // the big spoon: 18 g
    QCOMPARE(control<QSpinBox>(w, "SpinBoxProduct")->value(), 18);
    QVERIFY(!measures.isVisible());
    QCOMPARE(grid->rowCount(), 0);
}

QTEST_MAIN(TestNutritionPage)
#include "tst_nutritionpage.moc"
