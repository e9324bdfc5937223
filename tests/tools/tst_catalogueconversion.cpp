#include "CatalogueValues.h"
#include "CategoryLists.h"
#include "HouseholdMeasures.h"

#include <QtTest>

using namespace dbbuild;

Q_DECLARE_METATYPE(std::vector<dbbuild::UsdaWeight>)

class TestCatalogueConversion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unitsAndDerivedColumns();
    void unmeasuredStaysAbsent();
    void householdMeasures_data();
    void householdMeasures();
    void smallGroupIsOneList();
    void longListsSplitDeeperAndSmallOnesPool();
};

namespace {

UsdaFood food(std::initializer_list<std::pair<int, double>> fields)
{
    UsdaFood result;
    result.number = QStringLiteral("99999");
    for (const auto &[field, value] : fields)
        result.abbrev[size_t(field)] = value;
    return result;
}

} // namespace

void TestCatalogueConversion::unitsAndDerivedColumns()
{
    // Carrots, raw: protein 0.93, carbohydrate 9.58, fibre 2.8, sugars 4.74,
    // copper 0.045 mg, beta-carotene 8285 µg.
    const UsdaFood carrots = food({{5, 0.93}, {8, 9.58}, {9, 2.8}, {10, 4.74}, {18, 0.045}, {37, 8285}});
    const NutrientValues plant = catalogueValues(carrots, ProteinSource::Plant);
    QCOMPARE(plant.value(QStringLiteral("Cu")), 45.0);
    QCOMPARE(plant.value(QStringLiteral("Bkarotin")), 8.285);
    QCOMPARE(plant.value(QStringLiteral("RastBel")), 0.93);
    QVERIFY(!plant.contains(QStringLiteral("JivBel")));
    QCOMPARE(plant.value(QStringLiteral("Polisahar")), 2.04);

    const NutrientValues animal = catalogueValues(carrots, ProteinSource::Animal);
    QCOMPARE(animal.value(QStringLiteral("JivBel")), 0.93);
    QVERIFY(!animal.contains(QStringLiteral("RastBel")));
    const NutrientValues neither = catalogueValues(carrots, ProteinSource::Unknown);
    QVERIFY(!neither.contains(QStringLiteral("JivBel")) && !neither.contains(QStringLiteral("RastBel")));

    // Sugars above carbohydrate less fibre give no polysaccharides at all.
    const NutrientValues negative = catalogueValues(food({{8, 5}, {9, 1}, {10, 4.5}}), ProteinSource::Plant);
    QVERIFY(!negative.contains(QStringLiteral("Polisahar")));
}

void TestCatalogueConversion::unmeasuredStaysAbsent()
{
    const NutrientValues values = catalogueValues(food({{5, 10}, {8, 20}, {10, 3}}), ProteinSource::Plant);
    QVERIFY(!values.contains(QStringLiteral("PishVol")));
    QVERIFY(!values.contains(QStringLiteral("Polisahar"))); // fibre unmeasured
    QVERIFY(!values.contains(QStringLiteral("Water")));
    QCOMPARE(values.value(QStringLiteral("Monosahar")), 3.0);
}

void TestCatalogueConversion::householdMeasures_data()
{
    QTest::addColumn<std::vector<UsdaWeight>>("weights");
    QTest::addColumn<QStringList>("expected"); // 250 ml, 200 ml, tablespoon, teaspoon; empty: none

    QTest::newRow("butter: cup and tbsp, teaspoon derived")
        << std::vector<UsdaWeight> {{1, QStringLiteral("cup"), 227}, {1, QStringLiteral("tbsp"), 14.2},
               {1, QStringLiteral("pat (1\" sq, 1/3\" high)"), 5}}
        << QStringList {QStringLiteral("240"), QStringLiteral("192"), QStringLiteral("14"), QStringLiteral("5")};
    QTest::newRow("only a qualified cup, per amount")
        << std::vector<UsdaWeight> {{0.5, QStringLiteral("cup, chopped"), 80}}
        << QStringList {QStringLiteral("169"), QStringLiteral("135"), QStringLiteral("10"), QStringLiteral("3")};
    QTest::newRow("plain cup wins over a qualified one")
        << std::vector<UsdaWeight> {{1, QStringLiteral("cup, sliced"), 100}, {1, QStringLiteral("cup"), 236.6}}
        << QStringList {QStringLiteral("250"), QStringLiteral("200"), QStringLiteral("15"), QStringLiteral("5")};
    QTest::newRow("only a teaspoon of a light spice")
        << std::vector<UsdaWeight> {{1, QStringLiteral("tsp"), 0.3}}
        << QStringList {QStringLiteral("15"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1")};
    QTest::newRow("no volume measure") << std::vector<UsdaWeight> {{1, QStringLiteral("oz"), 28.35},
        {1, QStringLiteral("slice"), 25}}
                                       << QStringList {};
}

void TestCatalogueConversion::householdMeasures()
{
    QFETCH(std::vector<UsdaWeight>, weights);
    QFETCH(QStringList, expected);
    const auto measures = dbbuild::householdMeasures(weights);
    if (expected.isEmpty()) {
        QVERIFY(!measures);
        return;
    }
    QVERIFY(measures);
    QCOMPARE(
        (QStringList {measures->glass250, measures->glass200, measures->tablespoon, measures->teaspoon}), expected);
}

void TestCatalogueConversion::smallGroupIsOneList()
{
    const QStringList names {QStringLiteral("Basil, dried"), QStringLiteral("Dill weed, fresh")};
    QCOMPARE(secondLevelLists(QStringLiteral("Spices and Herbs"), names),
        (QStringList {QStringLiteral("Spices and Herbs"), QStringLiteral("Spices and Herbs")}));
}

void TestCatalogueConversion::longListsSplitDeeperAndSmallOnesPool()
{
    QStringList names;
    for (int i = 0; i < 50; ++i)
        names << QStringLiteral("Beef, chuck, cut %1").arg(i);
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("Beef, rib, cut %1").arg(i);
    names << QStringLiteral("Beef, brisket, raw") << QStringLiteral("Beef, shank, raw");
    for (int i = 0; i < 5; ++i)
        names << QStringLiteral("Lamb, leg %1").arg(i);
    names << QStringLiteral("Acorns, raw") << QStringLiteral("Yak, raw");

    const QStringList lists = secondLevelLists(QStringLiteral("Meat"), names);
    QCOMPARE(lists.size(), names.size());
    QCOMPARE(lists[0], QStringLiteral("Beef, chuck"));
    QCOMPARE(lists[50], QStringLiteral("Beef, rib"));
    QCOMPARE(lists[80], QStringLiteral("Beef, brisket – shank")); // the two small ones, pooled
    QCOMPARE(lists[81], QStringLiteral("Beef, brisket – shank"));
    QCOMPARE(lists[82], QStringLiteral("Lamb"));
    QCOMPARE(lists[87], QStringLiteral("Acorns – Yak"));
    QHash<QString, int> sizes;
    for (const QString &list : lists)
        ++sizes[list];
    for (int size : std::as_const(sizes))
        QVERIFY(size <= kMaxListSize);
}

QTEST_GUILESS_MAIN(TestCatalogueConversion)
#include "tst_catalogueconversion.moc"
