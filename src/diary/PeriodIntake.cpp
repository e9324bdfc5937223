#include "diary/PeriodIntake.h"

#include "nutrition/NutrientParameters.h"
#include "store/DateTimeText.h"
#include "store/NutrientColumns.h"

#include <QHash>

#include <optional>
#include <utility>

namespace vantelo {

namespace {

// The value of a nutrient column per 100 g for every name of a table, from
// the first row of the name; a value the table lacks counts 0.
QHash<QByteArray, double> firstValueByName(store::Connection &connection, const char *table, int column)
{
    auto rows = connection.prepare(QStringLiteral("SELECT Name3category, %1 FROM %2 ORDER BY rowid")
                                       .arg(store::quotedNutrientColumn(column), QLatin1String(table)));
    QHash<QByteArray, double> values;
    while (rows.next()) {
        const QByteArrayView name = rows.utf8(0);
        if (!values.contains(QByteArray::fromRawData(name.data(), name.size())))
            values.insert(name.toByteArray(), rows.real(1));
    }
    return values;
}

} // namespace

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

    // Ten years are some 70,000 entries of thousands of products: every
    // product's value is read in one pass over each table (the first row of a
    // name counts, as in the look-up of the day view), and the loop reads
    // the stored bytes in place.
    const QHash<QByteArray, double> dishes = firstValueByName(databases.personal(), "Dish", column);
    const QHash<QByteArray, double> catalogue = firstValueByName(databases.product(), "maintabl", column);
    while (entries.next()) {
        const QByteArrayView moment = entries.utf8(0);
        const auto digits = [&](qsizetype from, qsizetype count) {
            int value = 0;
            for (qsizetype i = from; i < from + count; ++i)
                value = value * 10 + (moment[i] - '0');
            return value;
        };
        if (moment.size() < 10)
            continue;
        // By calendar date: an evening entry stays on its day across a clock change.
        const qint64 day = firstDay.daysTo(QDate(digits(0, 4), digits(5, 2), digits(8, 2)));
        if (day < 0 || day >= qint64(series.values.size()))
            continue;
        const QByteArrayView product = entries.utf8(1);
        const QByteArray key = QByteArray::fromRawData(product.data(), product.size());
        auto value = dishes.constFind(key);
        if (value == dishes.cend())
            value = catalogue.constFind(key);
        if (value == catalogue.cend())
            continue; // in neither: adds nothing
        series.values[size_t(day)] += entries.real(2) * *value / 100;
    }
    if (breadUnits) {
        for (double &value : series.values)
            value /= XEvalue;
    }
    return series;
}

} // namespace vantelo
