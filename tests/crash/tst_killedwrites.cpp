#include "ChildRun.h"
#include "TempAppFolder.h"
#include "WriterKinds.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <optional>

using namespace vantelo;
using namespace vantelo::test;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKillsPerKind = 40;
constexpr quint32 kSeed = 20260418;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two versions of every file a kind writes, by file name, as the child
// copied them after writing each.
using References = QHash<QString, std::array<QByteArray, 2>>;

References readReferences(const QString &folder)
{
    References references;
    for (int v = 0; v < 2; ++v) {
        const QDir versionFolder(folder + (v == 0 ? u"/A"_s : u"/B"_s));
        for (const QString &name : versionFolder.entryList(QDir::Files | QDir::Hidden))
            references[name][size_t(v)] = fileBytes(versionFolder.filePath(name));
    }
    return references;
}

// Every file of the kind's places, by its path in the application folder.
QMap<QString, QByteArray> snapshot(const WriterKind &kind, const TempAppFolder &app)
{
    QMap<QString, QByteArray> files;
    for (const QString &path : writtenFiles(kind, AppFolder(app.path())))
        files[QDir(app.path()).relativeFilePath(path)] = fileBytes(path);
    return files;
}

// A file inside a hidden folder is part of a save that a kill cut short.
bool inHiddenFolder(const QString &relativePath)
{
    const QStringList parts = relativePath.split(u'/');
    return std::any_of(parts.begin(), parts.end() - 1, [](const QString &part) { return part.startsWith(u'.'); });
}

// What the child's preparation left: both versions written once, A last.
struct Prepared {
    References references;
    QString listing;
    qint64 cycleMicroseconds = 0;
    QString failure; // the child's transcript when it failed
};

Prepared prepare(const WriterKind &kind, const TempAppFolder &app, const QTemporaryDir &references)
{
    ChildRun child({u"prepare"_s, kind.name, app.path(), references.path()});
    if (!child.finish())
        return {{}, {}, 0, child.transcript()};
    return {
        readReferences(references.path()), child.valueOf(u"listing: "_s), child.valueOf(u"cycle "_s).toLongLong(), {}};
}

} // namespace

class TestKilledWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWritesLeaveOldOrNew_data();
    void killedWritesLeaveOldOrNew();
    void failedWritesKeepTheOldFiles_data();
    void failedWritesKeepTheOldFiles();
    void cleanupTestCase();

private:
    int m_kills = 0;
};

void TestKilledWrites::killedWritesLeaveOldOrNew_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("seed");
    quint32 seed = kSeed;
    for (const WriterKind &kind : writerKinds())
        QTest::newRow(qPrintable(kind.name)) << kind.name << seed++;
}

