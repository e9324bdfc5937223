#pragma once

#include "store/Sqlite.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace vantelo::test {

// Adds a row to maintabl or Dish: categories, name and the given nutrient
// columns per 100 g (the rest stay empty).
void addProduct(store::Connection &db, const QString &table, const QString &name,
    std::initializer_list<std::pair<const char *, double>> values, const QString &category1 = QStringLiteral("Group"),
    const QString &category2 = QStringLiteral("Sub"));

// The steps of SQLite's plan for a statement ("SEARCH … USING INDEX …"),
// every parameter bound to an empty text.
QStringList queryPlan(store::Connection &db, const QString &sql);

} // namespace vantelo::test
