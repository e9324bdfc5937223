#pragma once

#include "base/AppContext.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace vantelo::test {

// Writes one version of a kind of file through the program's own writer:
// version 0 ("A") or 1 ("B"); `iteration` differs from one call to the next
// and from one run to the next. Returns the writer's message, empty on
// success.
using VersionWriter = std::function<QString(int version, qint64 iteration)>;

// The iteration of the one write the failure test makes; the runs of the
// kill test count theirs from (round + 1) * kIterationsPerRound, after the
// two of the preparation.
constexpr qint64 kIterationsPerRound = 100'000;
constexpr qint64 kFailingIteration = 2'000'000'000;

// A kind of file the program writes, as the kill and failure tests drive it.
struct WriterKind {
    QString name;
    QStringList watched; // files and folders, relative to the application folder, the writes go to
    QString blocked; // the file a folder is put in place of to make the write fail
    bool together = false; // its files are saved as one: all of a kill's files must be of one version
    // Sets up what the writes need, once per application folder.
    std::function<void(AppContext &)> prepare;
    // Computes both versions' contents and returns their writer.
    std::function<VersionWriter(AppContext &)> writer;
    // What the program lists from the kind's folder; a leftover of a killed
    // write must never show up there.
    std::function<QStringList(AppContext &)> listing;
};

// Settings, favourites, a menu, a history export, a recipe, the saved
// download and a backup: every version big enough that writing it takes a
// while.
const std::vector<WriterKind> &writerKinds();
const WriterKind &writerKind(const QString &name);

// Throws the writer's message, if it gave one.
void throwIfError(const QString &error);

// Every file in the kind's places of an application folder, hidden ones and
// those in sub-folders included.
QStringList writtenFiles(const WriterKind &kind, const AppFolder &folder);

} // namespace vantelo::test
