#include "WriterKinds.h"

#include "base/settings/Profiles.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "diary/HistoryFile.h"
#include "diary/MenuFile.h"
#include "recipes/RecipeStore.h"
#include "sync/DownloadedCopy.h"
#include "sync/PersonalBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <array>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {

const QString kProfile = u"Kill"_s;
const QDate kFirstDay {2026, 1, 1};
const QDateTime kFirstBackup {QDate(2026, 1, 1), QTime(0, 0)};
const QString kFavouriteMarker = u"Marker of version B"_s;

QString version(int v)
{
    return v == 0 ? u"first"_s : u"second"_s;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    return file.readAll();
}

QByteArray filler(int v, int kilobytes)
{
    QByteArray bytes;
    for (int i = 0; i < kilobytes * 64; ++i)
        bytes += QByteArray::number(i * (v + 3), 16).rightJustified(16, v == 0 ? 'a' : 'b');
    return bytes;
}

// Diary entries of the profile spread over 60 days, in one transaction.
void fillDiary(AppContext &context, int count)
{
    FoodDiary diary(context.databases(), kProfile);
    store::Transaction transaction(context.databases().personal());
    for (int i = 0; i < count; ++i)
        diary.insertEntry(
            kFirstDay.addDays(i % 60), QTime(6 + i % 15, i % 60), u"Product %1"_s.arg(i % 250), 10 + i % 400);
    transaction.commit();
}

QStringList profileListing(AppContext &context)
{
    return Profiles(context.folder(), context.LanguageCode()).ListProfiles();
}

void makeProfileFolder(AppContext &context)
{
    if (!Profiles(context.folder(), context.LanguageCode()).createFolder(kProfile))
        throw std::runtime_error("cannot make the profile folder");
}

WriterKind settingsKind()
{
    return {u"settings"_s, {u"GrubConfig.ini"_s, u"profile"_s}, u"GrubConfig.ini"_s, false, makeProfileFolder,
        [](AppContext &context) -> VersionWriter {
            std::array<QString, 2> texts;
            for (int v = 0; v < 2; ++v) {
                QString notes = u"[Notes]\r\n"_s; // keys of another version of the program stay in the file
                for (int i = 0; i < 500; ++i)
                    notes += u"Note%1=%2\r\n"_s.arg(i).arg(version(v).repeated(40));
                Settings settings = Settings::defaults(context.LanguageCode());
                settings.profile = kProfile;
                settings.mass = v == 0 ? u"60"_s : u"81"_s;
                texts[size_t(v)] = WriteSettings(notes, settings);
            }
            return [&context, texts](int v, qint64) {
                return Profiles(context.folder(), context.LanguageCode())
                    .writeActiveSettings(texts[size_t(v)], kProfile);
            };
        },
        profileListing};
}

WriterKind favouritesKind()
{
    return {u"favourites"_s, {u"favorites.txt"_s, u"favoritessport.txt"_s, u"favoritesmeasure.txt"_s, u"profile"_s},
        u"favorites.txt"_s, false,
        [](AppContext &context) {
            makeProfileFolder(context);
            // Long lists, as the program finds them at start.
            for (const QStringView file : Favourites::kFiles) {
                QString text;
                for (int i = 0; i < 3000; ++i)
                    text += u"%1 favourite %2\r\n"_s.arg(file).arg(i);
                throwIfError(writeTextFile(context.folder().path(file), text, context.LanguageCode()).error);
            }
        },
        [](AppContext &context) -> VersionWriter {
            // As the program does: the lists read at start, then a name
            // added or removed, which saves all three lists.
            auto favourites = std::make_shared<Favourites>(context.folder(), context.LanguageCode());
            favourites->load();
            return [favourites](int v, qint64) {
                const bool marked = favourites->names(Favourites::Foods).contains(kFavouriteMarker);
                if (v == 1 && !marked)
                    favourites->add(Favourites::Foods, kFavouriteMarker, kProfile);
                if (v == 0 && marked)
                    favourites->remove(Favourites::Foods, kFavouriteMarker, kProfile);
                return favourites->save(kProfile); // add and remove keep a failure to themselves
            };
        },
        profileListing};
}

WriterKind menuKind()
{
    return {u"menu"_s, {u"menu"_s}, u"menu/Plan.csv"_s, false, nullptr,
        [](AppContext &context) -> VersionWriter {
            std::array<std::vector<MenuItem>, 2> menus;
            for (int v = 0; v < 2; ++v) {
                for (int i = 0; i < 12000; ++i)
                    menus[size_t(v)].push_back({u"%1:%2"_s.arg(6 + i % 15).arg(i % 60, 2, 10, QChar(u'0')),
                        u"Product %1 of the %2 menu"_s.arg(i).arg(version(v)), QString::number(10 + i % 500)});
            }
            return [&context, menus](int v, qint64) {
                return MenuStore(context.folder(), context.LanguageCode(), context.texts())
                    .save(u"Plan"_s, menus[size_t(v)]);
            };
        },
        [](AppContext &context) {
            return MenuStore(context.folder(), context.LanguageCode(), context.texts()).names();
        }};
}

