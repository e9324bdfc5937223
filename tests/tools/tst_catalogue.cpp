// Checks the shipped product databases against their USDA source.

#include "TempAppFolder.h"
#include "Tsv.h"
#include "UsdaSource.h"
#include "store/NutrientColumns.h"
#include "store/Sqlite.h"

#include <QDir>
#include <QtTest>

using namespace vantelo;
using namespace vantelo::store;
using vantelo::test::TempAppFolder;

namespace {

const QString kData = QStringLiteral(VANTELO_SOURCE_DIR "/data");

// USDA number → Russian product name, from the reviewable selection tables.
QHash<QString, QString> russianNames()
{
    QHash<QString, QString> names;
    const QDir folder(kData + QStringLiteral("/catalogue/russian"));
    for (const QString &file : folder.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        const dbbuild::TsvTable table = dbbuild::readTsv(folder.filePath(file));
        for (const QStringList &row : table.rows)
            names.insert(
                row[table.column(QStringLiteral("NDB_No"))], row[table.column(QStringLiteral("Name3category"))]);
    }
    return names;
}

// All columns of a catalogue product, NULL as an invalid variant.
QVariantList productRow(Connection &db, const QString &name)
{
    auto query = db.prepare(QStringLiteral("SELECT * FROM maintabl WHERE Name3category = :s"));
    query.bind(u"s", name);
    QVariantList row;
    if (!query.next())
        return row;
    for (const QString &column : distinctNutrientColumns()) {
        const int index = query.columnIndex(column);
        row << (query.isNull(index) ? QVariant() : QVariant(query.real(index)));
    }
    return row;
}

qint64 count(Connection &db, const QString &sql)
{
    auto query = db.prepare(sql);
    return query.next() ? query.integer(0) : -1;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void spotValues_data();
    void spotValues();
    void everyFoodInEnglish();
    void unmeasuredIsNull();
    void listsAreShort_data();
    void listsAreShort();
    void russianProductsCarryTheirFoodsValues();
    void measuresMatchAcrossLanguages();
    void definitions_data();
    void definitions();

private:
    TempAppFolder m_app;
    Connection m_english;
    Connection m_russian;
    Connection m_texts;
    dbbuild::UsdaSource m_source;
};

void TestCatalogue::initTestCase()
{
    m_english.open(m_app.filePath(QStringLiteral("Dezororuvprogeng.sqlite3")), Connection::Access::ReadOnly);
    m_russian.open(m_app.filePath(QStringLiteral("Dezororuvprog.sqlite3")), Connection::Access::ReadOnly);
    m_texts.open(m_app.filePath(QStringLiteral("Language.sqlite3")), Connection::Access::ReadOnly);
    m_source = dbbuild::readUsdaSource(kData + QStringLiteral("/usda-sr21"));
}

void TestCatalogue::spotValues_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected"); // invalid: NULL
    const auto row = [](const char *product, const char *column, QVariant expected) {
        QTest::addRow("%s: %s", product, column) << QString::fromUtf8(product) << QString::fromUtf8(column) << expected;
    };
    row("Butter, salted", "Protein", 0.85);
    row("Butter, salted", "Oil", 81.11);
    row("Butter, salted", "Kilocalorie", 717.0);
    row("Butter, salted", "Water", 15.87);
    row("Butter, salted", "Ca", 24.0);
    row("Butter, salted", "Bkarotin", 0.158); // 158 µg
    row("Butter, salted", "JivBel", 0.85); // dairy: animal protein
    row("Butter, salted", "RastBel", QVariant());
    row("Butter, salted", "NJK", 51.368);
    row("Carrots, raw", "Cu", 45.0); // 0.045 mg
    row("Carrots, raw", "Bkarotin", 8.285); // 8285 µg
    row("Carrots, raw", "RastBel", 0.93);
    row("Carrots, raw", "Polisahar", 2.04); // 9.58 - 2.8 - 4.74
    row("Carrots, raw", "VitD", QVariant()); // not in the source at all
    row("Corn, yellow", "Cu", 314.0);
}

void TestCatalogue::spotValues()
{
    QFETCH(QString, product);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    auto query = m_english.prepare(QStringLiteral("SELECT \"%1\" FROM maintabl WHERE Name3category = :s").arg(column));
    query.bind(u"s", product);
    QVERIFY(query.next());
    if (!expected.isValid()) {
        QVERIFY(query.isNull(0));
        return;
    }
    QVERIFY(!query.isNull(0));
    QCOMPARE(query.real(0), expected.toDouble());
}

void TestCatalogue::everyFoodInEnglish()
{
    QCOMPARE(count(m_english, QStringLiteral("SELECT count(*) FROM maintabl")), qint64(m_source.foods.size()));
    QCOMPARE(count(m_english, QStringLiteral("SELECT count(DISTINCT Name3category) FROM maintabl")),
        qint64(m_source.foods.size()));
    QCOMPARE(count(m_english,
                 QStringLiteral("SELECT count(*) FROM maintabl WHERE Name1category = 'Dairy and Egg Products'")),
        qint64(222));
}

