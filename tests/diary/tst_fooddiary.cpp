/*
 * Exercises FoodDiary's day grid, entry insert, delete and replace, and the dish helpers
 * insertDish, loadComposition and deleteDish. Each test runs against a fresh personal database in
 * a temporary folder. The Fixture opens the databases in English, loads texts and fills four daily
 * norms. Its grid() builds a diary for the fixed profile and asks for one day's rows, with a
 * bread-unit divisor and a norm of 20 bread units. Rows are compared as '|'-joined strings, so
 * column order and number formatting under the UK locale set in init() are checked exactly.
 */
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "diary/FoodDiary.h"
#include "nutrition/Dish.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

const QString kProfile = QStringLiteral("Anna");

struct Fixture {
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    std::unique_ptr<Texts> texts;
    // Only slots 0, 3, 11 and 59 are set, the four the '% of norm' row divides by; every other
    // slot stays zero.
    DailyNorms norms {};

    Fixture()
    {
        db.OpenDatabases(QStringLiteral("ENG"));
        texts = std::make_unique<Texts>(db.texts(), QStringLiteral("ENG"));
        norms[0] = 73.4055;
        norms[3] = 91.756875;
        norms[11] = 354.79325;
        norms[59] = 2446.85;
    }
    FoodDiary diary() { return FoodDiary(db, kProfile); }
    // XEvalue divides carbohydrate for the last column: 150 g of carrots carry 9.58 × 1.5 = 14.37
    // g, and 14.37 / 12.5 = 1.1496 shows as 1.1.
    FoodDiary::Grid grid(QDate day, double XEvalue = 12.5) { return diary().dayGrid(day, XEvalue, 20, norms, *texts); }
};

// Builds a dish under the fixed "Mine"/"Dishes" pair with only the listed parameter slots set;
// each value is taken per 100 g.
Tmyproduct dish(const QString &name, std::initializer_list<std::pair<int, double>> values)
{
    Tmyproduct d {QStringLiteral("Mine"), QStringLiteral("Dishes"), name, {}};
    for (const auto &[parameter, value] : values)
        d.paramvalues[size_t(parameter)] = value;
    return d;
}

} // namespace

class TestFoodDiary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins decimal separators and time formatting so the expected strings do not depend on the
    // machine's locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void emptyDayHasNoSummaryRows();
    void threeDaysAgainstTheCatalogue();
    void dayLimits();
    void deleteRemovesExactlyOne();
    void dishFormatsAndPrecedence();
    void breadUnitsWithoutGramsPerUnit();
    void unknownProductAddsNothing();
    void dishStoresParameterTenInFitster();
    void dishSavedAgainReplacesItsRow();
    void replaceEntryIsOneTransaction();
};

void TestFoodDiary::emptyDayHasNoSummaryRows()
{
    Fixture f;
    const auto grid = f.grid(QDate(2026, 1, 1));
    QCOMPARE(grid.entryRows(), 0);
    QVERIFY(grid.rows.empty());
}

