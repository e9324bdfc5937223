#pragma once

#include "store/Sqlite.h"

namespace dbbuild {

// Fills a product database from the sources under the data folder: the
// catalogue (maintabl), the household measures (Meri) and the built-in
// exercise and measurement definitions (EnergyDef), in the language "ENG"
// or "RUS".
void fillProduct(vantelo::store::Connection &db, const QString &language, const QString &dataFolder);

} // namespace dbbuild
