#include "recipes/RecipeNutrition.h"

#include "base/texts/Texts.h"
#include "common/NumberText.h"
#include "diary/FoodDiary.h"
#include "nutrition/NutrientParameters.h"
#include "store/ProductLookup.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

std::optional<double> grams(const Ingredient &ingredient)
{
    double value = 0;
    if (!parseNumber(ingredient.mass.trimmed(), &value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

RecipeTotals RecipeNutrientTotals(store::Databases &databases, const std::vector<Ingredient> &ingredients)
{
    RecipeTotals result;
    store::ProductLookup lookup(databases);
    std::array<double, store::kColumnParameterCount> totals {};
    for (const Ingredient &ingredient : ingredients) {
        const std::optional<store::ProductValues> values = lookup.find(ingredient.name);
        if (!values)
            continue;
        const std::optional<double> mass = grams(ingredient);
        if (!mass) {
            result.unreadableMass = ingredient.name;
            return result;
        }
        for (size_t parameter = 0; parameter < totals.size(); ++parameter)
            totals[parameter] += *mass * values->perHundredGrams[parameter] / 100;
    }
    result.totals = totals;
    return result;
}

QString recipeNutrientLines(const RecipeTotals &totals, const Texts &texts)
{
    const QString zero = fixedText(0, 7);
    QString lines;
    for (int parameter = 0; parameter < int(totals.totals.size()); ++parameter) {
        const QString value = fixedText(totals.totals[size_t(parameter)], 7);
        if (value == zero)
            continue;
        lines += texts.TextByNumber(nameTextNumber(parameter)) + u' ' + value + u' '
            + compositionUnitText(parameterUnit(parameter), texts) + u"\r\n"_s;
    }
    return lines;
}

std::optional<QString> AddRecipeToDiary(store::Databases &databases, const QString &profile, const QDateTime &moment,
    const std::vector<Ingredient> &ingredients)
{
    std::vector<std::pair<QString, double>> entries;
    for (const Ingredient &ingredient : ingredients) {
        if (ingredient.name.isEmpty())
            continue;
        const std::optional<double> mass = grams(ingredient);
        if (!mass)
            return ingredient.name;
        entries.emplace_back(ingredient.name, *mass);
    }
    store::Transaction transaction(databases.personal());
    FoodDiary diary(databases, profile);
    for (const auto &[name, mass] : entries)
        diary.insertEntry(moment, name, mass);
    transaction.commit();
    return std::nullopt;
}

} // namespace vantelo
