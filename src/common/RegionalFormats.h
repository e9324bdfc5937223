#pragma once

#include <QString>

namespace vantelo {

// The user's short date format, always with a four-digit year: a two-digit
// year reads back a century off.
QString shortDateFormat();
// The user's time format with seconds and without a zone name.
QString timeWithSecondsFormat();

} // namespace vantelo