void TestFoodDiary::threeDaysAgainstTheCatalogue()
{
    Fixture f;
    FoodDiary diary = f.diary();
    const QDate first(2026, 2, 10);
    // Butter, salted: protein 0.85, fat 81.11, carbohydrate 0.06, 717 kcal per 100 g.
    // Carrots, raw: protein 0.93, fat 0.24, carbohydrate 9.58, 41 kcal per 100 g.
    diary.insertEntry(QDateTime(first, QTime(12, 30)), QStringLiteral("Carrots, raw"), 150);
    // Entries are inserted out of time order; the grid must still list the 08:00 butter before the
    // 12:30 carrots.
    diary.insertEntry(QDateTime(first, QTime(8, 0)), QStringLiteral("Butter, salted"), 10);
    diary.insertEntry(QDateTime(first.addDays(1), QTime(9, 15)), QStringLiteral("Carrots, raw"), 200);
    diary.insertEntry(QDateTime(first.addDays(2), QTime(19, 5, 30)), QStringLiteral("Butter, salted"), 20);
    // Boris's entry falls on the same day; it must stay out of Anna's grid, where its 999 g would
    // change the 160 g total.
    FoodDiary(f.db, QStringLiteral("Boris"))
        .insertEntry(QDateTime(first, QTime(9, 0)), QStringLiteral("Carrots, raw"), 999);

    const auto day1 = f.grid(first);
    QCOMPARE(day1.entryRows(), 2);
    // Two entry rows, then the Total row and the '% of norm' row.
    QCOMPARE(day1.rows.size(), size_t(4));
    QCOMPARE(day1.rows[0].join(u'|'), QStringLiteral("08:00|Butter, salted|10|0.1|8.1|0.0|71.7|0.0"));
    // Carrots at 150 g: 0.93 × 1.5 = 1.395 → 1.4 protein, 0.24 × 1.5 = 0.36 → 0.4 fat, 9.58 × 1.5
    // = 14.37 → 14.4 carbohydrate, 41 × 1.5 = 61.5 kcal.
    QCOMPARE(day1.rows[1].join(u'|'), QStringLiteral("12:30|Carrots, raw|150|1.4|0.4|14.4|61.5|1.1"));
    QCOMPARE(day1.rows[2].join(u'|'), QStringLiteral("|Total|160|1.5|8.5|14.4|133.2|1.1"));
    // 1.5 / 73.41, 8.5 / 91.76, 14.4 / 354.8, 133.2 / 2447, 1.1 / 20 bread units.
    QCOMPARE(day1.rows[3].join(u'|'), QStringLiteral("|% of norm||2.0%|9.3%|4.1%|5.4%|5.5%"));

    const auto day2 = f.grid(first.addDays(1));
    QCOMPARE(day2.rows[0].join(u'|'), QStringLiteral("09:15|Carrots, raw|200|1.9|0.5|19.2|82.0|1.5"));
    // The Total row shows the entry's 82.0 kcal as 82.
    QCOMPARE(day2.rows[1][6], QStringLiteral("82"));
    const auto day3 = f.grid(first.addDays(2));
    QCOMPARE(day3.rows[0].join(u'|'), QStringLiteral("19:05|Butter, salted|20|0.2|16.2|0.0|143.4|0.0"));
}

void TestFoodDiary::dayLimits()
{
    Fixture f;
    FoodDiary diary = f.diary();
    const QDate day(2026, 3, 29);
    diary.insertEntry(QDateTime(day, QTime(0, 0)), QStringLiteral("Carrots, raw"), 100);
    // The first and the very last moment of the day both belong to it, and neither leaks into the
    // day before or after.
    diary.insertEntry(QDateTime(day, QTime(23, 59, 59, 900)), QStringLiteral("Butter, salted"), 5);
    QCOMPARE(f.grid(day).entryRows(), 2);
    QCOMPARE(f.grid(day.addDays(-1)).entryRows(), 0);
    QCOMPARE(f.grid(day.addDays(1)).entryRows(), 0);
}

void TestFoodDiary::deleteRemovesExactlyOne()
{
    Fixture f;
    FoodDiary diary = f.diary();
    const QDate day(2026, 4, 1);
    diary.insertEntry(QDateTime(day, QTime(7, 45, 10)), QStringLiteral("Carrots, raw"), 125);
    // Same product, grams and minute, 40 seconds apart, so the two rows differ only in their
    // stored time and id.
    diary.insertEntry(QDateTime(day, QTime(7, 45, 50)), QStringLiteral("Carrots, raw"), 125);
    diary.insertEntry(QDateTime(day.addDays(1), QTime(7, 45)), QStringLiteral("Carrots, raw"), 125);
    const FoodDiary::Grid before = f.grid(day);
    QCOMPARE(before.entryRows(), 2);
    // The second of two twins goes, the first stays.
    QVERIFY(diary.deleteEntry(before.entries[1]));
    const FoodDiary::Grid after = f.grid(day);
    QCOMPARE(after.entryRows(), 1);
    // The surviving row keeps its id, so the delete touched only its twin.
    QCOMPARE(after.entries[0].id, before.entries[0].id);
    QCOMPARE(f.grid(day.addDays(1)).entryRows(), 1);
    // A row that is gone, or whose values no longer match, deletes nothing.
    QVERIFY(!diary.deleteEntry(before.entries[1]));
    FoodDiary::Entry changed = before.entries[0];
    changed.grams = 126;
    QVERIFY(!diary.deleteEntry(changed));
    QCOMPARE(f.grid(day).entryRows(), 1);
}

