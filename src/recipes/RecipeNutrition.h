#pragma once

#include "recipes/Ingredient.h"
#include "store/Databases.h"
#include "store/NutrientColumns.h"

#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

namespace vantelo {

class Texts;

// What a recipe's ingredients hold together, per nutrient parameter 0..60.
// Each ingredient is valued once, as the diary values it (the user's dish of
// the name, else the catalogue product); one that matches neither adds
// nothing. The mass of an ingredient that was found must read as a number:
// otherwise nothing is totalled and `unreadableMass` names the ingredient.
struct RecipeTotals {
    std::array<double, store::kColumnParameterCount> totals {};
    std::optional<QString> unreadableMass;
};
RecipeTotals RecipeNutrientTotals(store::Databases &databases, const std::vector<Ingredient> &ingredients);

// The card's nutrient block: for every parameter whose total shows as more
// than "0.0", its name, the total with one decimal and its unit, each line
// ended by CR LF.
QString recipeNutrientLines(const RecipeTotals &totals, const Texts &texts);

// Writes every named ingredient into the diary of the profile at one
// moment, all or none: when a mass does not read as a number nothing is
// written and the ingredient is named. Errors of the database reach the
// caller with nothing written.
std::optional<QString> AddRecipeToDiary(store::Databases &databases, const QString &profile, const QDateTime &moment,
    const std::vector<Ingredient> &ingredients);

} // namespace vantelo
