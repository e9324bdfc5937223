#pragma once

#include "UsdaSource.h"

#include <optional>

namespace dbbuild {

// A food's household measures in whole grams, as the catalogue shows them: a
// 250 ml and a 200 ml glass, a tablespoon and a teaspoon. Empty texts where
// the food is not measured by volume.
struct HouseholdMeasures {
    QString glass250;
    QString glass200;
    QString tablespoon;
    QString teaspoon;
};

// From the source's weights of the food: a measure the source lacks is
// derived from another by volume (1 cup = 16 tablespoons = 48 teaspoons).
// Nothing when the source has no cup, tablespoon or teaspoon for the food.
std::optional<HouseholdMeasures> householdMeasures(const std::vector<UsdaWeight> &weights);

} // namespace dbbuild
