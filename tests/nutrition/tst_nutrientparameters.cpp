#include "Fixtures.h"
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "common/NumberText.h"
#include "diary/DayTotals.h"
#include "diary/FoodDiary.h"
#include "nutrition/NutrientParameters.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

// A day's consumption given directly, for the fill operation alone.
class FixedConsumption : public DayConsumption {
public:
    explicit FixedConsumption(QMap<int, double> totals) : m_totals(std::move(totals)) { }
    double total(int parameter) const override { return m_totals.value(parameter); }

private:
    QMap<int, double> m_totals;
};

void eat(store::Databases &db, const QDateTime &moment, const QString &product, double grams,
    const QString &profile = QStringLiteral("Anna"))
{
    FoodDiary(db, profile).insertEntry(moment, product, grams);
}

} // namespace

class TestNutrientParameters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void percentOfNorm_data();
    void percentOfNorm();
    void unitsAndNames();
    void sharedColumnSeparateNorms();
    void dayTotals();
    void numberTexts_data();
    void numberTexts();

private:
    TempAppFolder m_app;
    store::Databases m_db {AppFolder(m_app.path())};
    std::unique_ptr<Texts> m_texts;
};

void TestNutrientParameters::initTestCase()
{
    {
        store::Connection catalogue;
        m_app.openForWriting(catalogue, QStringLiteral("Dezororuvprogeng.sqlite3"));
        test::addProduct(catalogue, QStringLiteral("maintabl"), QStringLiteral("Test porridge"),
            {{"Protein", 10}, {"Carbohydrate", 60}, {"Fitster", 12}}, QStringLiteral("A"), QStringLiteral("B"));
        test::addProduct(catalogue, QStringLiteral("maintabl"), QStringLiteral("Test omelette"),
            {{"Protein", 100}, {"Carbohydrate", 100}, {"Fitster", 12}}, QStringLiteral("A"), QStringLiteral("B"));
    }
    m_db.OpenDatabases(QStringLiteral("ENG"));
    test::addProduct(m_db.personal(), QStringLiteral("Dish"), QStringLiteral("Test omelette"),
        {{"Protein", 11}, {"Carbohydrate", 2}, {"Fitster", 12}}, QStringLiteral("A"), QStringLiteral("B"));
    m_texts = std::make_unique<Texts>(m_db.texts(), QStringLiteral("ENG"));
}

void TestNutrientParameters::percentOfNorm_data()
{
    QTest::addColumn<double>("norm");
    QTest::addColumn<double>("eaten");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("progress");
    QTest::newRow("two and a half times") << 80.0 << 200.0 << QStringLiteral("250 %") << 250;
    QTest::newRow("truncated, not rounded") << 100.0 << 99.99 << QStringLiteral("99 %") << 99;
    QTest::newRow("nothing eaten") << 100.0 << 0.0 << QStringLiteral("0 %") << 0;
    QTest::newRow("no norm") << 0.0 << 50.0 << QStringLiteral("no norm") << 0;
}

void TestNutrientParameters::percentOfNorm()
{
    QFETCH(double, norm);
    QFETCH(double, eaten);
    QFETCH(QString, percent);
    QFETCH(int, progress);
    DailyNorms norms {};
    norms[0] = norm;
    const FixedConsumption consumption({{0, eaten}});
    TParam record;
    FillNutrientParam(0, &consumption, record, norms, *m_texts);
    QCOMPARE(record.Value, eaten);
    QCOMPARE(record.ValueMax, norm);
    QCOMPARE(record.ValuePercentString, percent);
    QCOMPARE(record.Progress, progress);

    TParam without; // without consumption the value stays what the record held
    FillNutrientParam(0, nullptr, without, norms, *m_texts);
    QCOMPARE(without.Value, 0.0);
}

void TestNutrientParameters::unitsAndNames()
{
    DailyNorms norms {};
    TParam niacin;
    FillNutrientParam(19, nullptr, niacin, norms, *m_texts);
    QCOMPARE(niacin.Razmernostreal, 3.0);
    QCOMPARE(niacin.Razmernosstr, m_texts->TextByNumber(306));
    QCOMPARE(compositionUnitText(3, *m_texts), m_texts->TextByNumber(301));
    QCOMPARE(niacin.Nazvanie, m_texts->TextByNumber(419));
    QCOMPARE(niacin.NazvanieBase, QStringLiteral("Niacin"));

    TParam breadUnits;
    FillNutrientParam(61, nullptr, breadUnits, norms, *m_texts);
    QCOMPARE(breadUnits.NazvanieBase, QStringLiteral("XE"));
    QCOMPARE(breadUnits.Razmernostreal, 97.0);

    TParam outside;
    outside.ValueMax = 0;
    FillNutrientParam(62, nullptr, outside, norms, *m_texts);
    QCOMPARE(outside.Razmernostreal, 1.0);
    QVERIFY(outside.Nazvanie.isEmpty() && outside.Razmernosstr.isEmpty());
    QCOMPARE(outside.ValuePercentString, m_texts->TextByNumber(31));
    QCOMPARE(normUnitText(42, *m_texts), QString());
}

