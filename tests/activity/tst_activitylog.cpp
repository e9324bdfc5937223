/*
 * Tests the activity catalogue, the activity log, day series, energy figures and biorhythms
 * against real databases in a temporary application folder. Each test builds a Fixture, which
 * opens the databases in a language and offers helpers to store measurements, exercises and own
 * definitions. The code under test then reads back through fresh ActivityLog and ActivityCatalogue
 * objects. Data-driven tests take their cases from QTest tables, and the time-zone tests set TZ
 * for the process and restore it afterwards.
 */
#include "TempAppFolder.h"
#include "activity/ActivityCatalogue.h"
#include "activity/ActivityLog.h"
#include "activity/Biorhythms.h"
#include "activity/DaySeries.h"
#include "activity/EnergyEstimate.h"
#include "base/texts/Texts.h"

#include <QtTest>

#include <cmath>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

const QString kProfile = QStringLiteral("Anna");

// Each test builds its own Fixture, so every test starts from fresh databases; app is declared
// before db because db is built from app's path.
struct Fixture {
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};

    explicit Fixture(const QString &language = QStringLiteral("ENG")) { db.OpenDatabases(language); }
    // Log and catalogue objects are made fresh on each call; what they see lives in the databases,
    // so rows inserted through one are read through the next.
    ActivityLog log(const QString &profile = kProfile) { return ActivityLog(db, profile); }
    ActivityCatalogue catalogue() { return ActivityCatalogue(db); }
    // Stores a measurement in kilograms with load and duration "0"; the profile defaults to the
    // test profile, so other profiles are reached by passing one.
    void measure(const QDateTime &moment, const QString &name, double value, const QString &profile = kProfile)
    {
        log(profile).insert(moment,
            {0, {}, name, value, 0, 0, QStringLiteral("kg"), QStringLiteral("0"), QStringLiteral("0"),
                ActivityKind::Measurement});
    }
    // Stores an exercise for the test profile with unit "times", load "5" and duration "30"; the
    // replace test checks these survive an edit.
    void exercise(const QDateTime &moment, const QString &name, double result, double repeats)
    {
        log().insert(moment,
            {0, {}, name, result, repeats, 100, QStringLiteral("times"), QStringLiteral("5"), QStringLiteral("30"),
                ActivityKind::Exercise});
    }
    // A definition of the user's own.
    void own(ActivityKind kind, const QString &level1, const QString &level2, const QString &name, double rate = 0)
    {
        QVERIFY(catalogue().saveOwn({level1, level2, name, QStringLiteral("u"), rate, kind}));
    }
};

QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

std::vector<double> values(std::initializer_list<double> list)
{
    return list;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)

class TestActivityLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test: a fixed English, UK locale so number and percent texts compare alike
    // on every machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void categoriesOfOneKind();
    void searchFindsCapitalisedAndKeepsToItsKind_data();
    void searchFindsCapitalisedAndKeepsToItsKind();
    void ownDefinitions();
    void dayRowsAndTheirLimits_data();
    void dayRowsAndTheirLimits();
    void deleteAndReplaceExactlyTheStoredRow();
    void otherProfileKeepsItsRow();
    void lastValueAndLoggedNames();
    void daySeries_data();
    void daySeries();
    void daySeriesByCalendarDateAcrossClockChanges();
    void energy();
    void energyShare_data();
    void energyShare();
    void biorhythms_data();
    void biorhythms();
};

void TestActivityLog::categoriesOfOneKind()
{
    Fixture f;
    ActivityCatalogue catalogue = f.catalogue();
    // The built-in exercise categories come first, in their own order; the assertions below
    // compare against this snapshot.
    const QStringList builtIn = catalogue.level1Categories(ActivityKind::Exercise);
    QVERIFY(!builtIn.isEmpty());
    // An own category comes after the built-in ones; a built-in one is not repeated.
    f.own(ActivityKind::Exercise, QStringLiteral("AAA mine"), QStringLiteral("Sub"), QStringLiteral("Skipping"), 9);
    f.own(ActivityKind::Exercise, builtIn.first(), QStringLiteral("Sub"), QStringLiteral("Hopping"), 5);
    const QStringList categories = catalogue.level1Categories(ActivityKind::Exercise);
    QCOMPARE(categories.mid(0, builtIn.size()), builtIn);
    QCOMPARE(categories.mid(builtIn.size()), QStringList {QStringLiteral("AAA mine")});

    // An own measurement filed under an exercise category stays out of the exercise lists.
    f.own(ActivityKind::Measurement, builtIn.first(), QStringLiteral("Sub"), QStringLiteral("Neck"));
    // "Sub" is used by an own exercise and an own measurement under the same category, yet the
    // exercise list has it once.
    QCOMPARE(catalogue.level2Categories(ActivityKind::Exercise, builtIn.first()).count(QStringLiteral("Sub")), 1);
    const QStringList names = catalogue.names(ActivityKind::Exercise, builtIn.first(), QStringLiteral("Sub"));
    QCOMPARE(names, QStringList {QStringLiteral("Hopping")});
    QVERIFY(!catalogue.level1Categories(ActivityKind::Measurement).contains(QStringLiteral("AAA mine")));
}

