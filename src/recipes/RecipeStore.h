#pragma once

#include "common/AppFolder.h"
#include "recipes/Recipe.h"
#include "recipes/RecipeFiles.h"

#include <QStringList>

#include <optional>

namespace vantelo {

class Texts;

// The recipes of the folder "Recepts", one sub-folder per recipe, named by
// the recipe. Folder and file names are matched without regard to case, and
// a file that exists under another spelling is replaced under that
// spelling. Messages are in the interface language.
class RecipeStore {
public:
    RecipeStore(AppFolder folder, QString languageCode, const Texts &texts);

    // The recipe folders, sorted as the user's language sorts; files are
    // ignored, and so are hidden folders, among them what a save that was
    // killed half-way left (see replaceFolder).
    QStringList ListRecipes() const;
    // Why a name cannot be a recipe's: it could lead out of "Recepts" or
    // makes a file name too long. Nothing for a usable or empty name.
    std::optional<QString> nameProblem(const QString &name) const;

    // Reads each file of the recipe on its own: a file that cannot be read
    // is one of the problems and the rest still open; a missing Sostav.csv
    // is a problem too, while any other missing file leaves its defaults.
    // An empty name reads only a Settings.ini lying directly in "Recepts".
    OpenedRecipe OpenRecipe(const QString &name) const;
    // Writes the recipe's files together: the recipe's folder is replaced
    // by a new one as a whole (recipes/FileChanges), so a failure or a kill
    // leaves all files old or all new. Makes the folder when it is missing. The card picture is NAME + ".png"; a
    // picture of kind None removes an old file, one of kind Keep leaves it. Returns the message, empty on success; an
    // empty name saves nothing.
    QString SaveRecipe(const Recipe &recipe, const QByteArray &cardPng) const;
    // Removes a recipe folder with all it holds; a symbolic link to a folder
    // is removed as a link. Any refusal or failure gives "Unable to delete
    // path".
    QString DeleteRecipe(const QString &name) const;

private:
    // The recipe's folder relative to the application folder.
    static QString recipeFolder(const QString &name);
    // A file of the recipe, by the spelling it exists under.
    QString filePath(const QString &name, const QString &file) const;
    QString backgroundPath(const QString &name) const;
    QString previousSettings(const Recipe &recipe) const;
    QByteArray textBytes(const QString &text) const;
    // A message that names the recipe and one of its files.
    QString message(int number, const QString &recipe, const QString &file) const;

    AppFolder m_folder;
    QString m_languageCode;
    const Texts &m_texts;
};

} // namespace vantelo
