#pragma once

#include "UsdaSource.h"

#include <QStringList>

namespace dbbuild {

// A catalogue row's nutrient values per 100 g, by column name, in the
// catalogue's units. A column the source does not measure is absent and
// stays NULL in the database.
using NutrientValues = QHash<QString, double>;

enum class ProteinSource { Animal, Plant, Unknown };

NutrientValues catalogueValues(const UsdaFood &food, ProteinSource protein);

} // namespace dbbuild
