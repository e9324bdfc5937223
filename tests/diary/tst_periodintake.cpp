#include "DiaryGenerator.h"
#include "Fixtures.h"
#include "TempAppFolder.h"
#include "diary/DayTotals.h"
#include "diary/FoodDiary.h"
#include "diary/PeriodIntake.h"
#include "nutrition/NutrientParameters.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

const QString kProfile = QStringLiteral("Anna");
const QDate kDay(2026, 3, 10);

struct Fixture {
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};

    Fixture()
    {
        db.OpenDatabases(QStringLiteral("ENG"));
        // A catalogue product of 100 g carbohydrate and 20 g protein per 100 g,
        // a dish named like it (the dish wins), and a second dish of one name.
        store::Connection catalogue;
        app.openForWriting(catalogue, QStringLiteral("Dezororuvprogeng.sqlite3"));
        test::addProduct(catalogue, QStringLiteral("maintabl"), QStringLiteral("Sugar cube"),
            {{"Carbohydrate", 100}, {"Protein", 20}});
        test::addProduct(catalogue, QStringLiteral("maintabl"), QStringLiteral("Shadowed"), {{"Protein", 50}});
        test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Shadowed"), {{"Protein", 10}});
        test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Twin dish"), {{"Protein", 30}});
        test::addProduct(db.personal(), QStringLiteral("Dish"), QStringLiteral("Twin dish"), {{"Protein", 90}});
    }
    void eat(const QDateTime &moment, const QString &product, double grams, const QString &profile = kProfile)
    {
        FoodDiary(db, profile).insertEntry(moment, product, grams);
    }
};

std::vector<double> values(std::initializer_list<double> list)
{
    return list;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<double>)

class TestPeriodIntake : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void dailyIntake_data();
    void dailyIntake();
    void calendarDaysAcrossAClockChange();
    void everyDayEqualsTheDayTotals();
    void aLongerPeriodReadsTheDaysBeyond();
    void followsEveryChange_data();
    void followsEveryChange();
};

void TestPeriodIntake::dailyIntake_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<double>("XEvalue");
    QTest::addColumn<std::vector<double>>("expected");
    // Eaten (see dailyIntake): day 0 at 00:00 sugar 25 + 50 g, shadowed 100 g,
    // twin dish 100 g, an unknown 500 g, another profile's sugar; day 1 nothing;
    // day 2 at 23:59:59.999 sugar 10 g; day 3 at 00:00 sugar 1000 g.
    QTest::newRow("protein: dish over product, first twin, unknown adds nothing")
        << kProtein << kDay << kDay.addDays(2) << 12.5 << values({15 + 10 + 30, 0, 2});
    QTest::newRow("one day") << kProtein << kDay << kDay << 12.5 << values({55});
    QTest::newRow("bread units") << kBreadUnits << kDay << kDay.addDays(2) << 12.5 << values({6, 0, 0.8});
    QTest::newRow("bread units without grams per unit")
        << kBreadUnits << kDay << kDay.addDays(2) << 0.0 << values({0, 0, 0});
    QTest::newRow("last day before the first") << kProtein << kDay.addDays(2) << kDay << 12.5 << values({55, 0, 2});
}

void TestPeriodIntake::dailyIntake()
{
    QFETCH(int, parameter);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(double, XEvalue);
    QFETCH(std::vector<double>, expected);
    Fixture f;
    f.eat(QDateTime(kDay, QTime(0, 0)), QStringLiteral("Sugar cube"), 25);
    f.eat(QDateTime(kDay, QTime(12, 0)), QStringLiteral("Sugar cube"), 50);
    f.eat(QDateTime(kDay, QTime(12, 0)), QStringLiteral("Shadowed"), 100);
    f.eat(QDateTime(kDay, QTime(13, 0)), QStringLiteral("Twin dish"), 100);
    f.eat(QDateTime(kDay, QTime(14, 0)), QStringLiteral("Nobody knows"), 500);
    f.eat(QDateTime(kDay, QTime(14, 0)), QStringLiteral("Sugar cube"), 400, QStringLiteral("Boris"));
    f.eat(QDateTime(kDay.addDays(2), QTime(23, 59, 59, 999)), QStringLiteral("Sugar cube"), 10);
    f.eat(QDateTime(kDay.addDays(3), QTime(0, 0)), QStringLiteral("Sugar cube"), 1000);
    const DaySeries series = PeriodIntake(f.db).intakeByDay(kProfile, parameter, first, last, XEvalue);
    QCOMPARE(series.first, std::min(first, last));
    QCOMPARE(series.values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(qFuzzyCompare(1 + series.values[i], 1 + expected[i]),
            qPrintable(QStringLiteral("day %1: %2").arg(i).arg(series.values[i])));
}

void TestPeriodIntake::calendarDaysAcrossAClockChange()
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    const auto restore = qScopeGuard([&] { qputenv("TZ", previous); });
    Fixture f;
    f.eat(QDateTime(QDate(2026, 3, 30), QTime(23, 30)), QStringLiteral("Sugar cube"), 100);
    const DaySeries series
        = PeriodIntake(f.db).intakeByDay(kProfile, kCarbohydrate, QDate(2026, 3, 28), QDate(2026, 3, 31), 12.5);
    QCOMPARE(series.values, values({0, 0, 100, 0}));
}

