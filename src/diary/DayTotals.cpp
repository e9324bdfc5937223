#include "diary/DayTotals.h"

#include "store/DateTimeText.h"
#include "store/ProductLookup.h"

#include <QHash>

namespace vantelo {

DayTotals::DayTotals(store::Databases &databases, const QString &profile, QDate day, double XEvalue)
    : m_XEvalue(XEvalue)
{
    const store::DateTimeRange range = store::dayRange(day);
    auto entries = databases.personal().prepare(kDayEntriesSql.toString());
    entries.bindDateTime(u"daymestart", range.first).bindDateTime(u"daymeend", range.last).bind(u"profile", profile);
    const int product = entries.columnIndex(u"Productname");
    const int mass = entries.columnIndex(u"Mass");

    store::ProductLookup lookup(databases);
    QHash<QString, std::optional<store::ProductValues>> products;
    while (entries.next()) {
        ++m_entries;
        const QString name = entries.text(product);
        auto found = products.find(name);
        if (found == products.end())
            found = products.insert(name, lookup.find(name));
        if (!*found)
            continue;
        const double grams = entries.real(mass);
        for (size_t column = 0; column < m_columns.size(); ++column)
            m_columns[column] += grams * (*found)->perHundredGrams[column] / 100;
    }
}

double DayTotals::total(int parameter) const
{
    if (parameter == kBreadUnits)
        return m_XEvalue != 0 ? m_columns[kCarbohydrate] / m_XEvalue : 0;
    return m_columns.at(size_t(parameter));
}

} // namespace vantelo
