#include "HouseholdMeasures.h"

#include <cmath>

namespace dbbuild {

namespace {

constexpr double kCupMl = 236.6;
constexpr double kTablespoonsPerCup = 16;
constexpr double kTeaspoonsPerTablespoon = 3;

// Grams in one unit of a measure ("cup" also matches "cup, chopped"); the
// plain measure is preferred over a qualified one.
std::optional<double> gramsPer(const std::vector<UsdaWeight> &weights, const QString &unit)
{
    std::optional<double> qualified;
    for (const UsdaWeight &weight : weights) {
        if (weight.amount <= 0 || weight.grams <= 0)
            continue;
        if (weight.measure == unit)
            return weight.grams / weight.amount;
        if (!qualified && weight.measure.startsWith(unit + u','))
            qualified = weight.grams / weight.amount;
    }
    return qualified;
}

// Whole grams; a measure that holds less than half a gram shows as 1.
QString wholeGrams(double grams)
{
    return QString::number(std::max(1L, std::lround(grams)));
}

} // namespace

std::optional<HouseholdMeasures> householdMeasures(const std::vector<UsdaWeight> &weights)
{
    std::optional<double> cup = gramsPer(weights, QStringLiteral("cup"));
    std::optional<double> tablespoon = gramsPer(weights, QStringLiteral("tbsp"));
    std::optional<double> teaspoon = gramsPer(weights, QStringLiteral("tsp"));
    if (!cup && !tablespoon && !teaspoon)
        return std::nullopt;

    if (!tablespoon)
        tablespoon = cup ? *cup / kTablespoonsPerCup : *teaspoon * kTeaspoonsPerTablespoon;
    if (!cup)
        cup = *tablespoon * kTablespoonsPerCup;
    if (!teaspoon)
        teaspoon = *tablespoon / kTeaspoonsPerTablespoon;

    return HouseholdMeasures {wholeGrams(*cup * 250 / kCupMl), wholeGrams(*cup * 200 / kCupMl), wholeGrams(*tablespoon),
        wholeGrams(*teaspoon)};
}

} // namespace dbbuild
