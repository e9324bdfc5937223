#pragma once

#include "store/Sqlite.h"

namespace vantelo::store {

// Row counts of the personal database over all profiles, shown on the
// synchronisation page.
struct DatabaseCounts {
    qint64 diaryEntries = 0;
    qint64 dishes = 0;
    qint64 logEntries = 0;
    qint64 definitions = 0;
};

DatabaseCounts countPersonalRows(Connection &personal);

} // namespace vantelo::store
