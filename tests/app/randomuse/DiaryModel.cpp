/*
 * Keeps the expected diary as a plain list of entries and compares it with the rows read back from
 * the personal database. add stamps each entry with a rising sequence number. remove finds entries
 * by that number, and dayEntries uses it as the last sort key. differences counts each row
 * identity up for every model entry and down for every stored row, so it compares multisets and
 * ignores the order of rows. readStoredEntries supplies the stored side through a read-only
 * connection of its own.
 */
#include "DiaryModel.h"

#include "store/Sqlite.h"

#include <QMap>

#include <algorithm>
#include <tuple>

namespace vantelo::test {

namespace {

// A row's identity for comparing multisets: profile, moment, product, mass.
using Key = std::tuple<QString, QString, QString, double>;

// Renders a key for a difference line; the mass goes through a second arg call so it can use up to
// 15 significant digits, e.g. a mass of 12.5 ends the line in "12.5 g".
QString describe(const Key &key)
{
    return QStringLiteral("%1 | %2 | %3 | %4 g")
        .arg(std::get<0>(key), std::get<1>(key), std::get<2>(key))
        .arg(std::get<3>(key), 0, 'g', 15);
}

} // namespace

QString ModelEntry::storedMoment() const
{
    // Builds the exact text the stored moment is compared against, in the form "yyyy-MM-dd
    // hh:mm:ss.zzz", milliseconds included; a stored moment written in any other form makes a key
    // that matches no model entry.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("hh:mm:ss.zzz"));
}

bool ModelEntry::sameAs(const ModelEntry &other) const
{
    // Compares every field but sequence, so two entries added separately with the same values
    // count as alike.
    return profile == other.profile && day == other.day && time == other.time && product == other.product
        && grams == other.grams;
}

QList<StoredEntry> readStoredEntries(const QString &databasePath)
{
    store::Connection connection;
    // Opened read-only; rows come back in whatever order the query yields, which differences does
    // not depend on.
    connection.open(databasePath, store::Connection::Access::ReadOnly, {QStringLiteral("Foodprofile")});
    auto rows = connection.prepare(QStringLiteral("SELECT profile, Datetimenow, Productname, Mass FROM Foodprofile"));
    QList<StoredEntry> entries;
    while (rows.next())
        entries.push_back({rows.text(0), rows.text(1), rows.text(2), rows.real(3)});
    return entries;
}

const ModelEntry &DiaryModel::add(ModelEntry entry)
{
    // Sequence numbers start at 1 and are never reused after a removal, so remove cannot hit a
    // later entry by an old number.
    entry.sequence = m_nextSequence++;
    m_entries.push_back(std::move(entry));
    // The reference points into m_entries and holds only until the list next changes.
    return m_entries.back();
}

bool DiaryModel::remove(qint64 sequence)
{
    // removeIf returns how many entries it dropped; with unique sequence numbers that is 0 or 1.
    return m_entries.removeIf([sequence](const ModelEntry &entry) { return entry.sequence == sequence; }) > 0;
}

QList<ModelEntry> DiaryModel::dayEntries(const QString &profile, QDate day) const
{
    QList<ModelEntry> entries;
    for (const ModelEntry &entry : m_entries) {
        if (entry.profile == profile && entry.day == day)
            entries.push_back(entry);
    }
    // Orders by time, then product as UTF-8 bytes, then mass, and sequence breaks the last ties,
    // so the order is total and the same on every call.
    std::sort(entries.begin(), entries.end(), [](const ModelEntry &a, const ModelEntry &b) {
        return std::tuple(a.time, a.product.toUtf8(), a.grams, a.sequence)
            < std::tuple(b.time, b.product.toUtf8(), b.grams, b.sequence);
    });
    return entries;
}

QList<ModelEntry> DiaryModel::rangeEntries(const QString &profile, QDate first, QDate last) const
{
    QList<ModelEntry> entries;
    for (const ModelEntry &entry : m_entries) {
        // Both ends are inclusive; a first day after the last gives an empty list.
        if (entry.profile == profile && entry.day >= first && entry.day <= last)
            entries.push_back(entry);
    }
    return entries;
}

int DiaryModel::countAlike(const ModelEntry &entry) const
{
    // Counts over the whole model, but sameAs compares profile, so only that profile's entries
    // match; the given entry counts itself if it is in the model.
    return int(std::count_if(
        m_entries.begin(), m_entries.end(), [&entry](const ModelEntry &other) { return other.sameAs(entry); }));
}

QStringList DiaryModel::differences(const QList<StoredEntry> &stored) const
{
    // QMap keeps its keys sorted, so the lines come out in key order whatever order the rows were
    // added or read.
    QMap<Key, int> balance; // expected minus stored, per row identity
    for (const ModelEntry &entry : m_entries)
        ++balance[Key(entry.profile, entry.storedMoment(), entry.product, entry.grams)];
    for (const StoredEntry &entry : stored)
        --balance[Key(entry.profile, entry.moment, entry.product, entry.grams)];
    QStringList lines;
    for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
        // Example: two alike model entries and one matching stored row leave balance 1 and the
        // line "missing 1× …"; keys whose balance ends at zero give no line.
        if (it.value() > 0)
            lines << QStringLiteral("missing %1× %2").arg(it.value()).arg(describe(it.key()));
        else if (it.value() < 0)
            lines << QStringLiteral("unexpected %1× %2").arg(-it.value()).arg(describe(it.key()));
    }
    return lines;
}

} // namespace vantelo::test
