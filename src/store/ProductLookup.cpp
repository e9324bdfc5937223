#include "store/ProductLookup.h"

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

namespace {

constexpr int kFirstNutrientResultColumn = 3;

QString selectByNameSql(const QString &table)
{
    QString sql = u"SELECT Name1category, Name2category, Name3category"_s;
    for (const QString &column : distinctNutrientColumns())
        sql += u", \""_s + column + u'"';
    return sql + u" FROM "_s + table + u" WHERE Name3category = :s ORDER BY rowid LIMIT 1"_s;
}

// Result column of each parameter: both parameters of "Fitster" read the one column.
const std::array<int, kColumnParameterCount> &resultColumnOfParameter()
{
    static const auto columns = [] {
        std::array<int, kColumnParameterCount> result {};
        for (int parameter = 0; parameter < kColumnParameterCount; ++parameter)
            result[size_t(parameter)]
                = kFirstNutrientResultColumn + int(distinctNutrientColumns().indexOf(nutrientColumn(parameter)));
        return result;
    }();
    return columns;
}

std::optional<ProductValues> findIn(
    Connection &connection, const QString &sql, const QString &name, ProductValues::Source source)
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
    const auto &columns = resultColumnOfParameter();
    for (size_t parameter = 0; parameter < columns.size(); ++parameter)
        values.perHundredGrams[parameter] = query.real(columns[parameter]);
    return values;
}

} // namespace

std::optional<ProductValues> ProductLookup::find(const QString &name)
{
    static const QString dishSql = selectByNameSql(u"Dish"_s);
    static const QString catalogueSql = selectByNameSql(u"maintabl"_s);
    if (auto dish = findIn(m_databases.personal(), dishSql, name, ProductValues::Source::Dish))
        return dish;
    return findIn(m_databases.product(), catalogueSql, name, ProductValues::Source::Catalogue);
}

} // namespace vantelo::store
