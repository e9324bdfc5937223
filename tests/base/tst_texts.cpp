#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "base/ui/WindowTexts.h"
#include "store/Databases.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

class TestTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textFollowsLanguage_data();
    void textFollowsLanguage();
    void missingNumberShowsPlaceholder();
    void everyTextHasBothLanguages();
    void everyNamedNumberHasARow();

private:
    TempAppFolder m_app;
    store::Databases m_databases {AppFolder(m_app.path())};
};

void TestTexts::initTestCase()
{
    m_databases.OpenDatabases(QStringLiteral("ENG"));
}

void TestTexts::textFollowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ENG tab") << QStringLiteral("ENG") << 92 << QStringLiteral("Nutrition");
    QTest::newRow("RUS tab") << QStringLiteral("RUS") << 92 << QStringLiteral("Питание");
    QTest::newRow("ENG unit") << QStringLiteral("ENG") << 4 << QStringLiteral("kcal");
    QTest::newRow("RUS unit") << QStringLiteral("RUS") << 4 << QStringLiteral("ккал");
}

void TestTexts::textFollowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, number);
    QFETCH(QString, expected);
    const Texts texts(m_databases.texts(), language);
    QCOMPARE(texts.TextByNumber(number), expected);
}

void TestTexts::missingNumberShowsPlaceholder()
{
    const Texts texts(m_databases.texts(), QStringLiteral("RUS"));
    QCOMPARE(texts.TextByNumber(99999), QStringLiteral("???"));
    QCOMPARE(texts.TextByNumber(-1), QStringLiteral("???"));
}

void TestTexts::everyTextHasBothLanguages()
{
    auto query = m_databases.texts().prepare(QStringLiteral("SELECT Number, RUS, ENG FROM WordTrans"));
    QStringList faulty;
    while (query.next()) {
        for (int column : {1, 2}) {
            const QString text = query.text(column);
            if (text.trimmed().isEmpty() || text != text.trimmed() || text.contains(QStringLiteral("???")))
                faulty << QStringLiteral("%1 %2").arg(query.integer(0)).arg(query.columnName(column));
        }
    }
    QVERIFY2(faulty.isEmpty(), qPrintable(faulty.join(u", ")));
}

void TestTexts::everyNamedNumberHasARow()
{
    QList<int> numbers;
    for (int i = 0; i <= 61; ++i)
        numbers << 400 + i << 800 + i; // nutrient names and descriptions
    for (int tip = 1100; tip <= 1106; ++tip)
        numbers << tip;
    for (const auto &table : {mainWindowTexts(), dishWindowTexts(), normsWindowTexts(), preferencesWindowTexts(),
             definitionWindowTexts(), historyWindowTexts()}) {
        for (const TextAssignment &entry : table)
            numbers << entry.number;
    }
    for (const auto &table :
        {mainWindowColumnHeaders(), startupListTexts(), normsWindowLists(), measuresWindowHeaders()}) {
        for (const TextListAssignment &entry : table)
            numbers += QList<int>(entry.numbers.begin(), entry.numbers.end());
    }
    numbers << kExerciseDefinitionCaption << kMeasurementDefinitionCaption << 1026 << 1057 << 1058 << 1059 << 1060
            << 1061;

    const Texts english(m_databases.texts(), QStringLiteral("ENG"));
    QStringList missing;
    for (int number : std::as_const(numbers)) {
        if (english.TextByNumber(number) == Texts::kMissing)
            missing << QString::number(number);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
