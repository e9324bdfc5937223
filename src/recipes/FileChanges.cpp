#include "recipes/FileChanges.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace vantelo {

namespace {

// Writes the content to the temporary file of a QSaveFile, which drops that
// temporary file when it is destroyed without a commit.
std::unique_ptr<QSaveFile> writeTemporary(const FileChange &change, FileChangeFailure *failure)
{
    auto file = std::make_unique<QSaveFile>(change.path);
    // The flush makes a full disk show now rather than at the rename.
    if (file->open(QIODevice::WriteOnly) && file->write(*change.bytes) == change.bytes->size() && file->flush())
        return file;
    *failure = {change.path, false, file->errorString()};
    return nullptr;
}

bool canRemove(const QString &path)
{
    const QFileInfo target(path);
    return target.isSymLink() || !target.isDir();
}

} // namespace

std::optional<FileChangeFailure> applyFileChanges(const std::vector<FileChange> &changes)
{
    std::vector<std::unique_ptr<QSaveFile>> written;
    std::vector<QString> removals;
    FileChangeFailure failure;
    for (const FileChange &change : changes) {
        if (change.bytes) {
            written.push_back(writeTemporary(change, &failure));
            if (!written.back())
                return failure;
        } else if (!canRemove(change.path)) {
            return FileChangeFailure {change.path, true, {}};
        } else {
            removals.push_back(change.path);
        }
    }
    for (const auto &file : written) {
        if (!file->commit())
            return FileChangeFailure {file->fileName(), false, file->errorString()};
    }
    for (const QString &path : removals) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return FileChangeFailure {path, true, file.errorString()};
    }
    return std::nullopt;
}

} // namespace vantelo
