#pragma once

#include "common/AppFolder.h"

#include <QByteArray>
#include <QString>

namespace vantelo {

// Writes a downloaded personal database to "SyncDownload/Dezororuvpers.sqlite3"
// (the folder made when missing) under a temporary name, renamed when
// complete, then checks it: opened read-only, Foodprofile, Zamer, Dish and
// EnergyDef present, "PRAGMA quick_check" ok. Returns the message of what
// failed (a bad file is removed again); empty when the copy is ready to merge.
QString SaveDownloadedFile(const AppFolder &folder, const QByteArray &body);

} // namespace vantelo
