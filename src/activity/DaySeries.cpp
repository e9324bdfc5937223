/*
 * Builds the per-day series of one name and profile from the Zamer rows of the period. Exercise
 * values are added up and measurement values overwrite, and for the measurement kind empty days
 * then take the value of the day before.
 */
#include "activity/DaySeries.h"

#include "store/DateTimeText.h"

#include <utility>

namespace vantelo {

DaySeries daySeries(store::Databases &databases, const QString &profile, ActivityKind kind, const QString &name,
    QDate firstDay, QDate lastDay)
{
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    // One slot per day with both ends included: a period from day d to d + 2 gives three zeros to
    // fill.
    DaySeries series {firstDay, std::vector<double>(size_t(firstDay.daysTo(lastDay) + 1), 0.0), {}};
    const store::DateTimeRange range = store::periodRange(firstDay, lastDay);
    // In moment order, so a day's latest measurement is its value.
    auto rows = databases.personal().prepare(
        QStringLiteral("Select Datetimenow, Znach, povtor, razmernost, desc1 From Zamer where (datetimenow BETWEEN "
                       ":daymestart AND :daymeend)AND( name3category = :ymia  ) And (profile = :profile) order by "
                       "datetimenow"));
    rows.bindDateTime(u"daymestart", range.first)
        .bindDateTime(u"daymeend", range.last)
        .bind(u"ymia", name)
        .bind(u"profile", profile);
    const QString exercise = kindCode(ActivityKind::Exercise);
    const QString measurement = kindCode(ActivityKind::Measurement);
    while (rows.next()) {
        const auto date = store::dateFromText(rows.text(0));
        if (!date)
            continue;
        // By calendar date: a late-evening row stays on its day across a clock change.
        const qint64 day = firstDay.daysTo(*date);
        // Rows outside the slots are skipped, as are rows whose moment text does not parse.
        if (day < 0 || day >= qint64(series.values.size()))
            continue;
        double &value = series.values[size_t(day)];
        const double result = rows.real(1);
        const double repeats = rows.real(2);
        const QString rowKind = rows.text(4);
        // The row's own kind decides how it counts, not the kind asked for: an exercise of 20 with
        // 3 repeats adds 60, and one without repeats adds 20.
        if (rowKind == exercise)
            value += repeats != 0 ? result * repeats : result;
        else if (rowKind == measurement)
            value = result;
        series.unit = rows.text(3);
    }
    // Only the measurement kind is carried forward: [0, 70, 0, 0, 71] becomes [0, 70, 70, 70, 71].
    // A stored value of 0 is overwritten too, and leading zeros stay because the first day has
    // nothing before it.
    if (kind == ActivityKind::Measurement) {
        for (size_t i = 1; i < series.values.size(); ++i) {
            if (series.values[i] == 0)
                series.values[i] = series.values[i - 1];
        }
    }
    return series;
}

} // namespace vantelo