// Over a generated year, each day of the chart equals the day's totals.
void TestPeriodIntake::everyDayEqualsTheDayTotals()
{
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    bench::DiaryShape shape;
    shape.years = 1;
    shape.dishes = 20;
    bench::generateDiary(db, shape);
    const QDate last = shape.lastDay;
    const QDate first = last.addYears(-1).addDays(1);
    for (int parameter : {kProtein, kEnergy, 30, kBreadUnits}) {
        const DaySeries series = PeriodIntake(db).intakeByDay(shape.mainProfile, parameter, first, last, 12.5);
        for (QDate day = first; day <= last; day = day.addDays(7)) {
            const double expected = DayTotals(db, shape.mainProfile, day, 12.5).total(parameter);
            const double actual = series.values[size_t(first.daysTo(day))];
            QVERIFY2(std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected)),
                qPrintable(QStringLiteral("parameter %1 on %2: %3 against %4")
                               .arg(parameter)
                               .arg(day.toString(Qt::ISODate))
                               .arg(actual)
                               .arg(expected)));
        }
    }
}

void TestPeriodIntake::aLongerPeriodReadsTheDaysBeyond()
{
    Fixture f;
    f.eat(QDateTime(kDay, QTime(8, 0)), QStringLiteral("Sugar cube"), 100);
    f.eat(QDateTime(kDay.addDays(3), QTime(8, 0)), QStringLiteral("Sugar cube"), 50);
    PeriodIntake intake(f.db);
    QCOMPARE(intake.intakeByDay(kProfile, kProtein, kDay, kDay, 12.5).values, values({20}));
    QCOMPARE(intake.intakeByDay(kProfile, kProtein, kDay.addDays(-1), kDay.addDays(3), 12.5).values,
        values({0, 20, 0, 0, 10}));
    QCOMPARE(intake.intakeByDay(kProfile, kProtein, kDay.addDays(3), kDay.addDays(4), 12.5).values, values({10, 0}));
}

// One PeriodIntake keeps what it read across charts; every way the diary or
// the catalogue changes shows in the next chart.
void TestPeriodIntake::followsEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("expected");
    QTest::newRow("entry written by the program") << "own entry" << 20.0 + 20;
    QTest::newRow("entry written by another program") << "other entry" << 20.0 + 20;
    QTest::newRow("dish of the name added") << "dish" << 20.0 + 10;
    QTest::newRow("catalogue changed by another program") << "catalogue" << 20.0 * 2;
    QTest::newRow("personal file reopened after another program wrote") << "reopened" << 20.0 + 20;
    QTest::newRow("another profile") << "profile" << 0.0;
}

void TestPeriodIntake::followsEveryChange()
{
    QFETCH(QString, change);
    QFETCH(double, expected);
    Fixture f;
    f.eat(QDateTime(kDay, QTime(8, 0)), QStringLiteral("Sugar cube"), 100);
    PeriodIntake intake(f.db);
    QCOMPARE(intake.intakeByDay(kProfile, kProtein, kDay, kDay, 12.5).values, values({20}));
    QCOMPARE(intake.intakeByDay(kProfile, kCarbohydrate, kDay, kDay, 12.5).values, values({100}));

    const auto writeElsewhere = [&](const QString &file, const QString &sql) {
        store::Connection other;
        f.app.openForWriting(other, file);
        other.executeScript(sql);
    };
    const QString personalFile = QStringLiteral("Dezororuvpers.sqlite3");
    const QString otherEntry = QStringLiteral("INSERT INTO Foodprofile (Datetimenow, Productname, Mass, profile) "
                                              "VALUES ('2026-03-10 09:00:00.000', 'Sugar cube', 100, 'Anna')");
    QString profile = kProfile;
    if (change == u"own entry") {
        f.eat(QDateTime(kDay, QTime(9, 0)), QStringLiteral("Sugar cube"), 100);
    } else if (change == u"other entry") {
        writeElsewhere(personalFile, otherEntry);
    } else if (change == u"dish") {
        f.eat(QDateTime(kDay, QTime(9, 0)), QStringLiteral("Cake"), 100);
        test::addProduct(f.db.personal(), QStringLiteral("Dish"), QStringLiteral("Cake"), {{"Protein", 10}});
    } else if (change == u"catalogue") {
        writeElsewhere(QStringLiteral("Dezororuvprogeng.sqlite3"),
            QStringLiteral("UPDATE maintabl SET Protein = 40 WHERE Name3category = 'Sugar cube'"));
    } else if (change == u"reopened") {
        f.db.ClosePersonalDatabases();
        writeElsewhere(personalFile, otherEntry);
        f.db.OpenDatabases(QStringLiteral("ENG"));
    } else {
        profile = QStringLiteral("Boris");
    }
    QCOMPARE(intake.intakeByDay(profile, kProtein, kDay, kDay, 12.5).values, values({expected}));
}

QTEST_GUILESS_MAIN(TestPeriodIntake)
#include "tst_periodintake.moc"