void TestFoodDiary::dishFormatsAndPrecedence()
{
    Fixture f;
    // Stew at 1234 g scales each value by 12.34: fat 5.678 × 12.34 = 70.07 → 70.1, carbohydrate
    // 9.8765 × 12.34 = 121.88 → 121.9, bread units 121.88 / 12.5 = 9.75 → 9.8.
    insertDish(f.db, dish(QStringLiteral("Stew"), {{0, 12.34}, {3, 5.678}, {11, 9.8765}, {59, 123.45}}));
    // A dish named like a catalogue product is valued as the dish.
    insertDish(f.db, dish(QStringLiteral("Carrots, raw"), {{0, 50}, {11, 25}, {59, 300}}));
    const QDate day(2026, 5, 5);
    f.diary().insertEntry(QDateTime(day, QTime(13, 0)), QStringLiteral("Stew"), 1234);
    // Valued as the dish, 100 g gives 50.0 protein, 25.0 carbohydrate and 25 / 12.5 = 2.0 bread
    // units. The catalogue carrot would give 0.9, 9.6 and 0.8.
    f.diary().insertEntry(QDateTime(day, QTime(14, 0)), QStringLiteral("Carrots, raw"), 100);
    const auto grid = f.grid(day);
    QCOMPARE(grid.rows[0].join(u'|'), QStringLiteral("13:00|Stew|1234|152.0|70.1|121.9|1523.0|9.8"));
    QCOMPARE(grid.rows[1].join(u'|'), QStringLiteral("14:00|Carrots, raw|100|50.0|0.0|25.0|300.0|2.0"));
}

void TestFoodDiary::breadUnitsWithoutGramsPerUnit()
{
    Fixture f;
    const QDate day(2026, 6, 6);
    f.diary().insertEntry(QDateTime(day, QTime(10, 0)), QStringLiteral("Carrots, raw"), 100);
    // With a divisor of 0 the last column shows 0 in both the entry row and the Total row.
    const auto grid = f.grid(day, 0);
    QCOMPARE(grid.rows[0][7], QStringLiteral("0"));
    QCOMPARE(grid.rows[1][7], QStringLiteral("0"));
}

void TestFoodDiary::unknownProductAddsNothing()
{
    Fixture f;
    const QDate day(2026, 7, 7);
    // A name that is neither a dish nor a catalogue product still lists its grams and adds them to
    // the Total, but gives zero for every nutrient.
    f.diary().insertEntry(QDateTime(day, QTime(10, 0)), QStringLiteral("A deleted dish"), 300);
    f.diary().insertEntry(QDateTime(day, QTime(11, 0)), QStringLiteral("Carrots, raw"), 100);
    const auto grid = f.grid(day);
    QCOMPARE(grid.rows[0].join(u'|'), QStringLiteral("10:00|A deleted dish|300|0|0|0|0|0.0"));
    // 400 g is 300 + 100, while the nutrients are those of the 100 g of carrots alone: 0.93 → 0.9,
    // 0.24 → 0.2, 9.58 → 9.6, 41 kcal, 9.58 / 12.5 = 0.77 → 0.8.
    QCOMPARE(grid.rows[2].join(u'|'), QStringLiteral("|Total|400|0.9|0.2|9.6|41|0.8"));
}

