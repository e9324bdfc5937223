#pragma once

#include "common/AppFolder.h"
#include "store/Databases.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace vantelo {

// A history file: the marker "VanteloEatHistory", the profile it came from,
// then three lines per diary entry (moment, product, mass) in the user's
// regional formats, CR LF after every line.

// The moment as a history file writes it: the short date with a four-digit
// year, a blank and the time with seconds; the date alone at midnight.
QString historyMomentText(QDate day, QTime time);
// Reads a moment back to the same wall-clock digits. A two-digit year
// (files of earlier versions) is taken in the century that puts the date
// nearest today.
struct WallClock {
    QDate day;
    QTime time;
};
std::optional<WallClock> parseHistoryMoment(const QString &text, QDate today);

// The export file's name: the profile, the first day, "-", the last day, in
// the short date format, and ".csv"; "/", "\" and control characters become
// ".", so the name is a file inside "history".
QString historyFileName(const QString &profile, QDate first, QDate last);

// Writes the profile's entries of the days into the file, replacing it only
// once complete. Returns an error text, empty on success.
QString exportHistory(store::Databases &databases, const QString &profile, QDate first, QDate last, const QString &path,
    const QString &languageCode);

struct HistoryImport {
    int inserted = 0;
    int skipped = 0; // already in the profile
    QList<int> badLines; // the first line of every record that cannot be read; then nothing is inserted
};
// Reads a history file's text into the profile's diary, in one transaction.
// A record already there (the same moment to the second, product and mass)
// is skipped, counted per key, so two identical meals in a file stay two. A
// record with an unreadable moment, an empty product, a mass that is not a
// finite number ≥ 0, or missing lines makes the whole file refused.
HistoryImport importHistory(store::Databases &databases, const QString &profile, const QString &text, QDate today);

} // namespace vantelo
