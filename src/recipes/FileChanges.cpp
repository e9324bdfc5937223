#include "recipes/FileChanges.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantelo {

namespace {

using Step = FileChangeFailure::Step;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

FileChangeFailure replacing(int error)
{
    return {Step::Replacing, {}, qt_error_string(error)};
}

// A change the old folder's entry of that name rules out: a folder where a
// file is to be written or removed (a link to one is only a link).
std::optional<FileChangeFailure> blockedChange(const QString &folder, const std::vector<FileChange> &changes)
{
    for (const FileChange &change : changes) {
        const QFileInfo target(folder + u'/' + change.name);
        if (target.isDir() && !target.isSymLink())
            return FileChangeFailure {
                change.bytes ? Step::Writing : Step::Removing, change.name, qt_error_string(EISDIR)};
    }
    return std::nullopt;
}

// The hidden names of a save beside the folder: "." + its name, then
// ".saving-" (the new folder being built) or ".saved-" (the old one renamed
// aside), then a random part. Neither the program's listings nor the user's
// file manager show them, and no name typed for a folder ends up like them
// by chance.
const QString kSaving = QStringLiteral(".saving-");
const QString kSaved = QStringLiteral(".saved-");

QString hiddenPrefix(const QFileInfo &folder, const QString &role)
{
    return folder.absolutePath() + QStringLiteral("/.") + folder.fileName() + role;
}

// Removes what saves of the folder that a kill cut short left beside it.
void removeLeftovers(const QFileInfo &folder)
{
    const QString hidden = u'.' + folder.fileName();
    const QFileInfoList entries
        = QDir(folder.absolutePath()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!entry.isSymLink() && (name.startsWith(hidden + kSaving) || name.startsWith(hidden + kSaved)))
            QDir(entry.filePath()).removeRecursively();
    }
}

std::optional<QString> makeHiddenSibling(const QFileInfo &folder, FileChangeFailure *failure)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate
            = hiddenPrefix(folder, kSaving) + QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36);
        if (::mkdir(native(candidate).constData(), 0777) == 0)
            return candidate;
        if (errno != EEXIST)
            break;
    }
    *failure = replacing(errno);
    return std::nullopt;
}

// Links every entry of one folder into another, except the names given;
// sub-folders are made anew and filled the same way. Hard links cost no
// space and keep a file that cannot be read; a file system without them
// gets copies.
bool linkEntries(const QString &from, const QString &to, const QSet<QString> &except, FileChangeFailure *failure)
{
    const QFileInfoList entries
        = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (except.contains(entry.fileName()))
            continue;
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (::mkdir(native(target).constData(), 0777) != 0) {
                *failure = replacing(errno);
                return false;
            }
            if (!linkEntries(entry.filePath(), target, {}, failure))
                return false;
            QFile::setPermissions(target, entry.permissions());
            continue;
        }
        // link() takes a symbolic link itself, not what it points to.
        if (::link(native(entry.filePath()).constData(), native(target).constData()) != 0
            && !QFile::copy(entry.filePath(), target)) {
            *failure = {Step::Replacing, {}, QStringLiteral("cannot copy \"%1\"").arg(entry.fileName())};
            return false;
        }
    }
    return true;
}

bool writeChanges(const QString &folder, const std::vector<FileChange> &changes, FileChangeFailure *failure)
{
    for (const FileChange &change : changes) {
        if (!change.bytes)
            continue; // a file to remove is simply not linked
        QSaveFile file(folder + u'/' + change.name);
        if (!saveWhole(file, *change.bytes)) {
            *failure = {Step::Writing, change.name, file.errorString()};
            return false;
        }
    }
    return true;
}

// Puts the new folder in the old one's place in one step. Where the file
// system cannot exchange two names, the old folder is first renamed aside:
// only a kill between the two renames then leaves the old folder under the
// aside name. Returns the path that now holds the old folder.
std::optional<QString> swapIn(const QString &fresh, const QFileInfo &folder, bool exists, FileChangeFailure *failure)
{
    const QByteArray from = native(fresh);
    const QByteArray to = native(folder.filePath());
    if (!exists) {
        if (::rename(from.constData(), to.constData()) == 0)
            return fresh;
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        return fresh;
    } else if (errno == EINVAL || errno == ENOSYS) {
        const QString aside = hiddenPrefix(folder, kSaved) + fresh.mid(hiddenPrefix(folder, kSaving).size());
        const QByteArray asideName = native(aside);
        if (::rename(to.constData(), asideName.constData()) == 0) {
            if (::rename(from.constData(), to.constData()) == 0)
                return aside;
            const int error = errno;
            ::rename(asideName.constData(), to.constData());
            errno = error;
        }
    }
    *failure = replacing(errno);
    return std::nullopt;
}

} // namespace

std::optional<FileChangeFailure> replaceFolder(const QString &folder, const std::vector<FileChange> &changes)
{
    QFileInfo old(folder);
    if (old.isSymLink() && old.isDir())
        old = QFileInfo(old.canonicalFilePath()); // the folder it leads to is replaced; the link stays
    const bool exists = old.exists();
    if (exists && !old.isDir())
        return replacing(ENOTDIR);
    if (exists) {
        if (auto blocked = blockedChange(old.filePath(), changes))
            return blocked;
    }

    removeLeftovers(old);
    FileChangeFailure failure;
    const std::optional<QString> fresh = makeHiddenSibling(old, &failure);
    if (!fresh)
        return failure;
    QString leftover = *fresh;
    const auto removeLeftover = qScopeGuard([&] { QDir(leftover).removeRecursively(); });

    QSet<QString> changed;
    for (const FileChange &change : changes)
        changed.insert(change.name);
    if (exists && !linkEntries(old.filePath(), *fresh, changed, &failure))
        return failure;
    if (!writeChanges(*fresh, changes, &failure))
        return failure;
    if (exists)
        QFile::setPermissions(*fresh, old.permissions());
    const std::optional<QString> replaced = swapIn(*fresh, old, exists, &failure);
    if (!replaced)
        return failure;
    leftover = *replaced;
    return std::nullopt;
}

} // namespace vantelo
