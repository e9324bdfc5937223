#pragma once

#include "diary/MenuFile.h"
#include "nutrition/NutrientParameters.h"
#include "store/Databases.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace vantelo {

class Texts;

// The cells of the menu grid: a row per item (time, product, mass, then its
// protein, fat, carbohydrate, energy and bread units), then the two summary
// rows. An item whose mass is not a finite number, or whose product or mass
// is missing, gets no nutrient cells; a product in neither the dishes nor the
// catalogue gets "0.0".
std::vector<QStringList> menuGridRows(store::Databases &databases, const std::vector<MenuItem> &items, double XEvalue,
    double XEneed, const DailyNorms &norms, const Texts &texts);

// Applies a menu to the diary on a day: every item with a product becomes an
// entry at its time, all in one transaction. When an item's time or mass is
// not valid (a mass must be a finite number ≥ 0) nothing is inserted and the
// item's number (from 1) is returned.
struct MenuApplied {
    int inserted = 0;
    int badItem = 0; // 0: none
};
MenuApplied applyMenu(
    store::Databases &databases, const QString &profile, QDate day, const std::vector<MenuItem> &items);

// The mass of an item: a finite number, else nothing ("nan", "inf" and text
// are no mass).
std::optional<double> itemMass(const QString &text);

} // namespace vantelo