void TestActivityLog::searchFindsCapitalisedAndKeepsToItsKind_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("notFound");
    QTest::newRow("Latin, small first letter")
        << QStringLiteral("ENG") << int(ActivityKind::Measurement) << QStringLiteral("body w")
        << QStringLiteral("Body weight") << QString();
    QTest::newRow("Cyrillic, small first letter")
        << QStringLiteral("RUS") << int(ActivityKind::Measurement) << QStringLiteral("масса т")
        << QStringLiteral("Масса тела") << QString();
    QTest::newRow("a measurement is not an exercise")
        << QStringLiteral("ENG") << int(ActivityKind::Exercise) << QStringLiteral("weight") << QString()
        << QStringLiteral("Body weight");
    // Only the absence of "Body weight" is checked for two typed characters; six characters in the
    // first row do find it.
    QTest::newRow("two characters search nothing")
        << QStringLiteral("ENG") << int(ActivityKind::Measurement) << QStringLiteral("bo") << QString()
        << QStringLiteral("Body weight");
}

void TestActivityLog::searchFindsCapitalisedAndKeepsToItsKind()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QFETCH(QString, notFound);
    Fixture f(language);
    const QStringList names = f.catalogue().search(ActivityKind(kind), typed);
    if (!found.isEmpty())
        QVERIFY2(names.contains(found), qPrintable(names.join(u", ")));
    if (!notFound.isEmpty())
        QVERIFY(!names.contains(notFound));
}

void TestActivityLog::ownDefinitions()
{
    Fixture f;
    ActivityCatalogue catalogue = f.catalogue();
    // An own exercise under a built-in name is listed twice and its own rate is used.
    const auto builtIn = catalogue.find(ActivityKind::Exercise, QStringLiteral("Jogging, general"));
    QVERIFY(builtIn);
    f.own(ActivityKind::Exercise, builtIn->level1, builtIn->level2, builtIn->name, 99);
    // The name now appears twice in its category, and find returns the own rate 99 ahead of the
    // built-in one.
    QCOMPARE(catalogue.names(ActivityKind::Exercise, builtIn->level1, builtIn->level2).count(builtIn->name), 2);
    QCOMPARE(catalogue.find(ActivityKind::Exercise, builtIn->name)->rate, 99.0);
    catalogue.deleteOwn(ActivityKind::Exercise, builtIn->name);
    // Deleting the own definition brings back the built-in rate rather than removing the name.
    QCOMPARE(catalogue.find(ActivityKind::Exercise, builtIn->name)->rate, builtIn->rate); // the built-in stays

    // An own exercise and an own measurement of one name: deleting one keeps the other.
    f.own(ActivityKind::Exercise, QStringLiteral("Mine"), QStringLiteral("Sub"), QStringLiteral("Plank"), 4);
    f.own(ActivityKind::Measurement, QStringLiteral("Mine"), QStringLiteral("Sub"), QStringLiteral("Plank"));
    // Deleting is by kind and name, so the measurement "Plank" goes and the exercise keeps rate 4.
    catalogue.deleteOwn(ActivityKind::Measurement, QStringLiteral("Plank"));
    QVERIFY(!catalogue.find(ActivityKind::Measurement, QStringLiteral("Plank")));
    QCOMPARE(catalogue.find(ActivityKind::Exercise, QStringLiteral("Plank"))->rate, 4.0);

    // An empty name or category is refused and stores nothing.
    QVERIFY(!catalogue.saveOwn(
        {QStringLiteral("Mine"), QStringLiteral("Sub"), QStringLiteral("  "), {}, 1, ActivityKind::Exercise}));
    QVERIFY(
        !catalogue.saveOwn({QString(), QStringLiteral("Sub"), QStringLiteral("Jog"), {}, 1, ActivityKind::Exercise}));
    QVERIFY(!catalogue.find(ActivityKind::Exercise, QStringLiteral("Jog")));
}

