#pragma once

#include "common/AppFolder.h"

#include <QStringList>

#include <array>

namespace vantelo {

// The three favourites lists (foods, exercises, measurements), each kept in
// a text file beside the executable with a copy in the active profile's
// folder: one name per line, CR LF, in the interface language's code page.
class Favourites {
public:
    enum List { Foods = 0, Exercises = 1, Measurements = 2 };
    static constexpr std::array<QStringView, 3> kFiles
        = {u"favorites.txt", u"favoritessport.txt", u"favoritesmeasure.txt"};

    Favourites(const AppFolder &folder, QString languageCode);

    // Reads the three files; a file that cannot be read gives an empty list
    // for that file only.
    void load();
    const QStringList &names(List list) const { return m_lists[list]; }

    // Appends a name (duplicates are kept) and saves; false when the name is empty.
    bool add(List list, const QString &name, const QString &profile);
    // Removes the first occurrence of a name, compared without regard to
    // case, and saves; nothing happens (and nothing is saved) when it is absent.
    bool remove(List list, const QString &name, const QString &profile);

    // Writes all three files and their copies in the profile's folder (when
    // it exists). Returns the first error for the user, empty on success.
    QString save(const QString &profile) const;

private:
    AppFolder m_folder;
    QString m_languageCode;
    std::array<QStringList, 3> m_lists;
};

// The lines of a favourites file: every line is a name, empty ones too; a
// last line without a line end counts as well.
QStringList favouriteLines(const QString &text);

} // namespace vantelo