void TestCatalogue::unmeasuredIsNull()
{
    qint64 unmeasuredFibre = 0;
    for (const dbbuild::UsdaFood &food : m_source.foods)
        unmeasuredFibre += food.abbrev[9].has_value() ? 0 : 1;
    QVERIFY(unmeasuredFibre > 0);
    QCOMPARE(count(m_english, QStringLiteral("SELECT count(*) FROM maintabl WHERE PishVol IS NULL")), unmeasuredFibre);
}

void TestCatalogue::listsAreShort_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Russian") << false;
}

void TestCatalogue::listsAreShort()
{
    QFETCH(bool, english);
    Connection &db = english ? m_english : m_russian;
    auto query = db.prepare(QStringLiteral("SELECT Name1category, Name2category, count(*) AS n FROM maintabl "
                                           "GROUP BY 1, 2 HAVING n > 60"));
    QStringList tooLong;
    while (query.next())
        tooLong << query.text(1) + QStringLiteral(" (%1)").arg(query.integer(2));
    QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(u", ")));
    QCOMPARE(
        count(db, QStringLiteral("SELECT count(*) FROM maintabl WHERE ifnull(Name2category, '') = ''")), qint64(0));
}

void TestCatalogue::russianProductsCarryTheirFoodsValues()
{
    const QHash<QString, QString> names = russianNames();
    QVERIFY2(names.size() >= 1500, qPrintable(QString::number(names.size())));
    QCOMPARE(count(m_russian, QStringLiteral("SELECT count(*) FROM maintabl")), qint64(names.size()));
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString english = m_source.food(it.key()).longDescription;
        const QVariantList russianRow = productRow(m_russian, it.value());
        QVERIFY2(!russianRow.isEmpty(), qPrintable(it.value()));
        QVERIFY2(
            russianRow == productRow(m_english, english), qPrintable(it.value() + QStringLiteral(" / ") + english));
    }
}

void TestCatalogue::measuresMatchAcrossLanguages()
{
    const QHash<QString, QString> names = russianNames();
    const auto measures = [](Connection &db, const QString &name) {
        auto query = db.prepare(QStringLiteral("SELECT st200, st250, lsmall, lbig FROM Meri WHERE NameCategory = :s"));
        query.bind(u"s", name);
        return query.next() ? QStringList {query.text(0), query.text(1), query.text(2), query.text(3)} : QStringList {};
    };
    int withMeasures = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QStringList russian = measures(m_russian, it.value());
        QCOMPARE(russian, measures(m_english, m_source.food(it.key()).longDescription));
        if (!russian.isEmpty()) {
            ++withMeasures;
            for (const QString &grams : russian)
                QVERIFY2(grams.toInt() > 0 && QString::number(grams.toInt()) == grams, qPrintable(it.value()));
        }
    }
    QVERIFY(withMeasures > 300);
    QCOMPARE(count(m_russian, QStringLiteral("SELECT count(*) FROM Meri")), qint64(withMeasures));
    if (names.contains(QStringLiteral("01001")))
        QCOMPARE(measures(m_russian, names.value(QStringLiteral("01001"))),
            (QStringList {QStringLiteral("192"), QStringLiteral("240"), QStringLiteral("5"), QStringLiteral("14")}));
}

void TestCatalogue::definitions_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ENG") << QStringLiteral("ENG");
    QTest::newRow("RUS") << QStringLiteral("RUS");
}

void TestCatalogue::definitions()
{
    QFETCH(QString, language);
    Connection &db = language == u"ENG" ? m_english : m_russian;
    QVERIFY(
        count(db, QStringLiteral("SELECT count(*) FROM EnergyDef WHERE desc1 = 'upr' AND kkalperkghour > 0")) >= 100);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM EnergyDef WHERE desc1 = 'upr' AND NOT kkalperkghour > 0")),
        qint64(0));
    QVERIFY(count(db, QStringLiteral("SELECT count(*) FROM EnergyDef WHERE desc1 = 'mer' AND kkalperkghour IS NULL"))
        >= 15);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) - count(DISTINCT Name3category) FROM EnergyDef")), qint64(0));

    // The body-mass rows of the log meet their definition by name and unit.
    const auto text = [&](int number) {
        auto query = m_texts.prepare(QStringLiteral("SELECT \"%1\" FROM WordTrans WHERE Number = :i").arg(language));
        query.bind(u"i", number);
        return query.next() ? query.text(0) : QString();
    };
    auto bodyMass = db.prepare(QStringLiteral("SELECT Razmernost, desc1 FROM EnergyDef WHERE Name3category = :s"));
    bodyMass.bind(u"s", text(157));
    QVERIFY(bodyMass.next());
    QCOMPARE(bodyMass.text(0), text(313));
    QCOMPARE(bodyMass.text(1), QStringLiteral("mer"));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
