#include "recipes/RecipeStore.h"

#include "base/texts/Texts.h"
#include "common/SafeName.h"
#include "common/TextFile.h"
#include "recipes/FileChanges.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr int kUnsafeNameText = 1548;
constexpr int kMissingFileText = 1566;
constexpr int kUnreadableFileText = 1567;
constexpr int kUnwritableFileText = 1568;
constexpr int kUndeletableFileText = 1569;
constexpr int kNoFolderText = 1570;
constexpr int kLongNameText = 1571;
constexpr int kUnableToDeleteText = 1572;
constexpr int kUnreplaceableFolderText = 1593;

const QString kRecipesFolder = u"Recepts"_s;
const QString kIngredientsFile = u"Sostav.csv"_s;
const QString kInstructionsFile = u"Act.csv"_s;
const QString kSettingsFile = u"Settings.ini"_s;
const QString kPictureSuffix = u"ImageRecepta.png"_s; // the longest of the name-based files
const QString kBackgroundSuffix = u"ImageFon.png"_s;
const QString kNewBackgroundSuffix = u"imagefon.png"_s;
const QString kCardSuffix = u".png"_s;
constexpr qsizetype kMaxFileNameBytes = 255;

enum class FileState { Missing, Unreadable, Read };

struct FileContent {
    FileState state = FileState::Missing;
    QByteArray bytes;
};

FileContent readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::Unreadable, {}};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileState::Unreadable, {}};
    return {FileState::Read, bytes};
}

RecipeImage imageOf(const FileContent &file)
{
    switch (file.state) {
    case FileState::Missing:
        return {};
    case FileState::Unreadable:
        return {RecipeImage::Kind::Keep, {}};
    case FileState::Read:
        break;
    }
    return {RecipeImage::Kind::Png, file.bytes};
}

// A picture to write, or an old one to remove; one to keep changes nothing.
void addImageChange(std::vector<FileChange> &changes, const QString &path, const RecipeImage &image)
{
    const QString file = QFileInfo(path).fileName();
    if (image.kind == RecipeImage::Kind::Png)
        changes.push_back({file, image.png});
    else if (image.kind == RecipeImage::Kind::None)
        changes.push_back({file, std::nullopt});
}

} // namespace

RecipeStore::RecipeStore(AppFolder folder, QString languageCode, const Texts &texts)
    : m_folder(std::move(folder)), m_languageCode(std::move(languageCode)), m_texts(texts)
{
}