void TestActivityLog::dayRowsAndTheirLimits_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day");
    QTest::newRow("an ordinary day") << QByteArray() << QDate(2026, 5, 5);
    // These two Berlin days last 23 and 25 hours, so the day's limits must come from the calendar,
    // not from adding 24 hours.
    QTest::newRow("Berlin, clocks forward") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29);
    QTest::newRow("Berlin, clocks back") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25);
}

void TestActivityLog::dayRowsAndTheirLimits()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    // TZ is read before the change and put back by the scope guard even when a QCOMPARE returns
    // early.
    const QByteArray previous = qgetenv("TZ");
    if (!zone.isEmpty())
        qputenv("TZ", zone);
    const auto restore = qScopeGuard([&] { qputenv("TZ", previous); });
    Fixture f;
    // Four rows around the day: its first and last millisecond belong to it, the previous day's
    // last millisecond and the next midnight do not.
    f.measure(QDateTime(day, QTime(0, 0)), QStringLiteral("Waist"), 70);
    f.measure(QDateTime(day, QTime(23, 59, 59, 999)), QStringLiteral("Waist"), 71);
    f.measure(QDateTime(day.addDays(1), QTime(0, 0)), QStringLiteral("Waist"), 72);
    f.measure(QDateTime(day.addDays(-1), QTime(23, 59, 59, 999)), QStringLiteral("Waist"), 69);
    const auto rows = f.log().day(ActivityKind::Measurement, day);
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].value, 70.0);
    QCOMPARE(rows[1].value, 71.0);
    QVERIFY(f.log().day(ActivityKind::Exercise, day).empty());
}

void TestActivityLog::deleteAndReplaceExactlyTheStoredRow()
{
    Fixture f;
    const QDate day(2026, 4, 1);
    // Two equal readings 20 seconds apart; removing the second must leave the first.
    f.measure(at(2026, 4, 1, 8, 15, 20), QStringLiteral("Body weight"), 70.25);
    f.measure(at(2026, 4, 1, 8, 15, 40), QStringLiteral("Body weight"), 70.25);
    auto rows = f.log().day(ActivityKind::Measurement, day);
    QVERIFY(f.log().remove(rows[1]));
    QVERIFY(!f.log().remove(rows[1])); // already gone
    rows = f.log().day(ActivityKind::Measurement, day);
    QCOMPARE(rows.size(), size_t(1));

    f.exercise(at(2026, 4, 1, 18, 30, 45), QStringLiteral("Rowing"), 10.25, 3);
    const LogEntry stored = f.log().day(ActivityKind::Exercise, day).at(0);
    LogEntry edited = stored;
    edited.repeats = 4;
    // The replacement moment drops the 45 seconds; value, load and duration of the stored row come
    // through unchanged, and only repeats goes from 3 to 4.
    f.log().replace(stored, at(2026, 4, 1, 18, 30), edited);
    const auto after = f.log().day(ActivityKind::Exercise, day);
    QCOMPARE(after.size(), size_t(1));
    QCOMPARE(after[0].value, 10.25);
    QCOMPARE(after[0].repeats, 4.0);
    QCOMPARE(after[0].load, QStringLiteral("5"));
    QCOMPARE(after[0].duration, QStringLiteral("30"));
    QCOMPARE(after[0].moment, QStringLiteral("2026-04-01 18:30:00.000"));
}

void TestActivityLog::otherProfileKeepsItsRow()
{
    Fixture f;
    // Both profiles log identical rows at the same moment; removing the test profile's row must
    // not touch the second profile's.
    f.measure(at(2026, 4, 2, 9, 0), QStringLiteral("Waist"), 80, QStringLiteral("Anna"));
    f.measure(at(2026, 4, 2, 9, 0), QStringLiteral("Waist"), 80, QStringLiteral("Boris"));
    const auto anna = f.log(QStringLiteral("Anna")).day(ActivityKind::Measurement, QDate(2026, 4, 2));
    QVERIFY(f.log(QStringLiteral("Anna")).remove(anna.at(0)));
    QVERIFY(f.log(QStringLiteral("Anna")).day(ActivityKind::Measurement, QDate(2026, 4, 2)).empty());
    QCOMPARE(f.log(QStringLiteral("Boris")).day(ActivityKind::Measurement, QDate(2026, 4, 2)).size(), size_t(1));
}

