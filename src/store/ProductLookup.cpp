#include "store/ProductLookup.h"

#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

namespace {

constexpr int kFirstNutrientResultColumn = 3;

std::vector<int> allParameters()
{
    std::vector<int> parameters(kColumnParameterCount);
    std::iota(parameters.begin(), parameters.end(), 0);
    return parameters;
}

} // namespace

ProductLookup::ProductLookup(Databases &databases, std::vector<int> parameters)
    : m_databases(databases), m_parameters(parameters.empty() ? allParameters() : std::move(parameters))
{
    // The distinct columns of the parameters asked for; both parameters of
    // "Fitster" read the one column.
    QStringList columns;
    for (int parameter : m_parameters) {
        const QString column = nutrientColumn(parameter);
        if (!columns.contains(column))
            columns << column;
        m_resultColumns.push_back(kFirstNutrientResultColumn + int(columns.indexOf(column)));
    }
    QString select = u"SELECT Name1category, Name2category, Name3category"_s;
    for (const QString &column : std::as_const(columns))
        select += u", \""_s + column + u'"';
    const QString where = u" WHERE Name3category = :s ORDER BY rowid LIMIT 1"_s;
    m_dishSql = select + u" FROM Dish"_s + where;
    m_catalogueSql = select + u" FROM maintabl"_s + where;
}

std::optional<ProductValues> ProductLookup::findIn(
    Connection &connection, const QString &sql, const QString &name, ProductValues::Source source) const
{
    Statement query = connection.prepare(sql);
    query.bind(u"s", name);
    if (!query.next())
        return std::nullopt;
    ProductValues values;
    values.source = source;
    values.category1 = query.text(0);
    values.category2 = query.text(1);
    values.name = query.text(2);
    for (size_t i = 0; i < m_parameters.size(); ++i)
        values.perHundredGrams[size_t(m_parameters[i])] = query.real(m_resultColumns[i]);
    return values;
}

std::optional<ProductValues> ProductLookup::find(const QString &name)
{
    if (auto dish = findIn(m_databases.personal(), m_dishSql, name, ProductValues::Source::Dish))
        return dish;
    return findIn(m_databases.product(), m_catalogueSql, name, ProductValues::Source::Catalogue);
}

} // namespace vantelo::store
