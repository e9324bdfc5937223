#pragma once

#include "nutrition/NutrientParameters.h"
#include "store/Databases.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <vector>

namespace vantelo {

class Texts;

// The food diary of one profile: its entries and the day grid built from
// them.
class FoodDiary {
public:
    FoodDiary(store::Databases &databases, QString profile) : m_databases(databases), m_profile(std::move(profile)) { }

    // Adds an entry (also the service the history import uses).
    void insertEntry(const QDateTime &moment, const QString &product, double grams);
    // The same at a wall-clock date and time, kept to their digits.
    void insertEntry(QDate day, QTime time, const QString &product, double grams);

    // A stored entry as the grid shows it, with what identifies its row.
    struct Entry {
        qint64 id = 0;
        QString moment; // Datetimenow as stored
        QString product;
        double grams = 0;
    };

    // The grid of a day: a row per entry in the order eaten, each with the
    // texts of the eight columns, then (when there are entries) the totals
    // row and the percent-of-norm row.
    struct Grid {
        std::vector<QStringList> rows;
        std::vector<Entry> entries; // one per entry row, in row order
        int entryRows() const { return int(entries.size()); }
    };
    Grid dayGrid(QDate day, double XEvalue, double XEneed, const DailyNorms &norms, const Texts &texts);

    // Deletes exactly that stored row (its id, moment, product and mass must
    // all still match); false when it is no longer there.
    bool deleteEntry(const Entry &entry);
    // Saves an edit: deletes the entry and inserts the new one in one
    // transaction, so a failure leaves the entry as it was.
    void replaceEntry(const Entry &entry, const QDateTime &moment, const QString &product, double grams);

private:
    store::Databases &m_databases;
    QString m_profile;
};

} // namespace vantelo
