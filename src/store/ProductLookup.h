#pragma once

#include "store/Databases.h"
#include "store/NutrientColumns.h"

#include <array>
#include <optional>

namespace vantelo::store {

// A product's categories and nutrient values per 100 g, indexed by parameter
// 0..60 (a value the source does not give reads as 0).
struct ProductValues {
    enum class Source { Dish, Catalogue };

    Source source = Source::Catalogue;
    QString category1;
    QString category2;
    QString name;
    std::array<double, kColumnParameterCount> perHundredGrams {};
};

// Values a product name: the user's dish of that name when there is one,
// otherwise the catalogue product; nothing when neither exists. When several
// rows share the name, the first one stored is used.
class ProductLookup {
public:
    explicit ProductLookup(Databases &databases) : m_databases(databases) { }

    std::optional<ProductValues> find(const QString &name);

private:
    Databases &m_databases;
};

} // namespace vantelo::store
