#pragma once

#include "activity/ActivityKind.h"
#include "store/Databases.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantelo {

// One row of the log (Zamer). An exercise has a result, repeats, a load, a
// duration in minutes and the energy spent; a measurement only its value.
struct LogEntry {
    qint64 id = 0; // 0 for a row not stored yet
    QString moment; // Datetimenow as stored
    QString name;
    double value = 0;
    double repeats = 0;
    double energy = 0;
    QString unit;
    QString load; // desc2 as stored
    QString duration; // desc3 as stored
    ActivityKind kind = ActivityKind::Exercise;
};

// The exercise and measurement log of one profile.
class ActivityLog {
public:
    ActivityLog(store::Databases &databases, QString profile)
        : m_databases(databases), m_profile(std::move(profile)) { }

    // The day's rows of the kind, in the order of their moments.
    std::vector<LogEntry> day(ActivityKind kind, QDate day);
    // Adds a row with the entry's values at the moment (its id and stored
    // moment are not used).
    void insert(const QDateTime &moment, const LogEntry &entry);
    // Deletes exactly that stored row (its id, moment, name and value must
    // all still match); false when it is no longer there.
    bool remove(const LogEntry &entry);
    // Saves an edit: deletes the row and adds the new one in one transaction.
    void replace(const LogEntry &stored, const QDateTime &moment, const LogEntry &entry);

    // The value of the profile's latest row of that name.
    std::optional<double> lastValue(const QString &name);
    // The names the profile has logged of the kind, in order.
    QStringList loggedNames(ActivityKind kind);
    // Logs the body mass, as saving the person's data does.
    void recordBodyMass(const QDateTime &moment, double kilograms, const QString &name, const QString &unit);

private:
    store::Databases &m_databases;
    QString m_profile;
};

} // namespace vantelo
