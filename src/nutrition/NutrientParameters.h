#pragma once

#include <QString>

#include <array>

namespace vantelo {

class Texts;

// The 62 nutrition parameters: 0 to 60 have a column in maintabl and Dish,
// 61 (bread units, "XE") is derived from carbohydrate.
inline constexpr int kLastParameter = 61;
inline constexpr int kParameterCount = kLastParameter + 1;
inline constexpr int kBreadUnits = 61;
// Parameters the views single out.
inline constexpr int kProtein = 0;
inline constexpr int kFat = 3;
inline constexpr int kCarbohydrate = 11;
inline constexpr int kEnergy = 59;

using DailyNorms = std::array<double, kParameterCount>;

enum UnitCode : int { Gram = 1, Milligram = 3, Microgram = 6, BreadUnit = 97, WaterUnit = 98, Kilocalorie = 99 };

// The parameter's column in maintabl and Dish ("XE" for bread units) and unit.
QString parameterColumn(int index);
UnitCode parameterUnit(int index);
// The parameter's interface name and description.
inline int nameTextNumber(int index)
{
    return 400 + index;
}
inline int descriptionTextNumber(int index)
{
    return 800 + index;
}
// Unit texts for a unit code: with norms, and next to values per 100 g.
QString normUnitText(int unitCode, const Texts &texts);
QString compositionUnitText(int unitCode, const Texts &texts);

// One parameter as shown to the user.
struct TParam {
    QString Razmernosstr; // norm unit text
    double Razmernostreal = 0; // unit code
    QString Nazvanie; // interface name
    double Value = 0; // consumed on the diary day
    double ValueMin = 0;
    double ValueMax = 0; // daily norm
    QString ValuePercentString; // "57 %", or text 31 without a norm
    int Progress = 0;
    QString NazvanieBase; // column name
    QString description;
};

// The day's consumption of every parameter, for the fill below.
class DayConsumption {
public:
    virtual ~DayConsumption() = default;
    virtual double total(int parameter) const = 0;
};

// Fills a record for a parameter index; with `consumption`, its Value is
// the day's total, otherwise it keeps what the record holds.
void FillNutrientParam(
    int index, const DayConsumption *consumption, TParam &record, const DailyNorms &norms, const Texts &texts);

} // namespace vantelo
