#pragma once

#include "store/Sqlite.h"

#include <initializer_list>
#include <utility>

namespace vantelo::test {

// Adds a row to maintabl or Dish: categories, name and the given nutrient
// columns per 100 g (the rest stay empty).
void addProduct(store::Connection &db, const QString &table, const QString &name,
    std::initializer_list<std::pair<const char *, double>> values, const QString &category1 = QStringLiteral("Group"),
    const QString &category2 = QStringLiteral("Sub"));

} // namespace vantelo::test
