/*
 * Builds a per-day series of one nutrient's intake for a profile by multiplying each held diary
 * entry's mass by its product's value per 100 g. intakeByDay compares the personal and product
 * databases' change stamps with the stored ones. It calls readEntries only when the profile, the
 * personal stamp or the reach of the period differs, and it drops the cached value vectors when
 * either database changed or entries were reread. readEntries turns product names into dense
 * indexes through productId. valuesPer100g then builds one vector per nutrient column indexed by
 * those ids, filled by takeFirstValues from the dishes and then from the catalogue.
 */
#include "diary/PeriodIntake.h"

#include "nutrition/NutrientParameters.h"
#include "store/DateTimeText.h"
#include "store/NutrientColumns.h"

#include <optional>
#include <utility>

namespace vantelo {

namespace {

// The Julian day of a stored moment's first ten characters "yyyy-MM-dd", or
// nothing when they are not a date.
std::optional<qint64> storedDay(QByteArrayView moment)
{
    // The moment must be exactly ten characters with dashes after the year and the month; callers
    // pass at most the first ten characters, so a shorter stored text fails here.
    if (moment.size() != 10 || moment[4] != '-' || moment[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    // Each pair is a field's start and length: the year at 0 for four digits, the month at 5 and
    // the day at 8 for two each.
    const std::pair<int, int> fields[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int field = 0; field < 3; ++field) {
        for (int i = fields[field].first; i < fields[field].first + fields[field].second; ++i) {
            if (moment[i] < '0' || moment[i] > '9')
                return std::nullopt;
            // Digits accumulate left to right, so a month "07" gives 0, then 7.
            parts[field] = parts[field] * 10 + (moment[i] - '0');
        }
    }
    // QDate rejects impossible values such as month 13 or a 31st in a 30-day month, so such a
    // moment yields nothing rather than a shifted day.
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() ? std::optional<qint64>(date.toJulianDay()) : std::nullopt;
}

} // namespace

PeriodIntake::PeriodIntake(store::Databases &databases) : m_databases(databases) { }

DaySeries PeriodIntake::intakeByDay(
    const QString &profile, int parameter, QDate firstDay, QDate lastDay, double XEvalue)
{
    if (lastDay < firstDay)
        std::swap(firstDay, lastDay);
    // One slot per calendar day, both ends included: a period from one day to the next has daysTo
    // 1 and so two values, all starting at 0.
    DaySeries series {firstDay, std::vector<double>(size_t(firstDay.daysTo(lastDay) + 1), 0.0), {}};
    const bool breadUnits = parameter == kBreadUnits;
    // With zero grams per unit no bread units can be derived, so the all-zero series returns
    // before any database is read.
    if (breadUnits && XEvalue == 0)
        return series;

    const store::Connection::ChangeStamp personal = m_databases.personal().changeStamp();
    const store::Connection::ChangeStamp product = m_databases.product().changeStamp();
    // Held entries count only if a read has finished, for the same profile, with the personal
    // database unchanged since.
    const bool valid = m_read && profile == m_profile && personal == m_personalStamp;
    // The reread covers the union of the held and asked periods: holding days 10–20 and asking
    // 5–15 reads 5–20.
    if (!valid || firstDay < m_firstDay || lastDay > m_lastDay) {
        // A longer period than the one held is read whole, with the held one.
        readEntries(
            profile, valid ? std::min(firstDay, m_firstDay) : firstDay, valid ? std::max(lastDay, m_lastDay) : lastDay);
        // readEntries renumbers the products, so every cached vector is indexed by stale ids and
        // has to go.
        m_valuesByColumn.clear(); // the dishes live beside the entries
        m_personalStamp = personal;
    }
    // A catalogue change alters values but not entries, so only the value cache is rebuilt.
    if (product != m_productStamp) {
        m_valuesByColumn.clear();
        m_productStamp = product;
    }

    // Bread units are summed as carbohydrate and divided by the grams per unit afterwards.
    const std::vector<double> &values = valuesPer100g(breadUnits ? kCarbohydrate : parameter);
    const qint64 first = firstDay.toJulianDay();
    const qint64 last = lastDay.toJulianDay();
    // The held entries may span a longer period than asked, so days outside it are skipped.
    for (const Entry &entry : m_entries) {
        if (entry.day >= first && entry.day <= last)
            series.values[size_t(entry.day - first)] += entry.mass * values[size_t(entry.product)] / 100;
    }
    if (breadUnits) {
        for (double &value : series.values)
            value /= XEvalue;
    }
    return series;
}

void PeriodIntake::readEntries(const QString &profile, QDate firstDay, QDate lastDay)
{
    // m_read stays false until the loop below has finished, so held state counts as valid only
    // after a complete read.
    m_read = false;
    m_entries.clear();
    // Ids are rebuilt from nothing; the caller clears m_valuesByColumn, whose vectors used the old
    // ids.
    m_productIds.clear();
    m_productNames.clear();
    const store::DateTimeRange range = store::periodRange(firstDay, lastDay);
    auto entries = m_databases.personal().prepare(
        QStringLiteral("SELECT Datetimenow, Productname, Mass FROM Foodprofile "
                       "WHERE (datetimenow BETWEEN :daymestart AND :daymeend) AND (profile = :profile)"));
    entries.bindDateTime(u"daymestart", range.first).bindDateTime(u"daymeend", range.last).bind(u"profile", profile);
    // Entries come by day, so a day's date is parsed once.
    QByteArray lastDate;
    std::optional<qint64> day;
    while (entries.next()) {
        const QByteArrayView moment = entries.utf8(0).first(std::min<qsizetype>(entries.utf8(0).size(), 10));
        // A day whose prefix fails to parse stays nothing for all its consecutive entries, which
        // are then skipped.
        if (moment != lastDate) {
            lastDate = moment.toByteArray();
            day = storedDay(moment);
        }
        if (!day)
            continue;
        const QByteArrayView name = entries.utf8(1);
        // productId returns the same index for every repeat of a name.
        m_entries.push_back({*day, productId(name), entries.real(2)});
    }
    m_profile = profile;
    m_firstDay = firstDay;
    m_lastDay = lastDay;
    m_read = true;
}

int PeriodIntake::productId(QByteArrayView name)
{
    const std::string_view key(name.data(), size_t(name.size()));
    const auto known = m_productIds.find(key);
    if (known != m_productIds.end())
        return known->second;
    // The name is copied into the deque before it becomes the map key; appending to a deque keeps
    // earlier elements in place, so the string_view keys of earlier names stay valid.
    const std::string &stored = m_productNames.emplace_back(key);
    // The new id is the count before insertion, so ids run 0, 1, 2 in order of first appearance.
    return m_productIds.emplace(stored, int(m_productIds.size())).first->second;
}

const std::vector<double> &PeriodIntake::valuesPer100g(int column)
{
    auto known = m_valuesByColumn.find(column);
    if (known != m_valuesByColumn.end())
        return known->second;
    // Each held product starts at 0, which remains its value when neither table has the name.
    std::vector<double> values(size_t(m_productIds.size()), 0.0);
    std::vector<bool> found(values.size(), false);
    // Dishes are read first, so a dish named like a catalogue product wins.
    takeFirstValues(m_databases.personal(), "Dish", column, values, found);
    takeFirstValues(m_databases.product(), "maintabl", column, values, found);
    return m_valuesByColumn.emplace(column, std::move(values)).first->second;
}

// The first row of a name gives its value, as in the look-up of the day
// view; names already found (a dish before the catalogue) are kept.
void PeriodIntake::takeFirstValues(store::Connection &connection, const char *table, int column,
    std::vector<double> &values, std::vector<bool> &found) const
{
    // Ordering by rowid makes the first stored row of a name the one taken.
    auto rows = connection.prepare(QStringLiteral("SELECT Name3category, %1 FROM %2 ORDER BY rowid")
                                       .arg(store::quotedNutrientColumn(column), QLatin1String(table)));
    while (rows.next()) {
        const QByteArrayView name = rows.utf8(0);
        const auto id = m_productIds.find(std::string_view(name.data(), size_t(name.size())));
        // Names absent from the held entries, and names already valued, are ignored.
        if (id == m_productIds.end() || found[size_t(id->second)])
            continue;
        found[size_t(id->second)] = true;
        values[size_t(id->second)] = rows.real(1);
    }
}

} // namespace vantelo
