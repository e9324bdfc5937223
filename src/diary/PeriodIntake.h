#pragma once

#include "activity/DaySeries.h"
#include "store/Databases.h"

#include <QByteArrayView>
#include <QDate>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantelo {

// The daily intake of one nutrition parameter over a period, each product
// valued as the day view values it (the user's dish of the name first, else
// the catalogue product; a value the source lacks counts 0). Bread units are
// carbohydrate divided by the grams per unit (0 while that is 0). A last day
// before the first is read as the period between them; days are calendar
// days of the stored moments.
//
// Years of diary are tens of thousands of entries, more than SQLite steps
// through at the pace of a redraw: the entries of the periods charted so far
// and each parameter's values per product are kept once read, and read again
// only after a database changes (a write, another program's commit, a
// reopened file).
class PeriodIntake {
public:
    explicit PeriodIntake(store::Databases &databases);

    DaySeries intakeByDay(const QString &profile, int parameter, QDate firstDay, QDate lastDay, double XEvalue);

private:
    struct Entry {
        qint64 day; // Julian day of the stored date
        int product; // index into m_productNames
        double mass;
    };

    void readEntries(const QString &profile, QDate firstDay, QDate lastDay);
    int productId(QByteArrayView name);
    const std::vector<double> &valuesPer100g(int column);
    void takeFirstValues(store::Connection &connection, const char *table, int column, std::vector<double> &values,
        std::vector<bool> &found) const;

    store::Databases &m_databases;
    QString m_profile;
    QDate m_firstDay; // the days m_entries holds
    QDate m_lastDay;
    store::Connection::ChangeStamp m_personalStamp;
    store::Connection::ChangeStamp m_productStamp;
    bool m_read = false;
    std::vector<Entry> m_entries;
    // Each product name once, and its index; std::hash reads a name faster
    // than QHash does, which counts for tens of thousands of entries.
    std::deque<std::string> m_productNames;
    std::unordered_map<std::string_view, int> m_productIds;
    std::unordered_map<int, std::vector<double>> m_valuesByColumn;
};

} // namespace vantelo
