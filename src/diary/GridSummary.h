#pragma once

#include "nutrition/NutrientParameters.h"

#include <QStringList>

#include <vector>

namespace vantelo {

class Texts;

// The two summary rows under the item rows of the day grid and the menu
// grid: the totals of columns 2 to 7 (cells that are not finite numbers
// skipped, so a "nan" typed as a mass spoils nothing),
// then each of columns 3 to 7 as a percentage of its norm (protein, fat,
// carbohydrate, energy, the daily bread units); a norm of 0 shows text 31.
// Nothing is appended when there are no item rows.
void appendSummaryRows(std::vector<QStringList> &rows, const DailyNorms &norms, double XEneed, const Texts &texts);

} // namespace vantelo