void TestActivityLog::lastValueAndLoggedNames()
{
    Fixture f;
    QVERIFY(!f.log().lastValue(QStringLiteral("Waist")));
    f.measure(at(2026, 4, 3, 9, 0), QStringLiteral("Waist"), 81);
    // 83 is inserted after 81 but dated two days earlier, so the latest moment, not insertion
    // order, decides lastValue: 81.
    f.measure(at(2026, 4, 1, 9, 0), QStringLiteral("Waist"), 83);
    f.measure(at(2026, 4, 2, 9, 0), QStringLiteral("Pulse"), 60);
    f.exercise(at(2026, 4, 2, 9, 0), QStringLiteral("Rowing"), 10, 0);
    f.measure(at(2026, 4, 5, 9, 0), QStringLiteral("Chest"), 99, QStringLiteral("Boris"));
    QCOMPARE(f.log().lastValue(QStringLiteral("Waist")), std::optional<double>(81));
    // Names come back sorted (Pulse before Waist though inserted after), each once, only of the
    // given kind, and without the other profile's Chest.
    QCOMPARE(f.log().loggedNames(ActivityKind::Measurement),
        (QStringList {QStringLiteral("Pulse"), QStringLiteral("Waist")}));
    QCOMPARE(f.log().loggedNames(ActivityKind::Exercise), QStringList {QStringLiteral("Rowing")});

    f.log().recordBodyMass(at(2026, 4, 6, 7, 0), 70.5, QStringLiteral("Body weight"), QStringLiteral("kg"));
    const auto rows = f.log().day(ActivityKind::Measurement, QDate(2026, 4, 6));
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].value, 70.5);
    QCOMPARE(rows[0].unit, QStringLiteral("kg"));
}

void TestActivityLog::daySeries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<std::vector<double>>("expected");
    // Measurement days without a row carry the last value forward, days before any row stay 0; 3
    // January has 85 at 07:00 and 80 at 20:00, so 80; 8 January's 99 falls outside.
    QTest::newRow("measurements carried forward") << int(ActivityKind::Measurement) << QDate(2026, 1, 1)
                                                  << QDate(2026, 1, 7) << values({0, 0, 80, 80, 80, 78, 77});
    QTest::newRow("reversed period") << int(ActivityKind::Measurement) << QDate(2026, 1, 7) << QDate(2026, 1, 1)
                                     << values({0, 0, 80, 80, 80, 78, 77});
    // 2 January: 10 × 3 repeats = 30, plus the 5 logged with 0 repeats and counted as 5, gives 35;
    // the other days are 0.
    QTest::newRow("exercise results times repeats")
        << int(ActivityKind::Exercise) << QDate(2026, 1, 1) << QDate(2026, 1, 3) << values({0, 35, 0});
}

void TestActivityLog::daySeries()
{
    QFETCH(int, kind);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(std::vector<double>, expected);
    Fixture f;
    // The day's latest measurement is its value, whatever order the rows went in.
    f.measure(at(2026, 1, 3, 20, 0), QStringLiteral("Item"), 80);
    f.measure(at(2026, 1, 3, 7, 0), QStringLiteral("Item"), 85);
    f.measure(at(2026, 1, 6, 7, 0), QStringLiteral("Item"), 78);
    // The last day's last millisecond is in the period, the next midnight is not.
    f.measure(at(2026, 1, 7, 23, 59, 59, 999), QStringLiteral("Item"), 77);
    f.measure(at(2026, 1, 8, 0, 0), QStringLiteral("Item"), 99);
    const QString name = kind == int(ActivityKind::Exercise) ? QStringLiteral("Rowing") : QStringLiteral("Item");
    f.exercise(at(2026, 1, 2, 9, 0), QStringLiteral("Rowing"), 10, 3);
    f.exercise(at(2026, 1, 2, 19, 0), QStringLiteral("Rowing"), 5, 0);
    const DaySeries series = vantelo::daySeries(f.db, kProfile, ActivityKind(kind), name, first, last);
    QCOMPARE(series.first, std::min(first, last));
    QCOMPARE(series.values, expected);
    QCOMPARE(series.unit, kind == int(ActivityKind::Exercise) ? QStringLiteral("times") : QStringLiteral("kg"));
}

