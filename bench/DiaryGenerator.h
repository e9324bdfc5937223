#pragma once

#include "store/Databases.h"

namespace vantelo::bench {

// Fills a personal database with years of a realistic diary: three profiles,
// meals at breakfast, lunch, dinner and snacks of products drawn from the
// catalogue (1 entry in 20 a dish of the user's), user dishes and
// definitions, and a log of exercise and measurements of every profile with
// the catalogue's definitions (energy = rate × body mass × minutes / 60).
// Seeded: the same settings always give the same database.
struct DiaryShape {
    QString mainProfile = QStringLiteral("Anna");
    QDate lastDay {2026, 12, 12};
    int years = 10;
    int entriesPerDay = 20; // the main profile; the two others eat less often
    int dishes = 300;
    int definitions = 40;
    quint32 seed = 20261212;
};

struct GeneratedCounts {
    qint64 diaryEntries = 0;
    qint64 logEntries = 0;
    int dishes = 0;
    int definitions = 0;
};

GeneratedCounts generateDiary(store::Databases &databases, const DiaryShape &shape);

} // namespace vantelo::bench
