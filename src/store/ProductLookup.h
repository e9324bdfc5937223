#pragma once

#include "store/Databases.h"
#include "store/NutrientColumns.h"

#include <array>
#include <optional>
#include <vector>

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
// rows share the name, the first one stored is used. A look-up made for some
// parameters reads only their columns (the others read as 0).
class ProductLookup {
public:
    explicit ProductLookup(Databases &databases, std::vector<int> parameters = {});

    std::optional<ProductValues> find(const QString &name);

private:
    std::optional<ProductValues> findIn(
        Connection &connection, const QString &sql, const QString &name, ProductValues::Source source) const;

    Databases &m_databases;
    std::vector<int> m_parameters;
    std::vector<int> m_resultColumns; // of each parameter asked for
    QString m_dishSql;
    QString m_catalogueSql;
};

} // namespace vantelo::store
