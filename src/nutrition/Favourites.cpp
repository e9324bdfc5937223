#include "nutrition/Favourites.h"

#include "base/settings/Profiles.h"
#include "common/TextFile.h"

namespace vantelo {

QStringList favouriteLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line, not an empty line
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

Favourites::Favourites(const AppFolder &folder, QString languageCode)
    : m_folder(folder), m_languageCode(std::move(languageCode))
{
}

void Favourites::load()
{
    for (size_t list = 0; list < kFiles.size(); ++list) {
        bool read = false;
        const QString text = readTextFile(m_folder.path(kFiles[list]), m_languageCode, &read);
        m_lists[list] = read ? favouriteLines(text) : QStringList();
    }
}

bool Favourites::add(List list, const QString &name, const QString &profile)
{
    if (name.isEmpty())
        return false;
    m_lists[list].append(name);
    save(profile);
    return true;
}

bool Favourites::remove(List list, const QString &name, const QString &profile)
{
    if (name.isEmpty())
        return false;
    QStringList &names = m_lists[list];
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            names.removeAt(i);
            save(profile);
            return true;
        }
    }
    return false;
}

QString Favourites::save(const QString &profile) const
{
    const Profiles profiles(m_folder, m_languageCode);
    QString firstError;
    for (size_t list = 0; list < kFiles.size(); ++list) {
        QString text;
        for (const QString &name : m_lists[list])
            text += name + QStringLiteral("\r\n");
        const QString working = m_folder.path(kFiles[list]);
        TextFileResult result = writeTextFile(working, text, m_languageCode);
        // The profile's copy is replaced only once a complete new one exists.
        if (result.ok && profiles.folderExists(profile))
            result = copyFileAtomically(working, profiles.profilePath(profile, kFiles[list].toString()));
        if (!result.ok && firstError.isEmpty())
            firstError = result.error;
    }
    return firstError;
}

} // namespace vantelo
