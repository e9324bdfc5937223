#pragma once

#include "nutrition/NutrientParameters.h"
#include "store/Databases.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantelo {

class Texts;

// The food diary of one profile: its entries and the day grid built from
// them.
class FoodDiary {
public:
    static constexpr int kColumns = 8; // time, product, mass, protein, fat, carbohydrate, energy, bread units

    FoodDiary(store::Databases &databases, QString profile) : m_databases(databases), m_profile(std::move(profile)) { }

    // Adds an entry (also the service the history import uses).
    void insertEntry(const QDateTime &moment, const QString &product, double grams);

    // The grid of a day: a row per entry in the order eaten, each with the
    // texts of the eight columns, then (when there are entries) the totals
    // row and the percent-of-norm row.
    struct Grid {
        std::vector<QStringList> rows;
        int entryRows = 0;
    };
    Grid dayGrid(QDate day, double XEvalue, double XEneed, const DailyNorms &norms, const Texts &texts);

    // Deletes exactly one entry shown in the grid: the first stored entry of
    // the product and mass on that day at that hour and minute. Returns the
    // entry's time of day when one was deleted.
    std::optional<QTime> deleteEntry(
        QDate day, const QString &timeText, const QString &product, const QString &massText);

private:
    store::Databases &m_databases;
    QString m_profile;
};

} // namespace vantelo
