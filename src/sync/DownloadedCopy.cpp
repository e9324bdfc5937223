#include "sync/DownloadedCopy.h"

#include "common/TextFile.h"
#include "store/Databases.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// What makes the file unfit to merge; empty when it is a sound personal
// database. The connection is closed again before this returns, so the file
// can be removed or opened by the merge.
QString diaryProblem(const QString &path)
{
    try {
        store::Connection connection;
        connection.open(path, store::Connection::Access::ReadOnly, store::personalTables());
        auto check = connection.prepare(u"PRAGMA quick_check"_s);
        QStringList findings;
        while (check.next())
            findings << check.text(0);
        if (findings == QStringList {u"ok"_s})
            return {};
        return u"the database check found: %1"_s.arg(findings.join(u"; "_s));
    } catch (const store::DatabaseError &error) {
        return error.message();
    }
}

} // namespace

QString SaveDownloadedFile(const AppFolder &folder, const QByteArray &body)
{
    const QString path = folder.path(store::Databases::kDownloadedFile);
    const QString folderPath = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folderPath))
        return u"Cannot make the folder \"%1\" for the downloaded diary."_s.arg(QDir::toNativeSeparators(folderPath));
    const TextFileResult written = writeFileAtomically(path, body);
    if (!written.ok)
        return written.error;

    const QString problem = diaryProblem(path);
    if (problem.isEmpty())
        return {};
    // Nothing is left that a later merge or backup could take for the copy.
    QFile::remove(path);
    return u"The downloaded file \"%1\" is not a usable diary database and was removed: %2"_s.arg(
        QDir::toNativeSeparators(path), problem);
}

} // namespace vantelo