WriterKind historyKind()
{
    return {u"history"_s, {u"history"_s}, u"history/Kill.csv"_s, false,
        [](AppContext &context) { fillDiary(context, 5000); },
        [](AppContext &context) -> VersionWriter {
            return [&context](int v, qint64) {
                return exportHistory(context.databases(), kProfile, kFirstDay, kFirstDay.addDays(v == 0 ? 59 : 29),
                    context.folder().path(u"history/Kill.csv"), context.LanguageCode());
            };
        },
        nullptr};
}

WriterKind recipeKind()
{
    return {u"recipe"_s, {u"Recepts"_s}, u"Recepts/Soup/Sostav.csv"_s, true, nullptr,
        [](AppContext &context) -> VersionWriter {
            std::array<Recipe, 2> recipes;
            std::array<QByteArray, 2> cards;
            for (int v = 0; v < 2; ++v) {
                Recipe &recipe = recipes[size_t(v)];
                recipe.name = u"Soup"_s;
                for (int i = 0; i < 1000; ++i)
                    recipe.ingredients.push_back({u"Ingredient %1 of the %2 soup"_s.arg(i).arg(version(v)),
                        QString::number(i), u"%1 g"_s.arg(i)});
                recipe.instructions = u"Stir the %1 soup.\n"_s.arg(version(v)).repeated(1000);
                recipe.settings.style.width = v == 0 ? 480 : 520;
                recipe.picture = {RecipeImage::Kind::Png, filler(v, 60)};
                recipe.background = {RecipeImage::Kind::Png, filler(v, 80)};
                cards[size_t(v)] = filler(v, 120);
            }
            return [&context, recipes, cards](int v, qint64) {
                return RecipeStore(context.folder(), context.LanguageCode(), context.texts())
                    .SaveRecipe(recipes[size_t(v)], cards[size_t(v)]);
            };
        },
        [](AppContext &context) {
            return RecipeStore(context.folder(), context.LanguageCode(), context.texts()).ListRecipes();
        }};
}

// Two sound personal databases of different sizes, made once.
const QString kDownloadSource = u"sources/diary-%1.sqlite3"_s;

WriterKind downloadKind()
{
    return {u"download"_s, {u"SyncDownload"_s}, u"SyncDownload/Dezororuvpers.sqlite3"_s, false,
        [](AppContext &context) {
            QDir().mkpath(context.folder().path(u"sources"));
            const QString personal = context.folder().path(store::Databases::kPersonalFile);
            for (int v = 0; v < 2; ++v) {
                fillDiary(context, 4000);
                if (!QFile::copy(personal, context.folder().path(kDownloadSource.arg(v))))
                    throw std::runtime_error("cannot copy the personal database");
            }
        },
        [](AppContext &context) -> VersionWriter {
            const std::array<QByteArray, 2> bodies {fileBytes(context.folder().path(kDownloadSource.arg(0))),
                fileBytes(context.folder().path(kDownloadSource.arg(1)))};
            return
                [&context, bodies](int v, qint64) { return SaveDownloadedFile(context.folder(), bodies[size_t(v)]); };
        },
        nullptr};
}

WriterKind backupKind()
{
    // Each backup goes to a folder of its own moment; the versions are the
    // same two copies.
    const QDateTime failing = kFirstBackup.addSecs(kFailingIteration);
    return {u"backup"_s, {u"backup"_s},
        u"backup/%1%2/Dezororuvperslocal.sqlite3"_s.arg(
            failing.toString(u"yyyy-MM-dd"_s), failing.toString(u"hh-mm-ss"_s)),
        false,
        [](AppContext &context) {
            fillDiary(context, 3000);
            throwIfError(SaveDownloadedFile(
                context.folder(), fileBytes(context.folder().path(store::Databases::kPersonalFile))));
        },
        [](AppContext &context) -> VersionWriter {
            return [&context](int, qint64 iteration) {
                return BackupPersonalDatabases(context.folder(), kFirstBackup.addSecs(iteration));
            };
        },
        nullptr};
}

} // namespace

const std::vector<WriterKind> &writerKinds()
{
    static const std::vector<WriterKind> kinds {
        settingsKind(), favouritesKind(), menuKind(), historyKind(), recipeKind(), downloadKind(), backupKind()};
    return kinds;
}

const WriterKind &writerKind(const QString &name)
{
    for (const WriterKind &kind : writerKinds()) {
        if (kind.name == name)
            return kind;
    }
    throw std::runtime_error(QStringLiteral("no writer kind %1").arg(name).toStdString());
}

void throwIfError(const QString &error)
{
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

QStringList writtenFiles(const WriterKind &kind, const AppFolder &folder)
{
    QStringList files;
    for (const QString &place : kind.watched) {
        const QString path = folder.path(place);
        if (QFileInfo(path).isFile())
            files << path;
        QDirIterator found(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (found.hasNext())
            files << found.next();
    }
    return files;
}

} // namespace vantelo::test
