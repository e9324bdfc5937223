#include "base/settings/Profiles.h"

#include "common/SafeName.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>

namespace vantelo {

const QStringList Profiles::kProfileFiles = {QStringLiteral("GrubConfig.ini"), QStringLiteral("favorites.txt"),
    QStringLiteral("favoritessport.txt"), QStringLiteral("favoritesmeasure.txt")};

Profiles::Profiles(const AppFolder &folder, QString languageCode)
    : m_folder(folder), m_languageCode(std::move(languageCode))
{
}

QStringList Profiles::ListProfiles() const
{
    return QDir(m_folder.path(u"profile")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

bool Profiles::isUsableName(const QString &name)
{
    // The name becomes a folder name: it must not lead out of "profile/".
    return isSafeFileName(name);
}

bool Profiles::createFolder(const QString &name) const
{
    if (!isUsableName(name))
        return false;
    return QDir().mkpath(m_folder.path(QStringLiteral("profile/") + name));
}

bool Profiles::folderExists(const QString &name) const
{
    return isUsableName(name) && QFileInfo(m_folder.path(QStringLiteral("profile/") + name)).isDir();
}

QString Profiles::activePath(const QString &file) const
{
    return m_folder.path(file);
}

QString Profiles::profilePath(const QString &profile, const QString &file) const
{
    return m_folder.path(QStringLiteral("profile/%1/%2").arg(profile, file));
}

QString Profiles::readActiveSettings(bool *exists) const
{
    return readTextFile(activePath(kSettingsFile.toString()), m_languageCode, exists);
}

QString Profiles::writeActiveSettings(const QString &text, const QString &profile) const
{
    const QString active = activePath(kSettingsFile.toString());
    const TextFileResult written = writeTextFile(active, text, m_languageCode);
    if (!written.ok)
        return written.error;
    if (!folderExists(profile))
        return {}; // no folder, no copy: not an error
    if (!copyFileAtomically(active, profilePath(profile, kSettingsFile.toString())).ok)
        return QStringLiteral("cant copy inifile");
    return {};
}

void Profiles::activate(const QString &profile) const
{
    for (const QString &file : kProfileFiles) {
        const QString own = profilePath(profile, file);
        const QString active = activePath(file);
        // A copy that fails must not leave the previous profile's file active,
        // or the next save would carry it into this profile.
        if (!folderExists(profile) || !QFile::exists(own) || !copyFileAtomically(own, active).ok)
            QFile::remove(active);
    }
}

} // namespace vantelo
