#pragma once

#include "store/Sqlite.h"

namespace vantelo {

// Which side wins when a record is on both sides of a merge.
enum class ConflictPolicy { KeepLocal, TakeDownloaded };

// Merges the downloaded copy of the personal database into the local one:
// Foodprofile, Zamer, Dish and EnergyDef, records flowing from the copy into
// the local file only. One transaction: a failure anywhere leaves the local
// file as it was, and the error (store::DatabaseError) reaches the caller.
void MergeDownloadedDatabase(store::Connection &local, store::Connection &downloaded, ConflictPolicy policy);

} // namespace vantelo