QStringList RecipeStore::ListRecipes() const
{
    // Without QDir::Hidden the listing leaves out the hidden folders of saves.
    QStringList names = QDir(m_folder.path(kRecipesFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QCollator collator {QLocale()};
    std::sort(names.begin(), names.end(), collator);
    return names;
}

std::optional<QString> RecipeStore::nameProblem(const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    if (!isSafeFileName(name))
        return m_texts.TextByNumber(kUnsafeNameText).arg(name);
    if ((name + kPictureSuffix).toUtf8().size() > kMaxFileNameBytes)
        return m_texts.TextByNumber(kLongNameText).arg(name);
    return std::nullopt;
}

OpenedRecipe RecipeStore::OpenRecipe(const QString &name) const
{
    OpenedRecipe opened;
    Recipe &recipe = opened.recipe;
    recipe.name = name;
    if (name.isEmpty()) {
        // Without a recipe only a Settings.ini beside the recipes can be read.
        const FileContent settings = readFile(m_folder.path(kRecipesFolder + u'/' + kSettingsFile));
        if (settings.state == FileState::Read)
            recipe.settings = readRecipeSettings(decodeText(settings.bytes, m_languageCode));
        return opened;
    }
    if (const auto problem = nameProblem(name)) {
        opened.problems << *problem;
        return opened;
    }
    // Each file on its own: one that cannot be read is said and the rest open.
    const auto read = [&](const QString &file) {
        FileContent content = readFile(filePath(name, file));
        if (content.state == FileState::Unreadable)
            opened.problems << message(kUnreadableFileText, name, file);
        return content;
    };
    if (const FileContent settings = read(kSettingsFile); settings.state == FileState::Read)
        recipe.settings = readRecipeSettings(decodeText(settings.bytes, m_languageCode));
    if (const FileContent act = read(kInstructionsFile); act.state == FileState::Read)
        recipe.instructions = readInstructions(decodeText(act.bytes, m_languageCode));
    const FileContent sostav = read(kIngredientsFile);
    if (sostav.state == FileState::Read)
        recipe.ingredients = readIngredients(decodeText(sostav.bytes, m_languageCode));
    else if (sostav.state == FileState::Missing)
        opened.problems << message(kMissingFileText, name, kIngredientsFile);
    opened.complete = sostav.state == FileState::Read;
    recipe.picture = imageOf(read(name + kPictureSuffix));
    recipe.background = imageOf(read(name + kBackgroundSuffix));
    return opened;
}

QString RecipeStore::SaveRecipe(const Recipe &recipe, const QByteArray &cardPng) const
{
    const QString &name = recipe.name;
    if (name.isEmpty())
        return {};
    if (const auto problem = nameProblem(name))
        return *problem;
    const QString folder = m_folder.path(recipeFolder(name));
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return message(kNoFolderText, name, QDir::toNativeSeparators(folder));

    const auto change = [&](const QString &file, const QByteArray &bytes) {
        return FileChange {QFileInfo(filePath(name, file)).fileName(), bytes};
    };
    std::vector<FileChange> changes {
        change(kIngredientsFile, textBytes(writeIngredients(recipe.ingredients))),
        change(kInstructionsFile, textBytes(writeInstructions(recipe.instructions))),
        change(kSettingsFile, textBytes(writeRecipeSettings(recipe.settings, previousSettings(recipe)))),
        change(name + kCardSuffix, cardPng),
    };
    addImageChange(changes, filePath(name, name + kPictureSuffix), recipe.picture);
    addImageChange(changes, backgroundPath(name), recipe.background);
    // All files change together: a kill or a failure never leaves a recipe
    // with some files old and some new.
    const std::optional<FileChangeFailure> failure = replaceFolder(folder, changes);
    if (!failure)
        return {};
    switch (failure->step) {
    case FileChangeFailure::Step::Writing:
        return m_texts.TextByNumber(kUnwritableFileText).arg(name, failure->name, failure->cause);
    case FileChangeFailure::Step::Removing:
        return message(kUndeletableFileText, name, failure->name);
    case FileChangeFailure::Step::Replacing:
        break;
    }
    if (!QFileInfo(folder).isDir())
        return message(kNoFolderText, name, QDir::toNativeSeparators(folder));
    return m_texts.TextByNumber(kUnreplaceableFolderText).arg(name, QDir::toNativeSeparators(folder), failure->cause);
}

QString RecipeStore::DeleteRecipe(const QString &name) const
{
    // Only the safety of the name matters here: a folder made by hand with a
    // name too long for the recipe's files can still be removed.
    const QString refusal = m_texts.TextByNumber(kUnableToDeleteText);
    if (!isSafeFileName(name))
        return refusal;
    const QString path = m_folder.path(recipeFolder(name));
    const QFileInfo target(path);
    if (!target.isDir()) // a folder, or a link to one
        return refusal;
    if (target.isSymLink())
        return QFile::remove(path) ? QString() : refusal; // the link, never what it points to
    return QDir(path).removeRecursively() ? QString() : refusal;
}

QString RecipeStore::recipeFolder(const QString &name)
{
    return kRecipesFolder + u'/' + name;
}

QString RecipeStore::filePath(const QString &name, const QString &file) const
{
    return m_folder.path(recipeFolder(name) + u'/' + file);
}

QString RecipeStore::backgroundPath(const QString &name) const
{
    // Saved under the spelling it is opened by when one exists in any case,
    // so that an open never finds an older file of another spelling.
    const QString existing = filePath(name, name + kBackgroundSuffix);
    return QFileInfo::exists(existing) ? existing : filePath(name, name + kNewBackgroundSuffix);
}

QString RecipeStore::previousSettings(const Recipe &recipe) const
{
    // The keys of the file being replaced stay; a recipe saved under a new
    // name takes those of the file it was opened from.
    bool read = false;
    const QString text = readTextFile(filePath(recipe.name, kSettingsFile), m_languageCode, &read);
    return read ? text : recipe.settings.iniText;
}

QByteArray RecipeStore::textBytes(const QString &text) const
{
    return encodeText(text, m_languageCode);
}

QString RecipeStore::message(int number, const QString &recipe, const QString &file) const
{
    return m_texts.TextByNumber(number).arg(recipe, file);
}

} // namespace vantelo
