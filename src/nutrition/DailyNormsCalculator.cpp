#include "nutrition/DailyNormsCalculator.h"

#include <initializer_list>

namespace vantelo {

namespace {

constexpr qint64 kMillisecondsPerYear = 31'557'600'000; // 86 400 000 × 365.25

// A norm that changes with age: each band starts at an age and lasts until
// the next one starts.
struct AgeBand
{
    int fromAge;
    double value;
};
struct AgeNorm
{
    int index;
    std::initializer_list<AgeBand> bands;
};

double byAge(const AgeNorm &norm, int age)
{
    double value = 0;
    for (const AgeBand &band : norm.bands) {
        if (age >= band.fromAge)
            value = band.value;
    }
    return value;
}

// Vitamins, minerals and other fixed norms, for either sex; adult from 18.
const AgeNorm kFixedNorms[] = {
    {8, {{0, 0}, {18, 7}}},       {10, {{0, 300}}},                {12, {{0, 0}}},
    {13, {{0, 0}, {3, 20}}},      {15, {{0, 90}}},                 {16, {{0, 1.5}}},
    {17, {{0, 1.8}}},             {18, {{0, 2}}},                  {19, {{0, 20}}},
    {20, {{0, 3}}},               {21, {{0, 400}}},                {22, {{0, 5}}},
    {23, {{0, 50}}},              {24, {{0, 1000}, {18, 900}}},    {25, {{0, 0}, {18, 5}}},
    {26, {{0, 15}}},              {27, {{0, 10}, {61, 15}}},       {28, {{0, 75}, {18, 120}}},
    {29, {{0, 1200}, {18, 1000}}}, {30, {{0, 1200}, {18, 800}}},   {31, {{0, 400}}},
    {32, {{0, 2500}}},            {33, {{0, 1300}}},               {34, {{0, 2300}}},
    {35, {{0, 18}}},              {36, {{0, 12}}},                 {37, {{0, 150}}},
    {38, {{0, 1000}}},            {39, {{0, 0}, {18, 1}}},         {40, {{0, 50}, {18, 55}}},
    {41, {{0, 35}, {18, 50}}},    {42, {{0, 0}, {18, 70}}},        {43, {{0, 4000}}},
};

// Other biologically active substances, for everybody; adult from 19.
const AgeNorm kOtherSubstances[] = {
    {44, {{0, 0}, {4, 100}, {7, 500}}}, {45, {{0, 0}, {4, 90}, {7, 300}}}, {46, {{0, 0}, {19, 30}}},
    {47, {{0, 0}, {19, 30}}},           {48, {{0, 0}, {19, 200}}},         {49, {{0, 0}, {19, 300}}},
    {50, {{0, 0}, {19, 100}}},          {51, {{0, 0}, {4, 200}, {7, 500}}}, {52, {{0, 0}, {19, 10}}},
    {53, {{0, 0}, {19, 30}}},           {54, {{0, 0}, {19, 50}}},          {55, {{0, 0}, {7, 250}}},
    {56, {{0, 0}, {19, 50}}},           {57, {{0, 0}, {19, 300}}},         {58, {{0, 0}, {19, 700}}},
};

// What pregnancy and breast-feeding add to a woman's norms.
struct WomensAddition
{
    int index;
    double pregnancy;
    double breastFeeding;
};
const WomensAddition kWomensAdditions[] = {
    {15, 10, 30}, {16, 0.2, 0.3}, {17, 0.2, 0.3}, {18, 0.3, 0.5}, {19, 2, 3},     {20, 0.5, 0.5}, {21, 200, 100},
    {22, 1, 2},   {24, 100, 400}, {26, 2, 4},     {27, 2.5, 2.5}, {29, 300, 400}, {30, 200, 200}, {31, 50, 50},
    {35, 15, 0},  {36, 3, 3},     {37, 70, 140},  {38, 100, 400}, {39, 0.2, 0.8}, {40, 10, 10},
};

bool hasSex(const BodyProfile &body)
{
    return body.sex == BodyProfile::kMale || body.sex == BodyProfile::kFemale;
}

// Basal metabolic rate by age band; nothing where the band needs a sex that
// is not chosen, or at 255 years.
std::optional<double> basalMetabolicRate(const BodyProfile &body)
{
    const double w = body.mass;
    const double h = body.height;
    const int age = body.age;
    if (age == 0)
        return 60 * w;
    if (age <= 3)
        return 52 * w;
    if (age <= 7)
        return 48 * w;
    if (age <= 9)
        return 25 * w;
    if (!hasSex(body) || age >= 255)
        return std::nullopt;
    const bool male = body.sex == BodyProfile::kMale;
    if (age <= 18)
        return male ? 16.6 * w + 77 * h / 100 + 572 : 7.4 * w + 482 * h / 100 + 217;
    if (age <= 30)
        return male ? 15.4 * w - 27 * h / 100 + 717 : 13.3 * w + 334 * h / 100 + 35;
    if (age <= 60)
        return male ? 11.3 * w + 16 * h / 100 + 901 : 8.7 * w - 25 * h / 100 + 865;
    return male ? 8.8 * w + 1128 * h / 100 - 1071 : 9.2 * w + 637 * h / 100 - 302;
}

void energyDerivedNorms(DailyNorms &n, double energy, int age)
{
    const double protein = 0.12 * energy / 4;
    n[0] = protein;
    n[1] = (age < 18 ? 0.6 : 0.5) * protein;
    n[2] = (age < 18 ? 0.4 : 0.5) * protein;
    n[3] = 0.30 * energy / 8;
    n[4] = 0.10 * energy / 8;
    n[5] = 0.10 * energy / 8;
    const bool teenager = age >= 14 && age <= 17;
    n[6] = (teenager ? 0.09 : 0.08) * energy / 8;
    n[7] = (teenager ? 0.01 : 0.02) * energy / 8;
    n[9] = 0.10 * energy / 8;
    n[11] = 0.58 * energy / 4;
    n[14] = 0.10 * energy / 4;
}

} // namespace

quint8 ageInYears(const QDateTime &now, QDate birthDate)
{
    const qint64 difference = std::abs(QDateTime(birthDate, QTime(0, 0)).msecsTo(now));
    return quint8(difference / kMillisecondsPerYear);
}

double activityCoefficientValue(const QString &text)
{
    QString number = text.trimmed();
    number.replace(u',', u'.');
    return number.toDouble();
}

void ComputeDailyNorms(BodyProfile &body, const QDateTime &now, const DailyNorms &manualNorms, NormState &state)
{
    DailyNorms &n = state.norms;
    body.age = ageInYears(now, body.birthDate);
    const int age = body.age;

    n[60] = 30 * body.mass;
    if (const auto bmr = basalMetabolicRate(body))
        state.basalMetabolicRate = *bmr;
    double energy = activityCoefficientValue(body.activityCoefficient) * state.basalMetabolicRate;
    if (body.farNorth)
        energy *= 1.15;
    if (body.pregnancy)
        energy *= 1.15;
    if (body.breastFeeding)
        energy *= 1.25;
    n[59] = energy;

    if (hasSex(body)) {
        energyDerivedNorms(n, energy, age);
        for (const AgeNorm &norm : kFixedNorms)
            n[size_t(norm.index)] = byAge(norm, age);
    }
    if (body.sex == BodyProfile::kFemale) {
        for (const WomensAddition &addition : kWomensAdditions) {
            if (body.pregnancy)
                n[size_t(addition.index)] += addition.pregnancy;
            if (body.breastFeeding)
                n[size_t(addition.index)] += addition.breastFeeding;
        }
    }
    for (const AgeNorm &norm : kOtherSubstances)
        n[size_t(norm.index)] = byAge(norm, age);
    n[kBreadUnits] = body.XEneed;

    if (body.manual)
        n = manualNorms;
}

} // namespace vantelo
