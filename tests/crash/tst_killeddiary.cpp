#include "ChildRun.h"
#include "TempAppFolder.h"
#include "store/Schema.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vantelo;
using namespace vantelo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKills = 200;
constexpr quint32 kSeed = 20260419;
constexpr int kLongestDelayMicroseconds = 150000;

struct Entry {
    QString moment;
    QString product;
    double grams = 0;
    bool operator==(const Entry &) const = default;
};

// The entries of the personal database by id; the file is opened the way
// the program opens it, which rolls back what a kill left half done.
QMap<qint64, Entry> storedEntries(const TempAppFolder &app, QStringList *integrity)
{
    store::Connection db;
    db.open(app.filePath(u"Dezororuvpers.sqlite3"_s), store::Connection::Access::ReadWrite, store::personalTables());
    auto check = db.prepare(u"PRAGMA integrity_check"_s);
    while (check.next())
        *integrity << check.text(0);
    QMap<qint64, Entry> entries;
    auto rows = db.prepare(u"SELECT id, Datetimenow, Productname, Mass FROM Foodprofile"_s);
    while (rows.next())
        entries[rows.integer(0)] = {rows.text(1), rows.text(2), rows.real(3)};
    return entries;
}

QString describe(qint64 id, const Entry &entry)
{
    return u"%1 %2 %3 %4"_s.arg(id).arg(entry.moment, entry.product).arg(entry.grams, 0, 'g', 17);
}

// The first difference between what the database holds and what must be
// there; empty when they agree.
QString difference(const QMap<qint64, Entry> &stored, const QMap<qint64, Entry> &expected)
{
    for (auto entry = expected.begin(); entry != expected.end(); ++entry) {
        if (!stored.contains(entry.key()))
            return u"missing: "_s + describe(entry.key(), entry.value());
        if (stored.value(entry.key()) != entry.value())
            return u"changed: "_s + describe(entry.key(), stored.value(entry.key()));
    }
    for (auto entry = stored.begin(); entry != stored.end(); ++entry) {
        if (!expected.contains(entry.key()))
            return u"unexpected: "_s + describe(entry.key(), entry.value());
    }
    return {};
}

} // namespace

class TestKilledDiary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyAddThatReturnedSurvives();
};

// A child adds and deletes entries through the food diary and is killed at
// random moments. Afterwards the database is sound, every entry whose add
// returned (and whose delete did not) is there unchanged, a delete that
// returned is gone, and of the one step the kill cut short either all
// happened or nothing. A kill leaves what the system has cached to the
// disk, so this proves the steps atomic, not durable against a power loss.
void TestKilledDiary::everyAddThatReturnedSurvives()
{
    TempAppFolder app;
    QRandomGenerator random(kSeed);
    QMap<qint64, Entry> expected;
    qint64 highestId = 0;
    int adds = 0;
    int deletes = 0;
    int addsCutShortButDone = 0;
    int deletesCutShortButDone = 0;
    for (int round = 0; round < kKills; ++round) {
        ChildRun child({u"diary"_s, app.path(), QString::number(kSeed + quint32(round))});
        QVERIFY2(child.waitFor(u"ready"_s), qPrintable(child.transcript()));
        // The rollback journal, synced in full, is what the connection runs with.
        QCOMPARE(child.valueOf(u"pragmas\t"_s), u"delete\t2"_s);
        const auto delay = std::chrono::microseconds(random.bounded(kLongestDelayMicroseconds));
        QVERIFY2(child.killAfter(delay), qPrintable(child.transcript()));

        std::optional<qint64> deleting;
        for (const QString &line : child.lines()) {
            const QStringList fields = line.split(u'\t');
            const qint64 id = fields.value(1).toLongLong();
            if (fields[0] == u"+") {
                expected[id] = {fields.value(2), fields.value(3), fields.value(4).toDouble()};
                highestId = std::max(highestId, id);
                ++adds;
            } else if (fields[0] == u"~") {
                deleting = id;
            } else if (fields[0] == u"-") {
                expected.remove(id);
                deleting.reset();
                ++deletes;
            }
        }

        QStringList integrity;
        const QMap<qint64, Entry> stored = storedEntries(app, &integrity);
        QCOMPARE(integrity, QStringList {u"ok"_s});
        if (deleting && !stored.contains(*deleting)) {
            expected.remove(*deleting);
            ++deletesCutShortButDone;
        }
        // An add the kill cut short may have committed: then it is one entry,
        // with an id above every id said so far.
        const QList<qint64> unsaid = QSet<qint64>(stored.keyBegin(), stored.keyEnd())
                                         .subtract(QSet<qint64>(expected.keyBegin(), expected.keyEnd()))
                                         .values();
        QVERIFY2(unsaid.size() <= 1, qPrintable(u"kill %1: %2 entries nobody added"_s.arg(round).arg(unsaid.size())));
        if (!unsaid.isEmpty()) {
            QVERIFY2(unsaid[0] > highestId, qPrintable(describe(unsaid[0], stored.value(unsaid[0]))));
            expected[unsaid[0]] = stored.value(unsaid[0]);
            highestId = unsaid[0];
            ++addsCutShortButDone;
        }
        const QString wrong = difference(stored, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(u"kill %1 after %2 µs: %3"_s.arg(round).arg(delay.count()).arg(wrong)));
    }
    qInfo("%d kills; %d adds and %d deletes returned; of the steps cut short, %d adds and %d deletes had happened; "
          "%d entries at the end",
        kKills, adds, deletes, addsCutShortButDone, deletesCutShortButDone, int(expected.size()));
    QVERIFY(adds > kKills); // the kills fell among the writes, not all before the first
}

QTEST_GUILESS_MAIN(TestKilledDiary)
#include "tst_killeddiary.moc"