// After every kill each file is version A or version B as a whole, never a
// mix, an empty file or missing once it existed; a recipe's files are all
// of one version. What else is left is a temporary file that the program's
// listings do not show.
void TestKilledWrites::killedWritesLeaveOldOrNew()
{
    QFETCH(QString, kind);
    QFETCH(quint32, seed);
    const WriterKind &writer = writerKind(kind);
    TempAppFolder app;
    QTemporaryDir referenceFolder;
    const Prepared prepared = prepare(writer, app, referenceFolder);
    QVERIFY2(prepared.failure.isEmpty(), qPrintable(prepared.failure));
    const References &references = prepared.references;
    QVERIFY(!references.isEmpty());
    bool versionsDiffer = false;
    for (const auto &versions : references) {
        QVERIFY(!versions[0].isEmpty() && !versions[1].isEmpty());
        versionsDiffer = versionsDiffer || versions[0] != versions[1];
    }

    // A file of one of the two versions; none for a temporary one.
    const auto versionsOf = [&](const QString &path) -> const std::array<QByteArray, 2> * {
        const auto found = references.constFind(QFileInfo(path).fileName());
        return found == references.end() || inHiddenFolder(path) ? nullptr : &*found;
    };
    QSet<QString> present; // files there once: they must stay
    for (const QString &path : snapshot(writer, app).keys()) {
        if (versionsOf(path))
            present.insert(path);
    }

    QRandomGenerator random(seed);
    std::array<int, 2> versionsSeen {};
    int leftovers = 0;
    int killsAfterAWrite = 0;
    for (int round = 0; round < kKillsPerKind; ++round) {
        ChildRun child({u"loop"_s, kind, app.path(), QString::number(round)});
        QVERIFY2(child.waitFor(u"ready"_s), qPrintable(child.transcript()));
        // What the program lists after the last kill is what it listed before.
        QCOMPARE(child.valueOf(u"listing: "_s), prepared.listing);
        const auto delay = std::chrono::microseconds(random.bounded(3 * prepared.cycleMicroseconds + 1));
        QVERIFY2(child.killAfter(delay), qPrintable(child.transcript()));
        ++m_kills;
        killsAfterAWrite += child.lines().contains(u"wrote"_s) ? 1 : 0;

        std::optional<int> saveVersion;
        QSet<QString> now;
        const QMap<QString, QByteArray> files = snapshot(writer, app);
        for (auto file = files.begin(); file != files.end(); ++file) {
            const std::array<QByteArray, 2> *versions = versionsOf(file.key());
            if (!versions) {
                ++leftovers;
                continue;
            }
            const int version = file.value() == (*versions)[0] ? 0 : file.value() == (*versions)[1] ? 1 : -1;
            QVERIFY2(version >= 0,
                qPrintable(u"kill %1 (%2 µs): %3 is neither version (%4 bytes)"_s.arg(round)
                               .arg(delay.count())
                               .arg(file.key(), QString::number(file.value().size()))));
            if ((*versions)[0] != (*versions)[1]) {
                ++versionsSeen[size_t(version)];
                if (writer.together)
                    QVERIFY2(saveVersion.value_or(version) == version,
                        qPrintable(u"kill %1: files of both versions, %2 among them"_s.arg(round).arg(file.key())));
                saveVersion = version;
            }
            now.insert(file.key());
        }
        for (const QString &path : present)
            QVERIFY2(now.contains(path), qPrintable(u"kill %1: %2 is missing"_s.arg(round).arg(path)));
        present = now;
    }
    qInfo("%s: %d kills, %d after a completed write; files found of version A %d times, of B %d times (where they "
          "differ); %d files at the end; temporary files found %d times",
        qPrintable(kind), kKillsPerKind, killsAfterAWrite, versionsSeen[0], versionsSeen[1], int(present.size()),
        leftovers);
    QVERIFY(killsAfterAWrite > 0); // not every kill came before the first write was done
    if (versionsDiffer)
        QVERIFY(versionsSeen[0] > 0 && versionsSeen[1] > 0);
}

void TestKilledWrites::failedWritesKeepTheOldFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("folderInPlace"); // else the disk takes only 4 KB of a file
    for (const WriterKind &kind : writerKinds()) {
        QTest::addRow("%s, a folder in the place of the file", qPrintable(kind.name)) << kind.name << true;
        QTest::addRow("%s, a disk full after 4 KB", qPrintable(kind.name)) << kind.name << false;
    }
}

// A write that fails says why and leaves every file as it was, with no
// temporary file beside it.
void TestKilledWrites::failedWritesKeepTheOldFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, folderInPlace);
    const WriterKind &writer = writerKind(kind);
    TempAppFolder app;
    QTemporaryDir referenceFolder;
    const QString failure = prepare(writer, app, referenceFolder).failure;
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (folderInPlace) {
        const QString blocked = app.filePath(writer.blocked);
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked));
        app.writeFile(writer.blocked + u"/inside"_s, "kept");
    }
    const QMap<QString, QByteArray> before = snapshot(writer, app);

    ChildRun child({u"once"_s, kind, app.path(), folderInPlace ? u"0"_s : u"4096"_s});
    QVERIFY2(child.finish(), qPrintable(child.transcript()));
    const QString message = child.valueOf(u"result: "_s);
    QVERIFY2(!message.isEmpty(), qPrintable(child.transcript()));
    QVERIFY2(!message.endsWith(QFile().errorString()), qPrintable(message)); // a cause, not "Unknown error"
    qInfo("%s", qPrintable(message));
    QCOMPARE(snapshot(writer, app), before);
}

void TestKilledWrites::cleanupTestCase()
{
    qInfo("%d kills in all", m_kills);
}

QTEST_GUILESS_MAIN(TestKilledWrites)
#include "tst_killedwrites.moc"
