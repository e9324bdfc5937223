#pragma once

#include "activity/ActivityKind.h"
#include "store/Databases.h"

#include <QDate>

#include <vector>

namespace vantelo {

// One value per calendar day of a period for one logged name: an exercise's
// results added up (result × repeats when there are repeats), a
// measurement's latest value of the day, carried forward over days without
// one. Shared by the log charts and the period statistics.
struct DaySeries {
    QDate first; // the earlier of the two days given
    std::vector<double> values; // first, first + 1, … the later day
    QString unit; // of the last row read; empty without rows
};

// A last day before the first is read as the period between them, so the
// logged days still show.
DaySeries daySeries(store::Databases &databases, const QString &profile, ActivityKind kind, const QString &name,
    QDate firstDay, QDate lastDay);

} // namespace vantelo
