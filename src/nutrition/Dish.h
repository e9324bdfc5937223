#pragma once

#include "store/Databases.h"

#include <QString>

#include <array>

namespace vantelo {

// The dish being composed in the dish editor: three category names and its
// content per 100 g by parameter index (0 to 60 are stored; 61 and 62 never).
struct Tmyproduct {
    QString name1category;
    QString name2category;
    QString name3category;
    std::array<double, 63> paramvalues {};
};

// Stores the dish as the one row of Dish with its name, replacing a dish of
// that name in the same transaction (look-ups and the sync merge expect one
// row per name). The column list names "Fitster" twice (parameters 10 and
// 57); the row keeps the value of parameter 10.
void insertDish(store::Databases &databases, const Tmyproduct &dish);
// Deletes every dish of that name; catalogue products are not touched.
void deleteDish(store::Databases &databases, const QString &name);
// Takes the values of a dish or catalogue product of that name into the
// dish; false (values untouched) when neither has it.
bool loadComposition(store::Databases &databases, const QString &name, Tmyproduct &dish);

} // namespace vantelo
