/*
 * Copies the personal database files into a folder under "backup" named after the current date and
 * second, and returns the first error text or an empty string. A file that is already there is
 * never overwritten.
 */
#include "sync/PersonalBackup.h"

#include "common/TextFile.h"
#include "store/Databases.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

QString BackupPersonalDatabases(const AppFolder &folder, const QDateTime &now)
{
    const QString stamp = u"backup/"_s + now.toString(u"yyyy-MM-dd"_s) + now.toString(u"hh-mm-ss"_s);
    const QString target = folder.path(stamp);
    // mkpath also succeeds when the folder already exists, so a second backup within the same
    // second reaches the existence check below.
    if (!QDir().mkpath(target))
        return u"Cannot make the backup folder \"%1\"."_s.arg(QDir::toNativeSeparators(target));

    const std::pair<QStringView, QStringView> copies[] = {
        {store::Databases::kPersonalFile, u"Dezororuvperslocal.sqlite3"},
        {store::Databases::kDownloadedFile, u"Dezororuvpersuploaded.sqlite3"},
    };
    for (const auto &[source, backupName] : copies) {
        const QString from = folder.path(source);
        // A source file that does not exist is skipped without an error.
        if (!QFileInfo::exists(from))
            continue;
        // A second backup within the same second must not replace the first.
        const QString to = folder.path(u"%1/%2"_s.arg(stamp, backupName));
        if (QFileInfo::exists(to))
            return u"The backup file \"%1\" already exists; it was left as it was."_s.arg(QDir::toNativeSeparators(to));
        const TextFileResult copied = copyFileAtomically(from, to);
        if (!copied.ok)
            return copied.error;
    }
    return {};
}

} // namespace vantelo
