#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vantelo {

// A change to one file: new content, or its removal.
struct FileChange {
    QString path;
    std::optional<QByteArray> bytes; // nothing: remove the file
};

struct FileChangeFailure {
    QString path;
    bool removing = false;
    QString cause; // the system's words, when it gave any
};

// Makes several changes together. Every new content is first written to a
// temporary file beside its target, and a file to remove must be a file (or
// missing); only when all of that succeeded are the temporary files renamed
// over their targets and the removals done. A failure before that point
// leaves every target as it was and no temporary file; a failure of the
// renames themselves stops at that file.
std::optional<FileChangeFailure> applyFileChanges(const std::vector<FileChange> &changes);

} // namespace vantelo
