#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vantelo {

// A change to one file of a folder: new content, or its removal.
struct FileChange {
    QString name; // the file's name inside the folder
    std::optional<QByteArray> bytes; // nothing: remove the file
};

struct FileChangeFailure {
    enum class Step { Writing, Removing, Replacing };
    Step step = Step::Writing;
    QString name; // the file written or removed; empty for Replacing
    QString cause; // the system's words, when it gave any
};

// Makes several changes to the files of a folder as one: the folder is at
// every moment either the old one or the new one as a whole, also when the
// program is killed on the way. The new folder is built beside the old one
// under a hidden name ("." + the folder's name + ".saving-…"): every entry
// of the old folder that no change names is linked into it (copied where
// the file system has no hard links), the new contents are written, and one
// rename swaps the two folders; the old one is removed after. A missing
// folder is made by that rename. A file to write or remove must be a file
// (or missing). A failure before the swap leaves the folder as it was and
// no hidden folder; a kill leaves a hidden folder that nothing reads and
// the next save of the folder removes.
std::optional<FileChangeFailure> replaceFolder(const QString &folder, const std::vector<FileChange> &changes);

} // namespace vantelo
