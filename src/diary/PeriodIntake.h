#pragma once

#include "activity/DaySeries.h"
#include "store/Databases.h"

#include <QDate>

namespace vantelo {

// The daily intake of one nutrition parameter over a period: one pass over
// the period's entries in moment order (no sorting), each product valued as
// the day view values it (the user's dish of the name first, else
// the catalogue product; a value the source lacks counts 0). Bread units are
// carbohydrate divided by the grams per unit (0 while that is 0). A last day
// before the first is read as the period between them.
DaySeries intakeByDay(
    store::Databases &databases, const QString &profile, int parameter, QDate firstDay, QDate lastDay, double XEvalue);

} // namespace vantelo
