#include "nutrition/NutrientParameters.h"

#include "base/texts/Texts.h"
#include "store/NutrientColumns.h"

#include <cmath>

namespace vantelo {

namespace {

constexpr int kNoNormText = 31;

// The unit of each parameter, by index; the column names are the store's.
constexpr std::array<UnitCode, kParameterCount> kUnits = {
    Gram, Gram, Gram, Gram, Gram, Gram, Gram, Gram, Gram, Gram, // 0-9
    Milligram, Gram, Gram, Gram, Gram, // 10-14
    Milligram, Milligram, Milligram, Milligram, Milligram, Microgram, Microgram, Milligram, // 15-22
    Microgram, Microgram, Milligram, Milligram, Microgram, Microgram, // 23-28
    Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, // 29-36
    Microgram, Microgram, Milligram, Microgram, Microgram, Microgram, Microgram, // 37-43
    Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, Milligram, // 44-51
    Microgram, Milligram, Microgram, Milligram, Milligram, Milligram, Milligram, // 52-58
    Kilocalorie, WaterUnit, BreadUnit, // 59-61
};

struct UnitTexts {
    int code;
    int norm;
    int composition;
};
constexpr UnitTexts kUnitTexts[] = {
    {Gram, 307, 302},
    {Milligram, 306, 301},
    {Microgram, 305, 300},
    {BreadUnit, 311, 312},
    {WaterUnit, 309, 310},
    {Kilocalorie, 308, 4},
};

QString unitText(int unitCode, const Texts &texts, int UnitTexts::*which)
{
    for (const UnitTexts &unit : kUnitTexts) {
        if (unit.code == unitCode)
            return texts.TextByNumber(unit.*which);
    }
    return {};
}

} // namespace

QString parameterColumn(int index)
{
    return index == kBreadUnits ? QStringLiteral("XE") : store::nutrientColumn(index);
}

UnitCode parameterUnit(int index)
{
    return kUnits.at(size_t(index));
}

QString normUnitText(int unitCode, const Texts &texts)
{
    return unitText(unitCode, texts, &UnitTexts::norm);
}

QString compositionUnitText(int unitCode, const Texts &texts)
{
    return unitText(unitCode, texts, &UnitTexts::composition);
}

void FillNutrientParam(
    int index, const DayConsumption *consumption, TParam &record, const DailyNorms &norms, const Texts &texts)
{
    record.Razmernosstr.clear();
    record.Nazvanie.clear();
    record.Razmernostreal = 1;
    if (index >= 0 && index <= kLastParameter) {
        record.Razmernosstr = normUnitText(kUnits[size_t(index)], texts);
        record.Nazvanie = texts.TextByNumber(nameTextNumber(index));
        record.Razmernostreal = kUnits[size_t(index)];
        record.ValueMax = norms[size_t(index)];
        record.NazvanieBase = parameterColumn(index);
        if (consumption)
            record.Value = consumption->total(index);
    }
    if (record.ValueMax != 0) {
        // Truncated, not rounded: 99.99 % of the norm is not yet 100 %.
        const double share = std::trunc(record.Value / record.ValueMax * 100);
        record.Progress = std::isfinite(share) && std::fabs(share) < 1e9 ? int(share) : 0;
        record.ValuePercentString = QString::number(record.Progress) + QStringLiteral(" %");
    } else {
        record.ValuePercentString = texts.TextByNumber(kNoNormText);
        record.Progress = 0;
    }
}

} // namespace vantelo
