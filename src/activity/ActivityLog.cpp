/*
 * Keeps the Zamer log of one profile in the personal database. Reads are limited to the profile
 * given at construction and inserts are stamped with it, while remove matches a row by its id,
 * moment, name and value. day returns rows that keep their id and stored moment text, which remove
 * needs to find the same row again. replace pairs remove and insert inside one transaction. The
 * kind code goes to desc1, and the load and duration go to desc2 and desc3.
 */
#include "activity/ActivityLog.h"

#include "store/DateTimeText.h"
#include "store/NameLists.h"

namespace vantelo {

namespace {

// Shared by insert and recordBodyMass, so both fill the same columns in the same way.
const QString kInsertSql = QStringLiteral(
    "Insert into Zamer (Datetimenow, Name3category, Znach, povtor, rashod, razmernost, profile, desc1, desc2, desc3) "
    "Values ( :t , :s , :result , :pov, :ras, :razm,  :p, :desc1, :tiag, :dur )");
// All four must match, so a row whose value or moment has changed since it was read is not
// deleted, and remove reports false.
const QString kDeleteSql = QStringLiteral(
    "delete From Zamer where (Name3category =:s) AND (Znach = :raz) And (datetimenow = :t ) and (id = :index) ");

} // namespace

std::vector<LogEntry> ActivityLog::day(ActivityKind kind, QDate day)
{
    // dayRange gives the first and last moments of the day, and BETWEEN includes both ends.
    const store::DateTimeRange range = store::dayRange(day);
    auto query = m_databases.personal().prepare(
        QStringLiteral("Select * From Zamer where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = "
                       ":profile) And (Desc1 = :kind) order by datetimenow"));
    query.bindDateTime(u"daymestart", range.first)
        .bindDateTime(u"daymeend", range.last)
        .bind(u"profile", m_profile)
        .bind(u"kind", kindCode(kind));
    std::vector<LogEntry> rows;
    while (query.next()) {
        // The moment stays the stored text, unparsed, and remove binds it back unchanged.
        rows.push_back({query.integer(u"id"), query.text(u"Datetimenow"), query.text(u"Name3category"),
            query.real(u"Znach"), query.real(u"povtor"), query.real(u"rashod"), query.text(u"razmernost"),
            query.text(u"desc2"), query.text(u"desc3"), kind});
    }
    return rows;
}

void ActivityLog::insert(const QDateTime &moment, const LogEntry &entry)
{
    // The entry's id and moment are ignored; the row takes its time from moment and its profile
    // from the log.
    auto insert = m_databases.personal().prepare(kInsertSql);
    insert.bindDateTime(u"t", moment)
        .bind(u"s", entry.name)
        .bind(u"result", entry.value)
        .bind(u"pov", entry.repeats)
        .bind(u"ras", entry.energy)
        .bind(u"razm", entry.unit)
        .bind(u"p", m_profile)
        .bind(u"desc1", kindCode(entry.kind))
        .bind(u"tiag", entry.load)
        .bind(u"dur", entry.duration);
    insert.execute();
}

bool ActivityLog::remove(const LogEntry &entry)
{
    // True only when execute reports more than 0 rows; the stored moment text is bound as it is,
    // with no date conversion.
    return m_databases.personal()
               .prepare(kDeleteSql)
               .bind(u"s", entry.name)
               .bind(u"raz", entry.value)
               .bind(u"t", entry.moment)
               .bind(u"index", entry.id)
               .execute()
        > 0;
}

void ActivityLog::replace(const LogEntry &stored, const QDateTime &moment, const LogEntry &entry)
{
    // remove's result is not checked, so the new row is inserted even when the old one is already
    // gone; commit comes only after both steps.
    store::Transaction transaction(m_databases.personal());
    remove(stored);
    insert(moment, entry);
    transaction.commit();
}

std::optional<double> ActivityLog::lastValue(const QString &name)
{
    // Any kind matches, only the name and profile count; the latest moment wins, e.g. a row of 70
    // followed by one of 71 gives 71.
    auto query
        = m_databases.personal().prepare(QStringLiteral("Select Znach From Zamer where (Name3category = :s) And "
                                                        "(profile = :profile) order by datetimenow desc limit 1"));
    query.bind(u"s", name).bind(u"profile", m_profile);
    // Without a row of that name the result is nullopt, and the caller leaves its input as it is.
    if (!query.next())
        return std::nullopt;
    return query.real(0);
}

QStringList ActivityLog::loggedNames(ActivityKind kind)
{
    // Distinct names of the kind, sorted by the SQL; they fill the chart chooser.
    auto query
        = m_databases.personal().prepare(QStringLiteral("SELECT DIstinct name3category FROM Zamer where (desc1 = :s) "
                                                        "And (profile = :profile)  order by name3category"));
    query.bind(u"s", kindCode(kind)).bind(u"profile", m_profile);
    return store::nonEmptyColumn(query);
}

void ActivityLog::recordBodyMass(const QDateTime &moment, double kilograms, const QString &name, const QString &unit)
{
    auto insert = m_databases.personal().prepare(kInsertSql);
    // Written as a measurement, with repeats, energy, load and duration all 0.
    insert.bindDateTime(u"t", moment)
        .bind(u"s", name)
        .bind(u"result", kilograms)
        .bind(u"pov", 0)
        .bind(u"ras", 0)
        .bind(u"razm", unit)
        .bind(u"p", m_profile)
        .bind(u"desc1", kindCode(ActivityKind::Measurement))
        .bind(u"tiag", 0)
        .bind(u"dur", 0);
    insert.execute();
}

} // namespace vantelo
