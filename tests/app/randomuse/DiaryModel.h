#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace vantelo::test {

// One diary entry as the user made it: whose, when, what and how much.
struct ModelEntry {
    QString profile;
    QDate day;
    QTime time;
    QString product;
    double grams = 0;
    qint64 sequence = 0; // the order of adding: entries alike are listed in it

    // The moment as the personal database stores it.
    QString storedMoment() const;
    bool sameAs(const ModelEntry &other) const;
};

// A Foodprofile row as the database holds it.
struct StoredEntry {
    QString profile;
    QString moment;
    QString product;
    double grams = 0;
};

// Reads every Foodprofile row through a read-only connection of its own, so
// only what the program has committed is seen.
QList<StoredEntry> readStoredEntries(const QString &databasePath);

// The diary as it should be after what the user did, kept apart from the
// program: every entry of every profile, in the order of adding.
class DiaryModel {
public:
    // Adds an entry and gives it the next sequence number.
    const ModelEntry &add(ModelEntry entry);
    // Removes the entry with that sequence number; false when there is none.
    bool remove(qint64 sequence);

    // The entries of a profile's day in the day grid's order: by moment,
    // then product and mass, then the order of adding.
    QList<ModelEntry> dayEntries(const QString &profile, QDate day) const;
    // The entries of a profile from the first day to the last, in the order
    // of adding.
    QList<ModelEntry> rangeEntries(const QString &profile, QDate first, QDate last) const;
    // How many entries of the profile are alike the given one.
    int countAlike(const ModelEntry &entry) const;

    // What differs between the model and the stored rows, one line per
    // difference; empty when they agree.
    QStringList differences(const QList<StoredEntry> &stored) const;

    int size() const { return int(m_entries.size()); }

private:
    QList<ModelEntry> m_entries;
    qint64 m_nextSequence = 1;
};

} // namespace vantelo::test
