#pragma once

#include "common/AppFolder.h"

#include <QDateTime>
#include <QString>

namespace vantelo {

// Copies the local personal database and the downloaded copy into
// "backup/<yyyy-MM-dd><hh-mm-ss>/" as "Dezororuvperslocal.sqlite3" and
// "Dezororuvpersuploaded.sqlite3" (a missing source is skipped), each
// written under a temporary name and renamed, "backup" made when missing.
// A copy that cannot be written, or a backup file already there, stops it:
// returns the message (the files already there stay); empty on success.
QString BackupPersonalDatabases(const AppFolder &folder, const QDateTime &now);

} // namespace vantelo