void TestActivityLog::daySeriesByCalendarDateAcrossClockChanges()
{
    const QByteArray previous = qgetenv("TZ");
    // Rows are placed late on the evening after each Berlin clock change in 2026.
    qputenv("TZ", "Europe/Berlin");
    const auto restore = qScopeGuard([&] { qputenv("TZ", previous); });
    Fixture f;
    // Late-evening rows after each clock change stay on their own day.
    f.measure(at(2026, 3, 30, 23, 30), QStringLiteral("Item"), 1);
    f.measure(at(2026, 10, 26, 23, 30), QStringLiteral("Item"), 2);
    const DaySeries series = vantelo::daySeries(
        f.db, kProfile, ActivityKind::Exercise, QStringLiteral("Item"), QDate(2026, 3, 1), QDate(2026, 10, 31));
    // Index 29 is 30 March counted from 1 March; 26 October is index 239.
    QCOMPARE(series.values[size_t(QDate(2026, 3, 1).daysTo(QDate(2026, 3, 30)))], 1.0);
    QCOMPARE(series.values[size_t(QDate(2026, 3, 1).daysTo(QDate(2026, 10, 26)))], 2.0);
}

void TestActivityLog::energy()
{
    // The expected values follow rate × mass × minutes / 60: 6 × 70 × 30 / 60 = 210, and 6 × 70 ×
    // 1 / 60 = 7.
    QCOMPARE(energyForDuration(6, 70, 30), 210);
    QCOMPARE(energyForDuration(6, 70, 1), 7);
    // An edited duration scales the energy by new over old minutes: 210 × 45 / 30 = 315; an old
    // duration of 0 gives 0 instead of dividing by it.
    QCOMPARE(energyForEditedDuration(210, 30, 45), 315);
    QCOMPARE(energyForEditedDuration(0, 30, 45), 0); // a row with energy 0 keeps none
    QCOMPARE(energyForEditedDuration(210, 0, 45), 0);
}

void TestActivityLog::energyShare_data()
{
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("norm");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("label");
    // 315 / 2446.85 is about 12.87 %, expected as 12 for both bar and label, so the share is cut,
    // not rounded.
    QTest::newRow("a share") << 315.0 << 2446.85 << 12 << QStringLiteral("12%");
    // 3700 / 2446.85 is about 151 %: the label shows it, the bar stops at 100.
    QTest::newRow("over the norm") << 3700.0 << 2446.85 << 100 << QStringLiteral("151%");
    // With no norm the dash in the table is not compared; the test expects text 31 in English
    // instead.
    QTest::newRow("no norm") << 315.0 << 0.0 << 0 << QStringLiteral("—");
}

void TestActivityLog::energyShare()
{
    QFETCH(double, energy);
    QFETCH(double, norm);
    QFETCH(int, bar);
    QFETCH(QString, label);
    Fixture f;
    const Texts texts(f.db.texts(), QStringLiteral("ENG"));
    const EnergyShare share = vantelo::energyShare(energy, norm, texts);
    QCOMPARE(share.bar, bar);
    QCOMPARE(share.label, norm == 0 ? texts.TextByNumber(31) : label);
}

void TestActivityLog::biorhythms_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<qint64>("days");
    const QDate today(2026, 12, 12);
    // days is the distance from birth to today, a positive number even for a birth date 1000 days
    // ahead.
    QTest::newRow("born today") << today << qint64(0);
    // Five days old: index 0 stands for k = 5 + 0 − 10 = −5, a negative day count.
    QTest::newRow("five days old: negative k") << today.addDays(-5) << qint64(5);
    QTest::newRow("1000 days") << today.addDays(-1000) << qint64(1000);
    QTest::newRow("born in the future") << today.addDays(1000) << qint64(1000);
}

void TestActivityLog::biorhythms()
{
    QFETCH(QDate, birth);
    QFETCH(qint64, days);
    const QDateTime now(QDate(2026, 12, 12), QTime(21, 45));
    const Biorhythms rhythms = computeBiorhythms(birth, now);
    QCOMPARE(rhythms.days, days);
    QCOMPARE(rhythms.moments[0], now.addDays(-10));
    QCOMPARE(rhythms.moments[Biorhythms::kToday], now);
    // Period lengths of the three curves; each point is expected to be 100 × sin(2πk / period).
    const double periods[3] = {23.688437, 28.426125, 33.163812};
    for (int curve = 0; curve < 3; ++curve) {
        for (int i : {0, Biorhythms::kToday, 20}) {
            // Point i stands for day days + i − 10, so with days 1000, point 20 has k = 1010.
            const double k = double(days + i - 10);
            const double expected = std::sin(2 * M_PI * k / periods[curve]) * 100;
            QVERIFY2(std::abs(rhythms.curves[size_t(curve)].values[size_t(i)] - expected) < 1e-9,
                qPrintable(QStringLiteral("curve %1 point %2").arg(curve).arg(i)));
        }
    }
    if (days == 0) {
        for (const auto &curve : rhythms.curves)
            QCOMPARE(curve.values[Biorhythms::kToday], 0.0);
    }
}

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_activitylog.moc"
