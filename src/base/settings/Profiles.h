#pragma once

#include "common/AppFolder.h"

#include <QStringList>

namespace vantelo {

// The profiles of an installation: "profile/NAME/" holds each profile's own
// copies of the settings and favourites files, and the copies beside the
// executable are those of the active profile.
class Profiles {
public:
    static const QStringList kProfileFiles; // GrubConfig.ini and the three favourites files
    static constexpr QStringView kSettingsFile = u"GrubConfig.ini";

    Profiles(const AppFolder &folder, QString languageCode);

    // The profile folders, in the order the file system lists them.
    QStringList ListProfiles() const;
    // A name can be a profile when it names one folder inside "profile/".
    static bool isUsableName(const QString &name);
    // Creates the profile's folder if it is missing; false when it cannot be made.
    bool createFolder(const QString &name) const;
    bool folderExists(const QString &name) const;

    // The settings file beside the executable; empty text when there is none.
    QString readActiveSettings(bool *exists = nullptr) const;
    // Writes the active settings file, then the profile's copy of it when the
    // profile's folder exists. The copy replaces the old one only once it is
    // complete. Returns the message for the user, empty on success.
    QString writeActiveSettings(const QString &text, const QString &profile) const;
    // Makes a profile's files the active ones: each file the profile has
    // replaces the active copy; a file it lacks leaves no active copy.
    void activate(const QString &profile) const;

    QString activePath(const QString &file) const;
    QString profilePath(const QString &profile, const QString &file) const;

private:
    AppFolder m_folder;
    QString m_languageCode;
};

} // namespace vantelo
