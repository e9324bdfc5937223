#include "common/AppFolder.h"

#include <QDir>
#include <QFileInfo>

namespace vantelo {

namespace {

// The entry of a folder whose name equals the given one without regard to
// case: the exact spelling when present, else the first other spelling.
QString matchingEntry(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + u'/' + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

AppFolder::AppFolder(QString root) : m_root(QDir::cleanPath(std::move(root))) { }

QString AppFolder::path(QStringView relative) const
{
    QString result = m_root;
    bool parentExists = QFileInfo(m_root).isDir();
    for (QStringView part : relative.split(QChar(u'/'), Qt::SkipEmptyParts)) {
        for (QStringView piece : part.split(QChar(u'\\'), Qt::SkipEmptyParts)) {
            const QString name = piece.toString();
            const QString entry = parentExists ? matchingEntry(result, name) : name;
            result += u'/' + entry;
            parentExists = parentExists && QFileInfo(result).isDir();
        }
    }
    return result;
}

bool AppFolder::exists(QStringView relative) const
{
    return QFileInfo::exists(path(relative));
}

} // namespace vantelo
