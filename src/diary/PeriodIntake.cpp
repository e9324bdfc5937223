#include "diary/PeriodIntake.h"

#include "nutrition/NutrientParameters.h"
#include "store/DateTimeText.h"
#include "store/ProductLookup.h"

#include <QHash>

#include <optional>
#include <utility>

namespace vantelo {

DaySeries intakeByDay(
    store::Databases &databases, const QString &profile, int parameter, QDate firstDay, QDate lastDay, double XEvalue)
{
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    DaySeries series {firstDay, std::vector<double>(size_t(firstDay.daysTo(lastDay) + 1), 0.0), {}};
    const bool breadUnits = parameter == kBreadUnits;
    if (breadUnits && XEvalue == 0)
        return series;
    const int column = breadUnits ? kCarbohydrate : parameter;

    const store::DateTimeRange range = store::periodRange(firstDay, lastDay);
    auto entries = databases.personal().prepare(
        QStringLiteral("SELECT Datetimenow, Productname, Mass FROM Foodprofile "
                       "WHERE (datetimenow BETWEEN :daymestart AND :daymeend) AND (profile = :profile) "
                       "ORDER BY datetimenow"));
    entries.bindDateTime(u"daymestart", range.first).bindDateTime(u"daymeend", range.last).bind(u"profile", profile);

    store::ProductLookup lookup(databases, {column});
    QHash<QString, double> perHundredGrams; // each product valued once
    while (entries.next()) {
        const auto date = store::dateFromText(entries.text(0));
        if (!date)
            continue;
        // By calendar date: an evening entry stays on its day across a clock change.
        const qint64 day = firstDay.daysTo(*date);
        if (day < 0 || day >= qint64(series.values.size()))
            continue;
        const QString product = entries.text(1);
        auto value = perHundredGrams.constFind(product);
        if (value == perHundredGrams.cend()) {
            const std::optional<store::ProductValues> found = lookup.find(product);
            value = perHundredGrams.insert(product, found ? found->perHundredGrams[size_t(column)] : 0.0);
        }
        series.values[size_t(day)] += entries.real(2) * *value / 100;
    }
    if (breadUnits) {
        for (double &value : series.values)
            value /= XEvalue;
    }
    return series;
}

} // namespace vantelo