void TestNutrientParameters::sharedColumnSeparateNorms()
{
    const QDate day(2026, 3, 10);
    eat(m_db, QDateTime(day, QTime(9, 0)), QStringLiteral("Test porridge"), 200, QStringLiteral("Fitster fan"));
    const DayTotals totals(m_db, QStringLiteral("Fitster fan"), day, 12.5);
    DailyNorms norms {};
    norms[10] = 300;
    norms[57] = 0;
    TParam lipids, others;
    FillNutrientParam(10, &totals, lipids, norms, *m_texts);
    FillNutrientParam(57, &totals, others, norms, *m_texts);
    QCOMPARE(lipids.Value, 24.0);
    QCOMPARE(others.Value, 24.0);
    QCOMPARE(lipids.ValuePercentString, QStringLiteral("8 %"));
    QCOMPARE(others.ValuePercentString, m_texts->TextByNumber(31));
}

void TestNutrientParameters::dayTotals()
{
    const QDate day(2026, 5, 20);
    eat(m_db, QDateTime(day, QTime(0, 0)), QStringLiteral("Test porridge"), 250); // midnight: this day
    eat(m_db, QDateTime(day, QTime(23, 59, 59, 900)), QStringLiteral("Test porridge"), 250); // still this day
    eat(m_db, QDateTime(day.addDays(1), QTime(0, 0)), QStringLiteral("Test porridge"), 1000); // the next day
    eat(m_db, QDateTime(day, QTime(12, 0)), QStringLiteral("Test omelette"), 100); // the dish, not the catalogue
    eat(m_db, QDateTime(day, QTime(13, 0)), QStringLiteral("Nothing known"), 500); // adds nothing
    eat(m_db, QDateTime(day, QTime(14, 0)), QStringLiteral("Test porridge"), 400, QStringLiteral("Boris"));

    const DayTotals totals(m_db, QStringLiteral("Anna"), day, 12.5);
    QCOMPARE(totals.entryCount(), 4);
    QCOMPARE(totals.total(0), 50.0 + 11.0); // protein
    QCOMPARE(totals.total(11), 300.0 + 2.0); // carbohydrate
    QCOMPARE(totals.total(61), 302.0 / 12.5); // bread units

    // 300 g of carbohydrate with 12.5 g a bread unit and 20 a day: 24 units, 120 %.
    eat(m_db, QDateTime(day, QTime(8, 0)), QStringLiteral("Test porridge"), 500, QStringLiteral("Vera"));
    const DayTotals vera(m_db, QStringLiteral("Vera"), day, 12.5);
    DailyNorms norms {};
    norms[61] = 20;
    TParam breadUnits;
    FillNutrientParam(61, &vera, breadUnits, norms, *m_texts);
    QCOMPARE(breadUnits.Value, 24.0);
    QCOMPARE(breadUnits.ValuePercentString, QStringLiteral("120 %"));
    QCOMPARE(DayTotals(m_db, QStringLiteral("Boris"), day, 0).total(61), 0.0); // no grams per unit: no units
}

void TestNutrientParameters::numberTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits"); // 0: general form
    QTest::addColumn<QString>("text");
    const QString en = QStringLiteral("en_GB");
    const QString ru = QStringLiteral("ru_RU");
    QTest::newRow("energy norm") << en << 2446.85 << 4 << QStringLiteral("2447.0");
    QTest::newRow("protein norm") << en << 73.4055 << 4 << QStringLiteral("73.4");
    QTest::newRow("small") << en << 0.158 << 4 << QStringLiteral("0.2");
    QTest::newRow("dish protein, 3 digits") << en << 152.2756 << 3 << QStringLiteral("152.0");
    QTest::newRow("large") << en << 12345.0 << 4 << QStringLiteral("12350.0");
    QTest::newRow("zero") << en << 0.0 << 4 << QStringLiteral("0.0");
    QTest::newRow("Russian comma") << ru << 73.4055 << 4 << QStringLiteral("73,4");
    QTest::newRow("general") << en << 1234.5 << 0 << QStringLiteral("1234.5");
    QTest::newRow("general, no noise") << en << 0.1 + 0.2 << 0 << QStringLiteral("0.3");
    QTest::newRow("general, whole") << en << 100.0 << 0 << QStringLiteral("100");
    QTest::newRow("general, Russian") << ru << 12.5 << 0 << QStringLiteral("12,5");
}

void TestNutrientParameters::numberTexts()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(digits ? fixedText(value, digits) : generalText(value), text);
    double back = 0;
    QVERIFY(parseNumber(text, &back));
}

QTEST_GUILESS_MAIN(TestNutrientParameters)
#include "tst_nutrientparameters.moc"
