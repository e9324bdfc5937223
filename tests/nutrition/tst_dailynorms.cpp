#include "nutrition/DailyNormsCalculator.h"

#include <QtTest>

#include <cmath>

using namespace vantelo;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0));

// A birth date that makes the age come out as `years`, half a year past the
// birthday so that leap days cannot tip it.
QDate bornYearsAgo(int years)
{
    return kNow.date().addDays(-qint64(std::llround((years + 0.5) * 365.25)));
}

struct Person {
    QString sex = BodyProfile::kMale;
    int age = 30;
    double mass = 70;
    double height = 175;
    bool pregnancy = false;
    bool breastFeeding = false;
    bool farNorth = false;
    bool manual = false;
};

using Expected = QMap<int, double>; // parameter index → norm; -1 is the basal metabolic rate

NormState compute(const Person &person, BodyProfile *bodyOut = nullptr, NormState start = {})
{
    BodyProfile body;
    body.sex = person.sex;
    body.mass = person.mass;
    body.height = person.height;
    body.birthDate = bornYearsAgo(person.age);
    body.pregnancy = person.pregnancy;
    body.breastFeeding = person.breastFeeding;
    body.farNorth = person.farNorth;
    body.manual = person.manual;
    DailyNorms manual;
    manual.fill(1.0);
    ComputeDailyNorms(body, kNow, manual, start);
    if (bodyOut)
        *bodyOut = body;
    return start;
}

} // namespace

Q_DECLARE_METATYPE(Person)

class TestDailyNorms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void norms_data();
    void norms();
    void thresholds_data();
    void thresholds();
    void ageWrapsInEightBits();
    void noSexKeepsEarlierValues();
    void activityCoefficientText();
};

void TestDailyNorms::norms_data()
{
    QTest::addColumn<Person>("person");
    QTest::addColumn<Expected>("expected");

    const Expected adultMicronutrients {{15, 90}, {21, 400}, {29, 1000}, {35, 18}, {24, 900}, {38, 1000}, {46, 30}};
    Expected man = adultMicronutrients;
    man.insert({{-1, 1747.75}, {59, 2446.85}, {0, 73.41}, {3, 91.76}, {11, 354.79}, {60, 2100}, {1, 36.70}, {61, 20}});
    QTest::newRow("man of 30") << Person {} << man;

    Expected woman = adultMicronutrients;
    woman.insert({{-1, 1550.5}, {59, 2170.7}, {0, 65.12}, {60, 2100}});
    QTest::newRow("woman of 30") << Person {BodyProfile::kFemale} << woman;

    Person mother {BodyProfile::kFemale};
    mother.pregnancy = mother.breastFeeding = true;
    QTest::newRow("pregnant and breast-feeding")
        << mother << Expected {{59, 2170.7 * 1.15 * 1.25}, {21, 700}, {35, 33}, {15, 130}, {29, 1700}, {61, 20}};

    Person north;
    north.farNorth = true;
    QTest::newRow("man in the far north") << north << Expected {{59, 2446.85 * 1.15}, {15, 90}, {35, 18}};

    Person pregnantMan; // the flags act on energy only; the additions are for women
    pregnantMan.pregnancy = true;
    QTest::newRow("pregnancy box of a man") << pregnantMan << Expected {{59, 2446.85 * 1.15}, {21, 400}, {35, 18}};

    Person manual;
    manual.manual = true;
    QTest::newRow("manual, never edited") << manual << Expected {{0, 1}, {59, 1}, {60, 1}, {61, 1}, {12, 1}};

    QTest::newRow("polysaccharides have no norm") << Person {} << Expected {{12, 0}, {10, 300}, {57, 300}};
    QTest::newRow("child of 2") << Person {BodyProfile::kMale, 2, 12, 85} << Expected {{-1, 624}, {13, 0}, {44, 0}};
}

void TestDailyNorms::norms()
{
    QFETCH(Person, person);
    QFETCH(Expected, expected);
    const NormState state = compute(person);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const double actual = it.key() < 0 ? state.basalMetabolicRate : state.norms[size_t(it.key())];
        QVERIFY2(std::fabs(actual - it.value()) < 0.006,
            qPrintable(QStringLiteral("index %1: %2, expected %3").arg(it.key()).arg(actual).arg(it.value())));
    }
}

void TestDailyNorms::thresholds_data()
{
    QTest::addColumn<int>("younger");
    QTest::addColumn<Expected>("before");
    QTest::addColumn<Expected>("after");
    // Omega-6 and omega-3 as shares of the energy norm are checked through
    // their ratio to fat (0.30 E / 8): 0.08/0.30 and 0.09/0.30.
    QTest::newRow("13 → 14") << 13 << Expected {{29, 1200}, {6, 0.08}, {7, 0.02}}
                             << Expected {{29, 1200}, {6, 0.09}, {7, 0.01}};
    QTest::newRow("17 → 18") << 17 << Expected {{29, 1200}, {6, 0.09}, {25, 0}, {46, 0}}
                             << Expected {{29, 1000}, {6, 0.08}, {25, 5}, {46, 0}};
    QTest::newRow("18 → 19") << 18 << Expected {{29, 1000}, {46, 0}, {57, 0}}
                             << Expected {{29, 1000}, {46, 30}, {57, 300}};
    QTest::newRow("60 → 61") << 60 << Expected {{27, 10}} << Expected {{27, 15}};
}

void TestDailyNorms::thresholds()
{
    QFETCH(int, younger);
    QFETCH(Expected, before);
    QFETCH(Expected, after);
    for (const auto &[age, expected] : {std::pair {younger, before}, std::pair {younger + 1, after}}) {
        Person person;
        person.age = age;
        const NormState state = compute(person);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            double actual = state.norms[size_t(it.key())];
            if (it.key() == 6 || it.key() == 7) // as a share of energy
                actual = actual * 8 / state.norms[59];
            QVERIFY2(std::fabs(actual - it.value()) < 1e-9,
                qPrintable(QStringLiteral("age %1, index %2: %3").arg(age).arg(it.key()).arg(actual)));
        }
    }
}

void TestDailyNorms::ageWrapsInEightBits()
{
    Person old;
    old.age = 256;
    BodyProfile body;
    const NormState state = compute(old, &body);
    QCOMPARE(int(body.age), 0);
    QCOMPARE(state.basalMetabolicRate, 60 * 70.0);
    QCOMPARE(int(ageInYears(kNow, bornYearsAgo(255))), 255);
}

void TestDailyNorms::noSexKeepsEarlierValues()
{
    NormState start;
    start.basalMetabolicRate = 1000;
    start.norms[0] = 42;
    start.norms[15] = 77;
    Person nobody;
    nobody.sex.clear();
    const NormState state = compute(nobody, nullptr, start);
    QCOMPARE(state.basalMetabolicRate, 1000.0);
    QCOMPARE(state.norms[59], 1400.0); // coefficient × the earlier rate
    QCOMPARE(state.norms[0], 42.0);
    QCOMPARE(state.norms[15], 77.0);
    QCOMPARE(state.norms[46], 30.0); // the other substances need no sex
    QCOMPARE(state.norms[60], 2100.0);
}

void TestDailyNorms::activityCoefficientText()
{
    QCOMPARE(activityCoefficientValue(QStringLiteral("1,4")), 1.4);
    QCOMPARE(activityCoefficientValue(QStringLiteral("2,5")), 2.5);
    QCOMPARE(activityCoefficientValue(QStringLiteral("1.9")), 1.9);
}

QTEST_GUILESS_MAIN(TestDailyNorms)
#include "tst_dailynorms.moc"
