#pragma once

#include "store/Sqlite.h"

namespace dbbuild {

// Fills WordTrans from a table with the columns Number, RUS and ENG.
void fillLanguage(vantelo::store::Connection &db, const QString &tsvPath);

} // namespace dbbuild
