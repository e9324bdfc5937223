/*
 * Checks recipe nutrition against a temporary application folder. RecipeNutrientTotals adds up the
 * nutrients of the ingredients it finds in the catalogue or the personal database,
 * recipeNutrientLines turns those totals into display text, and AddRecipeToDiary writes each
 * ingredient into the Foodprofile table. Each test sets the default locale before it builds a
 * fresh Fixture, because the code under test reads and formats numbers by that locale. Results are
 * checked either from the returned totals or straight from the diary rows.
 */
#include "Fixtures.h"
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "nutrition/NutrientParameters.h"
#include "recipes/RecipeNutrition.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

// A catalogue product of 10 g protein per 100 g and 0.01 g of vitamin C, a
// dish of 4 g, and a product shadowed by a dish of the same name.
struct Fixture {
    TempAppFolder app;
    // Declared after app, so members are built in that order and the folder path exists before the
    // databases are pointed at it.
    store::Databases db {AppFolder(app.path())};

    Fixture()
    {
        // The databases are opened before any connection below is used; the catalogue is then
        // opened on its own so the test can write products into it.
        db.OpenDatabases(QStringLiteral("ENG"));
        store::Connection catalogue;
        app.openForWriting(catalogue, QStringLiteral("Dezororuvprogeng.sqlite3"));
        test::addProduct(
            catalogue, QStringLiteral("maintabl"), QStringLiteral("Lentils"), {{"Protein", 10}, {"VitC", 0.01}});
        test::addProduct(catalogue, QStringLiteral("maintabl"), QStringLiteral("Stock"), {{"Protein", 90}});
        // The personal Dish entry has the same name as the catalogue's Stock, so a recipe lookup
        // shows which of the two wins.
        test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Stock"), {{"Protein", 4}});
    }
    QStringList diary()
    {
        // Each diary row is flattened to time|product|mass|profile in insertion order, the form
        // that copyToTheDiary_data expects.
        auto rows = db.personal().prepare(
            QStringLiteral("SELECT Datetimenow || '|' || Productname || '|' || Mass || '|' || profile FROM Foodprofile "
                           "ORDER BY id"));
        QStringList lines;
        while (rows.next())
            lines << rows.text(0);
        return lines;
    }
};

Ingredient ingredient(const char *name, const char *mass)
{
    // The shown mass is the typed mass with a gram suffix, so "50" becomes "50 g".
    return {QString::fromUtf8(name), QString::fromUtf8(mass), QString::fromUtf8(mass) + QStringLiteral(" g")};
}

} // namespace

class TestRecipeNutrition : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nutrientBlock_data();
    void nutrientBlock();
    void unreadableMassOfAFoundIngredientStops();
    void copyToTheDiary_data();
    void copyToTheDiary();
};

void TestRecipeNutrition::nutrientBlock_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("massOfLentils");
    QTest::addColumn<QString>("protein");
    QTest::newRow("decimal point") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "200"
                                   << "22.0";
    QTest::newRow("decimal comma") << QLocale(QLocale::Russian, QLocale::Russia) << "200"
                                   << "22,0";
    // 200,5 g of lentils gives 20.05 g of protein, plus 2 g from the dish, for 22.05, shown with
    // one decimal as 22,1.
    QTest::newRow("fractional mass, comma") << QLocale(QLocale::Russian, QLocale::Russia) << "200,5"
                                            << "22,1";
}

// 200 g of lentils (10 g protein per 100 g) and 50 g of the stock dish (4 g,
// not the catalogue's 90): protein 22.0. Vitamin C totals 0.02: not listed.
// An unknown ingredient adds nothing, even with a mass that is no number.
void TestRecipeNutrition::nutrientBlock()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, massOfLentils);
    QFETCH(QString, protein);
    QLocale::setDefault(locale);
    Fixture f;
    const std::vector<Ingredient> recipe {
        {QStringLiteral("Lentils"), massOfLentils, {}}, ingredient("Stock", "50"), ingredient("Moon dust", "lots")};
    const RecipeTotals totals = RecipeNutrientTotals(f.db, recipe);
    QVERIFY(!totals.unreadableMass);
    const Texts texts(f.db.texts(), QStringLiteral("ENG"));
    const QString block = recipeNutrientLines(totals, texts);
    QCOMPARE(block,
        texts.TextByNumber(nameTextNumber(kProtein)) + u' ' + protein + u' '
            + compositionUnitText(parameterUnit(kProtein), texts) + QStringLiteral("\r\n"));
}

void TestRecipeNutrition::unreadableMassOfAFoundIngredientStops()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Fixture f;
    // Stock is found in the database, so its unreadable mass stops the sum. The result names it,
    // and protein stays 0 rather than the 20 g the lentils alone would give. An unknown ingredient
    // with a bad mass is skipped instead.
    const RecipeTotals totals
        = RecipeNutrientTotals(f.db, {ingredient("Lentils", "200"), ingredient("Stock", "a ladle")});
    QCOMPARE(totals.unreadableMass, std::optional<QString>(QStringLiteral("Stock")));
    QCOMPARE(totals.totals[kProtein], 0.0);
}

void TestRecipeNutrition::copyToTheDiary_data()
{
    QTest::addColumn<QString>("secondMass");
    QTest::addColumn<QStringList>("expected");
    const QString moment = QStringLiteral("2026-12-12 13:15:00.000");
    QTest::newRow("three ingredients at one moment")
        << "50"
        << QStringList {moment + QStringLiteral("|Lentils|200.0|Anna"), moment + QStringLiteral("|Stock|50.0|Anna"),
               moment + QStringLiteral("|Moon dust|5.0|Anna")};
    // Because the second mass cannot be read, nothing reaches the diary, not even the lentils
    // listed before it.
    QTest::newRow("a bad second mass: none") << "a ladle" << QStringList {};
}

void TestRecipeNutrition::copyToTheDiary()
{
    QFETCH(QString, secondMass);
    QFETCH(QStringList, expected);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Fixture f;
    const std::vector<Ingredient> recipe {
        ingredient("Lentils", "200"), {QStringLiteral("Stock"), secondMass, {}}, {}, ingredient("Moon dust", "5")};
    const std::optional<QString> refused
        = AddRecipeToDiary(f.db, QStringLiteral("Anna"), QDateTime(QDate(2026, 12, 12), QTime(13, 15)), recipe);
    // A refusal is returned exactly when nothing was written.
    QCOMPARE(refused.has_value(), expected.isEmpty());
    QCOMPARE(f.diary(), expected);
}

QTEST_GUILESS_MAIN(TestRecipeNutrition)
#include "tst_recipenutrition.moc"
