#include "TempAppFolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace vantelo::test {

namespace {

void copyFile(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error(QStringLiteral("cannot copy %1 to %2").arg(from, to).toStdString());
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

TempAppFolder::TempAppFolder(const QString &languageMarker)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary application folder");
    const QString stage = QStringLiteral(VANTELO_STAGE_DIR);
    for (const char *name : {"Dezororuvprog.sqlite3", "Dezororuvprogeng.sqlite3", "Language.sqlite3", "Addresses.ini",
             "help-ENG.html", "help-RUS.html"})
        copyFile(stage + u'/' + QLatin1String(name), filePath(QLatin1String(name)));
    copyFile(QStringLiteral(VANTELO_TEMPLATE_DIR "/Dezororuvpers.sqlite3"),
        filePath(QStringLiteral("Dezororuvpers.sqlite3")));
    for (const char *folder : {"profile", "menu", "history", "Recepts", "backup", "SyncDownload"})
        QDir(path()).mkdir(QLatin1String(folder));
    if (!languageMarker.isEmpty())
        writeFile(languageMarker, {});
}

void TempAppFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    QFile file(filePath(relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(file.fileName()).toStdString());
}

void TempAppFolder::openForWriting(store::Connection &connection, const QString &fileName) const
{
    connection.open(filePath(fileName), store::Connection::Access::ReadWrite);
}

} // namespace vantelo::test