void TestFoodDiary::dishStoresParameterTenInFitster()
{
    Fixture f;
    // Slot 57's 9 is not kept: after loading, both 10 and 57 read back 5, the value given for slot
    // 10.
    insertDish(f.db, dish(QStringLiteral("Salad"), {{10, 5}, {57, 9}, {61, 7}}));
    Tmyproduct loaded;
    QVERIFY(loadComposition(f.db, QStringLiteral("Salad"), loaded));
    QCOMPARE(loaded.paramvalues[10], 5.0);
    QCOMPARE(loaded.paramvalues[57], 5.0); // one column for both
    deleteDish(f.db, QStringLiteral("Salad"));
    QVERIFY(!loadComposition(f.db, QStringLiteral("Salad"), loaded));
    QVERIFY(loadComposition(f.db, QStringLiteral("Carrots, raw"), loaded)); // the catalogue stays
}

void TestFoodDiary::dishSavedAgainReplacesItsRow()
{
    Fixture f;
    insertDish(f.db, dish(QStringLiteral("Salad"), {{0, 5}, {59, 100}}));
    // Saving the same name twice must leave one Dish row holding the newer values rather than
    // adding a second row.
    insertDish(f.db, dish(QStringLiteral("Salad"), {{0, 6}, {59, 120}}));
    auto count = f.db.personal().prepare(QStringLiteral("Select count(*) as n From Dish where Name3category = :s"));
    count.bind(u"s", QStringLiteral("Salad"));
    QVERIFY(count.next());
    QCOMPARE(count.integer(u"n"), 1);
    Tmyproduct loaded;
    QVERIFY(loadComposition(f.db, QStringLiteral("Salad"), loaded));
    QCOMPARE(loaded.paramvalues[0], 6.0);
    QCOMPARE(loaded.paramvalues[59], 120.0);
}

void TestFoodDiary::replaceEntryIsOneTransaction()
{
    Fixture f;
    FoodDiary diary = f.diary();
    const QDate day(2026, 8, 8);
    diary.insertEntry(QDateTime(day, QTime(8, 15, 42)), QStringLiteral("Carrots, raw"), 1234);
    const FoodDiary::Entry entry = f.grid(day).entries.at(0);

    // The replacement takes its own time, so the old entry's 42 seconds are not carried over.
    diary.replaceEntry(entry, QDateTime(day, QTime(8, 15)), QStringLiteral("Butter, salted"), 70.25);
    FoodDiary::Grid grid = f.grid(day);
    QCOMPARE(grid.entryRows(), 1);
    QCOMPARE(grid.rows[0].mid(0, 3).join(u'|'), QStringLiteral("08:15|Butter, salted|70.25"));

    // A replace whose insert fails keeps the entry it was to delete.
    const FoodDiary::Entry saved = grid.entries.at(0);
    // The trigger makes every insert into Foodprofile abort, so the replace fails on its insert
    // step.
    f.db.personal().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Foodprofile BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError,
        diary.replaceEntry(saved, QDateTime(day, QTime(9, 0)), QStringLiteral("Carrots, raw"), 10));
    // The entry and its id survive, so the delete step was undone along with the failed insert.
    grid = f.grid(day);
    QCOMPARE(grid.entryRows(), 1);
    QCOMPARE(grid.entries[0].id, saved.id);
    // The connection is usable again afterwards: no transaction was left open.
    f.db.personal().executeScript(QStringLiteral("DROP TRIGGER refuse"));
    diary.insertEntry(QDateTime(day, QTime(10, 0)), QStringLiteral("Carrots, raw"), 10);
    QCOMPARE(f.grid(day).entryRows(), 2);
}

QTEST_GUILESS_MAIN(TestFoodDiary)
#include "tst_fooddiary.moc"
