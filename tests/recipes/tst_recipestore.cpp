/*
 * Tests RecipeStore and the free functions that read and write a recipe's files under Recepts in a
 * temporary application folder: ingredients in Sostav.csv, instructions in Act.csv, card settings
 * in Settings.ini, and PNG files for the card, picture and background. Each Fixture opens the
 * databases and texts for one language, and store() builds a fresh RecipeStore on each call, so
 * only what lies on disk is shared between calls. Most tests compare snapshot() of a folder before
 * and after an operation, to show that refusals and failures leave every file, folder and link as
 * they were. Expected messages are built from the same numbered texts, with arg filling in the
 * name and file.
 */
#include "FileSizeLimit.h"
#include "TempAppFolder.h"
#include "base/texts/Texts.h"
#include "recipes/RecipeStore.h"
#include "store/Databases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace vantelo;
using namespace Qt::Literals::StringLiterals;
using vantelo::test::TempAppFolder;

namespace {

struct Fixture {
    TempAppFolder app;
    // Declared after app, so the folder exists when the databases are pointed at it.
    store::Databases db {AppFolder(app.path())};
    std::unique_ptr<Texts> texts;
    QString language;

    explicit Fixture(const QString &languageCode = u"ENG"_s) : language(languageCode)
    {
        db.OpenDatabases(language);
        texts = std::make_unique<Texts>(db.texts(), language);
        texts->TextByNumber(1); // reads the texts now, so that later snapshots see no database activity
    }
    // A new store on each call, so no store state carries over between operations; only the files
    // do.
    RecipeStore store() const { return RecipeStore(AppFolder(app.path()), language, *texts); }
    QString text(int number) const { return texts->TextByNumber(number); }
    // An empty relative path gives the Recepts folder itself, as foldersAreMade uses.
    QString recipePath(const QString &relative) const { return app.filePath(u"Recepts/"_s + relative); }
    void makeFolder(const QString &relative) const { QVERIFY(QDir().mkpath(recipePath(relative))); }
    void writeRecipeFile(const QString &relative, const QByteArray &bytes) const
    {
        app.writeFile(u"Recepts/"_s + relative, bytes);
    }
};

// Every entry under a folder: files with their bytes, folders and links
// marked, so that two snapshots differ when anything was written, added,
// removed or renamed.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // Subdirectories are walked without following links, so a linked folder shows as one link
    // entry and its target is never read.
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink())
            entries[name] = "link to " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            entries[name] = "folder";
        else if (QFile file(info.filePath()); file.open(QIODevice::ReadOnly))
            entries[name] = file.readAll();
    }
    return entries;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Returns a marker on failure, so a missing file never compares equal to empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QString joined(const std::vector<Ingredient> &ingredients)
{
    QStringList rows;
    for (const Ingredient &ingredient : ingredients)
        rows << ingredient.name + u'|' + ingredient.mass + u'|' + ingredient.shownMass;
    return rows.join(u'/');
}

// Settings where every value differs from its default, and the blocks from
// one another, with an alpha-0 colour among them.
RecipeSettings everyValueSet()
{
    RecipeSettings settings;
    // Block i gets the family "Family i", size 9.5 + i and colour 0x00123456 plus 0x11000000 times
    // i. Block 0 thus has alpha 0 and blocks 1 to 3 have alpha 0x11, 0x22 and 0x33, and the flags
    // follow i's parity and range so no two blocks match.
    for (int i = 0; i < 4; ++i) {
        BlockStyle &block = settings.style.blocks[size_t(i)];
        block = {u"Family %1"_s.arg(i), 9.5 + i, 0x00123456u + 0x11000000u * quint32(i), i % 2 == 0, i % 2 == 1, i > 1,
            i == 0 || i == 3, i == 0, i == 1, i > 1};
    }
    settings.style.height = 700;
    settings.style.width = 500.5;
    // Fractional values such as 13.5 and 360.5 check that non-integer layout numbers survive a
    // write and a read.
    settings.layout = {{13.5, 23}, {101, 7.25}, {400, 50}, {5, 6}, {0.5, 1}, 120, 360.5, 210, 90, 80, true};
    return settings;
}

Recipe sampleRecipe(const QString &name, const QString &ingredient = u"Beetroot"_s)
{
    Recipe recipe;
    recipe.name = name;
    // A comma inside a name and a fractional mass check that the ingredient file keeps both as
    // they are.
    recipe.ingredients = {{ingredient, u"200"_s, u"200 g"_s}, {u"Carrots, raw"_s, u"150.5"_s, u"1 carrot"_s}};
    recipe.instructions = u"Boil the beetroot.\nAdd the carrots.\n\nServe hot."_s;
    recipe.settings = everyValueSet();
    recipe.picture = {RecipeImage::Kind::Png, "picture bytes"};
    recipe.background = {RecipeImage::Kind::Png, "background bytes"};
    return recipe;
}

// Bytes handed over as the card picture; a save writes them to NAME.png unchanged.
const QByteArray kCard = "card bytes";

void compareRecipes(const Recipe &opened, const Recipe &saved)
{
    QCOMPARE(opened.name, saved.name);
    QCOMPARE(joined(opened.ingredients), joined(saved.ingredients));
    QCOMPARE(opened.instructions, saved.instructions);
    // Settings are compared both as written text and by equality, so a difference either
    // comparison sees is caught.
    QCOMPARE(writeRecipeSettings(opened.settings, {}), writeRecipeSettings(saved.settings, {}));
    QVERIFY(opened.settings.style == saved.settings.style);
    QVERIFY(opened.settings.layout == saved.settings.layout);
    // The bytes are compared first so a failure shows them, and the equality then also covers the
    // kind.
    QCOMPARE(opened.picture.png, saved.picture.png);
    QVERIFY(opened.picture == saved.picture);
    QCOMPARE(opened.background.png, saved.background.png);
    QVERIFY(opened.background == saved.background);
}

} // namespace

class TestRecipeStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void ingredientFile_data();
    void ingredientFile();
    void instructionFile_data();
    void instructionFile();
    void settingsDefaults();
    void settingsReadEveryForm();
    void undrawableValuesTakeDefaults_data();
    void undrawableValuesTakeDefaults();
    void settingsKeepOtherKeys();

    void roundTrip_data();
    void roundTrip();
    void codePageBytes();
    void foreignKeysStay();
    void pictureKinds();

    void refusedNamesChangeNothing_data();
    void refusedNamesChangeNothing();
    void nameLengthCountsBytes();
    void emptyNameTouchesNoRecipe();
    void namesAreCaseBlind();
    void otherSpellingsAreReplaced();

    void missingIngredientsStillOpen();
    void unreadableFiles_data();
    void unreadableFiles();
    void blockedSaveChangesNothing_data();
    void blockedSaveChangesNothing();
    void foldersAreMade();
    void fullDiskChangesNothing();
    void leftoversOfAKilledSave();

    void listing();
    void deleteRemovesExactlyTheFolder();
    void deleteRemovesALinkOnly();
    void deleteRefusals_data();
    void deleteRefusals();
};

void TestRecipeStore::ingredientFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("ingredients");
    QTest::addColumn<bool>("asWritten");
    QTest::newRow("three lines each") << QByteArray("Beetroot\r\n200\r\n200 g\r\nSalt\r\n5\r\n1 pinch\r\n")
                                      << u"Beetroot|200|200 g/Salt|5|1 pinch"_s << true;
    // Seven lines make two full rows and a third with only a name, its mass and shown mass left
    // empty.
    QTest::newRow("7 lines give three rows")
        << QByteArray("a\r\n1\r\n1 g\r\nb\r\n2\r\n2 g\r\nc\r\n") << u"a|1|1 g/b|2|2 g/c||"_s << false;
    // Rows marked false are read but not expected back, because the writer ends every line with CR
    // LF.
    QTest::newRow("no final CR LF") << QByteArray("a\r\n1\r\n1 g") << u"a|1|1 g"_s << false;
    QTest::newRow("LF alone") << QByteArray("a\n1\n1 g\n") << u"a|1|1 g"_s << false;
    QTest::newRow("empty") << QByteArray() << QString() << true;
}

void TestRecipeStore::ingredientFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, ingredients);
    QFETCH(bool, asWritten);
    const std::vector<Ingredient> read = readIngredients(QString::fromUtf8(file));
    QCOMPARE(joined(read), ingredients);
    if (asWritten)
        QCOMPARE(writeIngredients(read).toUtf8(), file);
}

void TestRecipeStore::instructionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<bool>("asWritten");
    QTest::newRow("lines") << QByteArray("Boil.\r\n\r\nServe.\r\n") << u"Boil.\n\nServe."_s << true;
    QTest::newRow("no final CR LF") << QByteArray("Boil.\r\nServe.") << u"Boil.\nServe."_s << false;
    // The last CR LF ends the final line, so "Boil.\r\n\r\n" keeps one empty line and reads as
    // "Boil.\n", and writing adds the ending back.
    QTest::newRow("ends with an empty line") << QByteArray("Boil.\r\n\r\n") << u"Boil.\n"_s << true;
    QTest::newRow("empty") << QByteArray() << QString() << true;
}

void TestRecipeStore::instructionFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, instructions);
    QFETCH(bool, asWritten);
    QCOMPARE(readInstructions(QString::fromUtf8(file)), instructions);
    if (asWritten)
        QCOMPARE(writeInstructions(instructions).toUtf8(), file);
}

void TestRecipeStore::settingsDefaults()
{
    // An empty text gives every default, equal to a default-built TRecept and CardLayout.
    const RecipeSettings settings = readRecipeSettings({});
    QVERIFY(settings.style == TRecept {});
    QVERIFY(settings.layout == CardLayout {});
    QCOMPARE(settings.style.width, 480.f);
    QCOMPARE(settings.style.block(CardBlock::Title).family, u"calibri"_s);

    // Written in the order of the table, every number in the general form.
    const QString text = writeRecipeSettings(settings, {});
    QVERIFY(text.startsWith(u"[Adv]\r\nHimVisible=0\r\n[View]\r\nLabelDeistviyaReceptaBold=0\r\n"
                            "LabelmassareceptaBold=0\r\nLabelReceptHimBold=0\r\nLabelReceptTitleBold=0\r\n"
                            "LabelDeistviyaReceptaUnder=0\r\n"_s));
    QVERIFY(text.contains(u"LabelReceptTitleAlright=0\r\nLabelDeistviyaReceptacolor=clBlack\r\n"_s));
    QVERIFY(text.contains(u"LabelReceptTitleSize=12\r\nLabelDeistviyaReceptaFamily=calibri\r\n"_s));
    QVERIFY(text.contains(u"[PosX]\r\nLabelDeistviyaReceptaPosX=3\r\nLabelmassareceptaPosX=92\r\n"_s));
    QVERIFY(text.endsWith(u"Splitter17=200\r\n[Size]\r\nImageReceptawidth=100\r\nImageReceptaHeight=100\r\n"
                          "ImageFonwidth=480\r\nImageFonHeight=640\r\n"_s));
}

void TestRecipeStore::settingsReadEveryForm()
{
    // Under a Russian default locale, 10,5 is read with its comma and 11.5 with a point.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Section names match regardless of case and spaces, and himvisible = 2 and Bold=-1 both read
    // as true.
    const RecipeSettings settings = readRecipeSettings(u"[ adv ]\r\nhimvisible = 2\r\n"
                                                       "[View]\r\nLabelmassareceptaBold=-1\r\n"
                                                       "LabelReceptHimStrike=1\r\n"
                                                       "LabelDeistviyaReceptaSize=10,5\r\n"
                                                       "LabelmassareceptaSize=11.5\r\n"
                                                       "LabelReceptHimcolor=$00123456\r\n"
                                                       "LabelReceptTitlecolor=clred\r\n"
                                                       "LabelDeistviyaReceptacolor=16711680\r\n"
                                                       "LabelReceptTitleFamily=Times New Roman\r\n"
                                                       "[Size]\r\nImageFonwidth=640,25\r\n"_s);
    QVERIFY(settings.layout.himVisible);
    QVERIFY(settings.style.block(CardBlock::Ingredients).bold);
    QVERIFY(settings.style.block(CardBlock::Nutrients).strike);
    QCOMPARE(settings.style.block(CardBlock::Instructions).size, 10.5);
    QCOMPARE(settings.style.block(CardBlock::Ingredients).size, 11.5);
    QCOMPARE(settings.style.block(CardBlock::Nutrients).colour, 0x00123456u); // alpha 0 kept
    // clred gives 0x000000FF, red in the lowest byte, and the decimal 16711680 is 0x00FF0000, so a
    // plain number is taken as the colour value itself.
    QCOMPARE(settings.style.block(CardBlock::Title).colour, 0x000000FFu);
    QCOMPARE(settings.style.block(CardBlock::Instructions).colour, 0x00FF0000u);
    QCOMPARE(settings.style.block(CardBlock::Title).family, u"Times New Roman"_s);
    QCOMPARE(settings.style.width, 640.25f);

    // Written over the file's own text, the key keeps its spelling but its value is normalised:
    // himvisible = 2 comes back as himvisible=1.
    const QString text = writeRecipeSettings(settings, settings.iniText);
    QVERIFY(text.contains(u"LabelReceptHimStrike=1\r\n"_s));
    QVERIFY(text.contains(u"LabelReceptHimcolor=$00123456\r\n"_s));
    QVERIFY(text.contains(u"LabelDeistviyaReceptaSize=10,5\r\n"_s)); // the regional separator
    QVERIFY(text.contains(u"himvisible=1\r\n"_s)); // the spelling of the file stays
}

void TestRecipeStore::undrawableValuesTakeDefaults_data()
{
    QTest::addColumn<QString>("ini");
    QTest::newRow("nan") << u"[View]\r\nLabelReceptTitleSize=nan\r\n"_s;
    QTest::newRow("inf") << u"[Size]\r\nImageFonwidth=inf\r\n"_s;
    QTest::newRow("1e999") << u"[PosX]\r\nSplitter14=1e999\r\n"_s;
    QTest::newRow("font size 0") << u"[View]\r\nLabelDeistviyaReceptaSize=0\r\n"_s;
    QTest::newRow("font size above 500") << u"[View]\r\nLabelmassareceptaSize=501\r\n"_s;
    QTest::newRow("negative card height") << u"[Size]\r\nImageFonHeight=-5\r\n"_s;
    QTest::newRow("card above 10000") << u"[Size]\r\nImageFonwidth=10001\r\n"_s;
    QTest::newRow("position far away") << u"[PosY]\r\nImageReceptaPosY=1e300\r\n"_s;
    QTest::newRow("word as a number") << u"[PosX]\r\nLabelReceptHimPosX=left\r\n"_s;
    QTest::newRow("word as a boolean") << u"[Adv]\r\nHimVisible=yes\r\n"_s;
    QTest::newRow("word as a colour") << u"[View]\r\nLabelReceptHimcolor=reddish\r\n"_s;
    QTest::newRow("empty family") << u"[View]\r\nLabelReceptTitleFamily=\r\n"_s;
}

void TestRecipeStore::undrawableValuesTakeDefaults()
{
    QFETCH(QString, ini);
    // Each row holds one value that cannot be drawn, and the whole read must still equal the
    // defaults, so the bad value is dropped and nothing else changes. Font sizes 0 and 501 and
    // card sizes -5 and 10001 are all refused here.
    const RecipeSettings settings = readRecipeSettings(ini);
    QVERIFY(settings.style == TRecept {});
    QVERIFY(settings.layout == CardLayout {});
}

void TestRecipeStore::settingsKeepOtherKeys()
{
    const QString previous = u"[Extra]\r\nOwn=1\r\n[View]\r\nMine=x\r\nLabelReceptTitleBold=0\r\n"_s;
    RecipeSettings settings;
    settings.style.block(CardBlock::Title).bold = true;
    const QString text = writeRecipeSettings(settings, previous);
    // Unknown sections and keys stay in their place and order, and the known key is rewritten
    // where it stood instead of being appended, so it occurs only once.
    QVERIFY(text.startsWith(u"[Extra]\r\nOwn=1\r\n[View]\r\nMine=x\r\nLabelReceptTitleBold=1\r\n"_s));
    QCOMPARE(text.count(u"LabelReceptTitleBold"_s), 1);
    // Writing the result over itself changes nothing.
    QCOMPARE(writeRecipeSettings(settings, text), text);
}

void TestRecipeStore::roundTrip_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ingredient");
    QTest::newRow("English") << u"ENG"_s << u"en_GB"_s << u"Borscht"_s << u"Beetroot"_s;
    QTest::newRow("Russian") << u"RUS"_s << u"ru_RU"_s << u"Борщ"_s << u"Свёкла"_s;
    // Han characters under the RUS language give a name and text that its code page cannot hold.
    QTest::newRow("beyond the code page") << u"RUS"_s << u"ru_RU"_s << u"红烧肉"_s << u"五花肉"_s;
}

void TestRecipeStore::roundTrip()
{
    QFETCH(QString, language);
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(QString, ingredient);
    QLocale::setDefault(QLocale(locale));
    Fixture f(language);
    const Recipe recipe = sampleRecipe(name, ingredient);
    // An empty string from SaveRecipe means success; anything else is the message to show.
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    const QMap<QString, QByteArray> saved = snapshot(f.recipePath(name));
    // Exactly six files: the three text files and three PNGs named after the recipe, sorted to
    // match the order of the QMap keys.
    QStringList files {u"Act.csv"_s, u"Settings.ini"_s, u"Sostav.csv"_s, name + u".png"_s, name + u"ImageRecepta.png"_s,
        name + u"imagefon.png"_s};
    files.sort();
    QCOMPARE(saved.keys(), files);
    QCOMPARE(saved.value(name + u".png"_s), kCard);

    const OpenedRecipe opened = f.store().OpenRecipe(name);
    QCOMPARE(opened.problems, QStringList());
    QVERIFY(opened.complete);
    compareRecipes(opened.recipe, recipe);
    // A QCOMPARE inside compareRecipes only leaves that helper, so the test checks for a failure
    // and stops here itself.
    if (QTest::currentTestFailed())
        return;

    // Saving what was opened must reproduce every byte, so a read loses nothing the writer wrote.
    QCOMPARE(f.store().SaveRecipe(opened.recipe, kCard), QString());
    QCOMPARE(snapshot(f.recipePath(name)), saved); // the same bytes
}

void TestRecipeStore::codePageBytes()
{
    Fixture f(u"RUS"_s);
    Recipe recipe = sampleRecipe(u"Борщ"_s);
    recipe.ingredients = {{u"Свёкла"_s, u"200"_s, u"200 г"_s}};
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    // Text the language's code page can hold is stored in that code page, one byte per letter.
    QCOMPARE(
        fileBytes(f.recipePath(u"Борщ/Sostav.csv"_s)), QByteArray("\xd1\xe2\xb8\xea\xeb\xe0\r\n200\r\n200 \xe3\r\n"));

    // One character outside the code page makes the whole file UTF-8, and it still opens to the
    // same ingredients.
    recipe.ingredients.push_back({u"五花肉"_s, u"100"_s, u"100 г"_s});
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    QCOMPARE(fileBytes(f.recipePath(u"Борщ/Sostav.csv"_s)), writeIngredients(recipe.ingredients).toUtf8());
    QCOMPARE(joined(f.store().OpenRecipe(u"Борщ"_s).recipe.ingredients), joined(recipe.ingredients));
}

void TestRecipeStore::foreignKeysStay()
{
    Fixture f;
    f.makeFolder(u"Soup"_s);
    f.writeRecipeFile(u"Soup/Sostav.csv"_s, "Water\r\n500\r\n500 g\r\n");
    f.writeRecipeFile(u"Soup/Settings.ini"_s, "[Extra]\r\nOwn=1\r\n[View]\r\nMine=2\r\nLabelReceptTitleBold=1\r\n");
    const auto hasForeignKeys = [&](const QString &file) {
        const QByteArray text = fileBytes(f.recipePath(file));
        return text.startsWith("[Extra]\r\nOwn=1\r\n[View]\r\nMine=2\r\n");
    };

    OpenedRecipe opened = f.store().OpenRecipe(u"Soup"_s);
    QVERIFY(opened.recipe.settings.style.block(CardBlock::Title).bold);
    // A change to a known key is saved while the foreign keys stay at the start of the file.
    opened.recipe.settings.layout.himVisible = true;
    QCOMPARE(f.store().SaveRecipe(opened.recipe, kCard), QString());
    QVERIFY(hasForeignKeys(u"Soup/Settings.ini"_s));
    QVERIFY(readRecipeSettings(QString::fromUtf8(fileBytes(f.recipePath(u"Soup/Settings.ini"_s)))).layout.himVisible);

    // Saved under a new name, the recipe takes them along; a recipe made
    // afresh and saved over the old one keeps those of the file.
    opened.recipe.name = u"Soup 2"_s;
    QCOMPARE(f.store().SaveRecipe(opened.recipe, kCard), QString());
    QVERIFY(hasForeignKeys(u"Soup 2/Settings.ini"_s));
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    QVERIFY(hasForeignKeys(u"Soup/Settings.ini"_s));
}

void TestRecipeStore::pictureKinds()
{
    Fixture f;
    Recipe recipe = sampleRecipe(u"Pie"_s);
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    QVERIFY(QFile::exists(f.recipePath(u"Pie/PieImageRecepta.png"_s)));

    // None removes the old picture; Keep leaves the file as it is.
    f.writeRecipeFile(u"Pie/Pieimagefon.png"_s, "changed elsewhere");
    recipe.picture = {};
    // Keep leaves the file alone even though its bytes here are empty, while the default image
    // removes the picture file.
    recipe.background = {RecipeImage::Kind::Keep, {}};
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    QVERIFY(!QFile::exists(f.recipePath(u"Pie/PieImageRecepta.png"_s)));
    QCOMPARE(fileBytes(f.recipePath(u"Pie/Pieimagefon.png"_s)), QByteArray("changed elsewhere"));
    const OpenedRecipe opened = f.store().OpenRecipe(u"Pie"_s);
    // A missing picture opens as the default image and is not counted as a problem.
    QVERIFY(opened.recipe.picture == RecipeImage {});
    QCOMPARE(opened.recipe.background.kind, RecipeImage::Kind::Png);
    QCOMPARE(opened.problems, QStringList());
}

void TestRecipeStore::refusedNamesChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("refusal");
    QTest::newRow("dot dot") << u".."_s << 1548;
    QTest::newRow("into the menus") << u"../menu"_s << 1548;
    QTest::newRow("backslash") << u"a\\b"_s << 1548;
    QTest::newRow("slash") << u"/"_s << 1548;
    QTest::newRow("control character") << u"Soup\tnew"_s << 1548;
    // 240 bytes plus the 16 of ImageRecepta.png make a 256-byte file name.
    QTest::newRow("too long for the picture file") << QString(240, u'x') << 1571;
}

void TestRecipeStore::refusedNamesChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(int, refusal);
    Fixture f;
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    // A file outside Recepts that ../menu would reach, so the snapshot shows it is left alone.
    f.app.writeFile(u"menu/Breakfast.csv"_s, "VanteloMenu\r\n");
    const QMap<QString, QByteArray> before = snapshot(f.app.path());
    const QString message = f.text(refusal).arg(name);

    // nameProblem, SaveRecipe and OpenRecipe all give the same filled-in message, while
    // DeleteRecipe answers with its own single refusal text.
    QCOMPARE(f.store().nameProblem(name).value_or(QString()), message);
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(name), kCard), message);
    const OpenedRecipe opened = f.store().OpenRecipe(name);
    QCOMPARE(opened.problems, QStringList {message});
    QVERIFY(!opened.complete);
    QVERIFY(opened.recipe.ingredients.empty());
    QCOMPARE(f.store().DeleteRecipe(name), f.text(1572));
    QCOMPARE(snapshot(f.app.path()), before);
}

void TestRecipeStore::nameLengthCountsBytes()
{
    Fixture f;
    const QString longest(119, u'щ'); // 238 bytes of UTF-8, and 16 of "ImageRecepta.png"
    QVERIFY(!f.store().nameProblem(longest));
    // One more letter adds 2 bytes: 240 + 16 = 256 is refused, while 238 + 16 = 254 passes.
    QVERIFY(f.store().nameProblem(longest + u'щ'));
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(longest), kCard), QString());
    QVERIFY(f.store().OpenRecipe(longest).complete);
}

void TestRecipeStore::emptyNameTouchesNoRecipe()
{
    Fixture f;
    f.writeRecipeFile(u"Settings.ini"_s, "[Size]\r\nImageFonwidth=300\r\n");
    f.writeRecipeFile(u"Sostav.csv"_s, "Water\r\n500\r\n500 g\r\n");
    const QMap<QString, QByteArray> before = snapshot(f.app.path());
    QVERIFY(!f.store().nameProblem({}));
    // With an empty name SaveRecipe reports success but writes nothing, not even over the
    // Settings.ini and Sostav.csv lying in Recepts.
    QCOMPARE(f.store().SaveRecipe(sampleRecipe({}), kCard), QString());
    QCOMPARE(snapshot(f.app.path()), before);

    // Opening the empty name reads only that Settings.ini: no ingredients, not complete, and no
    // problem reported.
    const OpenedRecipe opened = f.store().OpenRecipe({});
    QCOMPARE(opened.recipe.settings.style.width, 300.f); // the Settings.ini beside the recipes
    QVERIFY(opened.recipe.ingredients.empty());
    QVERIFY(!opened.complete);
    QCOMPARE(opened.problems, QStringList());
}

void TestRecipeStore::namesAreCaseBlind()
{
    Fixture f;
    const Recipe recipe = sampleRecipe(u"борщ"_s);
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    // Opened with a capital first letter, the lowercase folder is still found.
    const OpenedRecipe opened = f.store().OpenRecipe(u"Борщ"_s);
    QVERIFY(opened.complete);
    QCOMPARE(joined(opened.recipe.ingredients), joined(recipe.ingredients));
    QCOMPARE(opened.recipe.background.png, recipe.background.png);

    Recipe again = opened.recipe;
    again.instructions = u"Changed."_s;
    QCOMPARE(f.store().SaveRecipe(again, kCard), QString());
    // Saving under the other capitalisation reuses the existing folder and file spellings instead
    // of adding a second recipe.
    QCOMPARE(f.store().ListRecipes(), QStringList {u"борщ"_s});
    QCOMPARE(snapshot(f.recipePath(u"борщ"_s)).keys(),
        QStringList({u"Act.csv"_s, u"Settings.ini"_s, u"Sostav.csv"_s, u"борщ.png"_s, u"борщImageRecepta.png"_s,
            u"борщimagefon.png"_s}));
    QCOMPARE(fileBytes(f.recipePath(u"борщ/Act.csv"_s)), QByteArray("Changed.\r\n"));
}

void TestRecipeStore::otherSpellingsAreReplaced()
{
    Fixture f;
    f.makeFolder(u"SOUP"_s);
    // Every file already exists under a different capitalisation, so the save must overwrite those
    // files in place rather than add correctly spelled ones.
    const QStringList spellings {u"sostav.CSV"_s, u"ACT.csv"_s, u"settings.ini"_s, u"soup.PNG"_s,
        u"soupimagerecepta.png"_s, u"SoupImageFon.png"_s};
    for (const QString &file : spellings)
        f.writeRecipeFile(u"SOUP/"_s + file, "old");

    const Recipe recipe = sampleRecipe(u"Soup"_s);
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    const QMap<QString, QByteArray> files = snapshot(f.recipePath(u"SOUP"_s));
    QStringList sorted = spellings;
    sorted.sort();
    QCOMPARE(files.keys(), sorted);
    QCOMPARE(files.value(u"SoupImageFon.png"_s), recipe.background.png);
    QCOMPARE(files.value(u"soup.PNG"_s), kCard);
    compareRecipes(f.store().OpenRecipe(u"soup"_s).recipe, sampleRecipe(u"soup"_s));

    // With both spellings of the background there, save writes the one open reads.
    f.writeRecipeFile(u"SOUP/Soupimagefon.png"_s, "another spelling");
    Recipe changed = recipe;
    changed.background.png = "newer background";
    QCOMPARE(f.store().SaveRecipe(changed, kCard), QString());
    QCOMPARE(f.store().OpenRecipe(u"Soup"_s).recipe.background.png, changed.background.png);
}

void TestRecipeStore::missingIngredientsStillOpen()
{
    Fixture f;
    f.makeFolder(u"Soup"_s);
    f.writeRecipeFile(u"Soup/Act.csv"_s, "Boil.\r\n");
    f.writeRecipeFile(u"Soup/Settings.ini"_s, "[Adv]\r\nHimVisible=1\r\n");
    f.writeRecipeFile(u"Soup/SoupImageRecepta.png"_s, "picture");
    const OpenedRecipe opened = f.store().OpenRecipe(u"Soup"_s);
    QVERIFY(!opened.complete);
    // A missing Sostav.csv is the only problem reported and makes the recipe incomplete, yet
    // instructions, settings and picture are still read.
    QCOMPARE(opened.problems, QStringList {f.text(1566).arg(u"Soup"_s, u"Sostav.csv"_s)});
    QCOMPARE(opened.recipe.instructions, u"Boil."_s);
    QVERIFY(opened.recipe.settings.layout.himVisible);
    QVERIFY((opened.recipe.picture == RecipeImage {RecipeImage::Kind::Png, "picture"}));
    // No background file opens as the default image, with no problem reported.
    QVERIFY(opened.recipe.background == RecipeImage {});

    // A folder made by hand with only Sostav.csv opens with every default.
    f.makeFolder(u"Bread"_s);
    f.writeRecipeFile(u"Bread/Sostav.csv"_s, "Flour\r\n500\r\n500 g\r\n");
    const OpenedRecipe bread = f.store().OpenRecipe(u"Bread"_s);
    QVERIFY(bread.complete);
    QCOMPARE(bread.problems, QStringList());
    QVERIFY(bread.recipe.settings.style == TRecept {});
}

void TestRecipeStore::unreadableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("complete");
    QTest::newRow("ingredients") << u"Sostav.csv"_s << false;
    QTest::newRow("instructions") << u"Act.csv"_s << true;
    QTest::newRow("settings") << u"Settings.ini"_s << true;
    QTest::newRow("picture") << u"SoupImageRecepta.png"_s << true;
    QTest::newRow("background") << u"SoupImageFon.png"_s << true;
}

void TestRecipeStore::unreadableFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, complete);
    Fixture f;
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    QVERIFY(QFile::remove(AppFolder(f.app.path()).path(u"Recepts/Soup/"_s + file)));
    // The file is replaced by a folder of the same name, which exists but cannot be read.
    f.makeFolder(u"Soup/"_s + file); // a folder cannot be read as a file

    const OpenedRecipe opened = f.store().OpenRecipe(u"Soup"_s);
    // Each unreadable file gives one problem naming the recipe and the file, but only Sostav.csv
    // makes the recipe incomplete.
    QCOMPARE(opened.problems, QStringList {f.text(1567).arg(u"Soup"_s, file)});
    QCOMPARE(opened.complete, complete);
    const bool picture = file.endsWith(u".png"_s);
    // An unreadable picture or background opens as Keep, so a later save leaves the folder in its
    // place alone.
    QCOMPARE(opened.recipe.picture.kind == RecipeImage::Kind::Keep, file == u"SoupImageRecepta.png"_s);
    QCOMPARE(opened.recipe.background.kind == RecipeImage::Kind::Keep, file == u"SoupImageFon.png"_s);
    if (picture) {
        // A picture kept as it is does not stop the save, and stays.
        QCOMPARE(f.store().SaveRecipe(opened.recipe, kCard), QString());
        QVERIFY(QFileInfo(f.recipePath(u"Soup/"_s + file)).isDir());
    }
}

void TestRecipeStore::blockedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("removingPicture");
    QTest::addColumn<int>("message");
    QTest::newRow("a folder in the place of Act.csv") << u"Act.csv"_s << false << 1568;
    QTest::newRow("a folder in the place of the card") << u"Soup.png"_s << false << 1568;
    // When the picture is to be removed, a folder in its place gives a different message.
    QTest::newRow("a folder in the place of the picture to remove") << u"SoupImageRecepta.png"_s << true << 1569;
}

void TestRecipeStore::blockedSaveChangesNothing()
{
    QFETCH(QString, blocked);
    QFETCH(bool, removingPicture);
    QFETCH(int, message);
    Fixture f;
    Recipe recipe = sampleRecipe(u"Soup"_s);
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    // A folder in a target's place refuses the write before anything is
    // renamed; the temporary files beside it have names of their own.
    QVERIFY(QFile::remove(f.recipePath(u"Soup/"_s + blocked)));
    f.makeFolder(u"Soup/"_s + blocked);
    // A file inside the blocking folder must still be there after the save.
    f.writeRecipeFile(u"Soup/"_s + blocked + u"/inside"_s, "kept");
    const QMap<QString, QByteArray> before = snapshot(f.app.path());

    recipe.ingredients.push_back({u"Salt"_s, u"5"_s, u"5 g"_s});
    recipe.instructions = u"Changed."_s;
    recipe.settings.layout.himVisible = false;
    // Every file would change, so an unchanged snapshot shows the save stopped before writing any
    // of them.
    recipe.background.png = "new background";
    if (removingPicture)
        recipe.picture = {};
    const QString saved = f.store().SaveRecipe(recipe, "new card");
    const QString expected = f.text(message).arg(u"Soup"_s, blocked);
    // arg fills %1 and %2 and leaves %3, so only the text before %3 is compared; the cause that
    // follows comes from the system.
    QVERIFY2(saved.startsWith(expected.left(expected.indexOf(u"%3"))), qPrintable(saved)); // then the cause
    QCOMPARE(snapshot(f.app.path()), before); // no file changed, no temporary file left
}

void TestRecipeStore::foldersAreMade()
{
    Fixture f;
    // With Recepts gone, the listing is empty and the first save makes the folder again.
    QVERIFY(QDir(f.recipePath({})).removeRecursively());
    QCOMPARE(f.store().ListRecipes(), QStringList());
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    QVERIFY(f.store().OpenRecipe(u"Soup"_s).complete);

    // A file in the place of the recipe's folder.
    f.writeRecipeFile(u"Stew"_s, "not a folder");
    const QMap<QString, QByteArray> before = snapshot(f.app.path());
    // A file named like the recipe blocks its folder, and the message carries the name and the
    // native path.
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Stew"_s), kCard),
        f.text(1570).arg(u"Stew"_s, QDir::toNativeSeparators(f.recipePath(u"Stew"_s))));
    QCOMPARE(snapshot(f.app.path()), before);
}

void TestRecipeStore::fullDiskChangesNothing()
{
    Fixture f;
    Recipe recipe = sampleRecipe(u"Soup"_s);
    QCOMPARE(f.store().SaveRecipe(recipe, kCard), QString());
    const QMap<QString, QByteArray> before = snapshot(f.app.path());

    // The disk takes part of a small file without an error: the save must
    // still fail, say why, and leave no file cut off.
    recipe.instructions = u"Changed."_s;
    QString saved;
    {
        // While disk is alive, files are limited to 16 bytes; isActive is checked so the test
        // cannot pass without the limit in force.
        vantelo::test::FileSizeLimit disk(16);
        QVERIFY(disk.isActive());
        saved = f.store().SaveRecipe(recipe, "new card");
    }
    // The message names Sostav.csv, with the system's text for EFBIG as the cause.
    QCOMPARE(saved, f.text(1568).arg(u"Soup"_s, u"Sostav.csv"_s, qt_error_string(EFBIG)));
    QCOMPARE(snapshot(f.app.path()), before);
}

void TestRecipeStore::leftoversOfAKilledSave()
{
    Fixture f;
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    // What kills left: a new folder half built, an old one renamed aside;
    // and a hidden recipe of the user's own whose name only looks alike.
    const QStringList leftovers {u".Soup.saving-k3x9a"_s, u".Soup.saved-0b1c2"_s};
    for (const QString &folder : leftovers + QStringList {u".Soup.old"_s}) {
        // Each folder gets a subfolder and a Sostav.csv, so clearing one needs a recursive
        // removal.
        f.makeFolder(folder + u"/inner"_s);
        f.writeRecipeFile(folder + u"/Sostav.csv"_s, folder.toUtf8() + "\r\n1\r\n1 g\r\n");
    }

    // Hidden folders are not listed, and the leftovers do not change what Soup opens to.
    QCOMPARE(f.store().ListRecipes(), QStringList {u"Soup"_s});
    compareRecipes(f.store().OpenRecipe(u"Soup"_s).recipe, sampleRecipe(u"Soup"_s));

    // The next save of the recipe clears them away.
    Recipe changed = sampleRecipe(u"Soup"_s, u"Potatoes"_s);
    QCOMPARE(f.store().SaveRecipe(changed, kCard), QString());
    for (const QString &folder : leftovers)
        QVERIFY2(!QFileInfo::exists(f.recipePath(folder)), qPrintable(folder));
    // The look-alike folder keeps its bytes.
    QCOMPARE(fileBytes(f.recipePath(u".Soup.old/Sostav.csv"_s)), QByteArray(".Soup.old\r\n1\r\n1 g\r\n"));
    compareRecipes(f.store().OpenRecipe(u"Soup"_s).recipe, changed);
}

void TestRecipeStore::listing()
{
    Fixture f;
    for (const QString &folder : {u"Cake"_s, u"Борщ"_s, u"apple pie"_s, u"banana bread"_s})
        f.makeFolder(folder);
    f.writeRecipeFile(u"Settings.ini"_s, "");
    f.writeRecipeFile(u"aaa.txt"_s, "");
    // Only folders are listed, ordered regardless of case with Cyrillic after Latin; Settings.ini
    // and aaa.txt are files and are skipped.
    QCOMPARE(f.store().ListRecipes(), QStringList({u"apple pie"_s, u"banana bread"_s, u"Cake"_s, u"Борщ"_s}));
}

void TestRecipeStore::deleteRemovesExactlyTheFolder()
{
    Fixture f;
    for (const QString &name : {u"борщ"_s, u"Stew"_s})
        QCOMPARE(f.store().SaveRecipe(sampleRecipe(name), kCard), QString());
    f.writeRecipeFile(u"борщ.txt"_s, "a file beside");
    f.makeFolder(u"борщ/inner"_s);
    QMap<QString, QByteArray> expected = snapshot(f.app.path());
    // The expected state is the current one minus the recipe folder and everything under it, while
    // the .txt file beside it stays.
    for (const QString &path : expected.keys()) {
        if (path == u"Recepts/борщ"_s || path.startsWith(u"Recepts/борщ/"_s))
            expected.remove(path);
    }

    // Deleting under a different capitalisation still finds the folder.
    QCOMPARE(f.store().DeleteRecipe(u"Борщ"_s), QString());
    QCOMPARE(snapshot(f.app.path()), expected);
    QCOMPARE(f.store().ListRecipes(), QStringList {u"Stew"_s});
}

void TestRecipeStore::deleteRemovesALinkOnly()
{
    Fixture f;
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    QFile file(outside.filePath(u"Sostav.csv"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Water\r\n500\r\n500 g\r\n");
    file.close();
    // Recepts/Linked is a symbolic link to a folder outside the application folder.
    QVERIFY(QFile::link(outside.path(), f.recipePath(u"Linked"_s)));
    QCOMPARE(f.store().ListRecipes(), QStringList {u"Linked"_s});

    // Deleting removes the link only; the file in the target folder keeps its bytes.
    QCOMPARE(f.store().DeleteRecipe(u"linked"_s), QString());
    QVERIFY(!QFileInfo(f.recipePath(u"Linked"_s)).isSymLink());
    QCOMPARE(fileBytes(file.fileName()), QByteArray("Water\r\n500\r\n500 g\r\n"));
}

void TestRecipeStore::deleteRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("dot") << u"."_s;
    QTest::newRow("into the menus") << u"../menu"_s;
    QTest::newRow("backslash") << u"Soup\\..\\.."_s;
    QTest::newRow("no such recipe") << u"Stew"_s;
    QTest::newRow("a file, not a folder") << u"notes.txt"_s;
}

void TestRecipeStore::deleteRefusals()
{
    QFETCH(QString, name);
    Fixture f;
    QCOMPARE(f.store().SaveRecipe(sampleRecipe(u"Soup"_s), kCard), QString());
    f.writeRecipeFile(u"notes.txt"_s, "notes");
    const QMap<QString, QByteArray> before = snapshot(f.app.path());
    // Each row must give the single refusal text and leave every file as it was, whether the name
    // is empty, climbs out of Recepts, names no recipe or names a file.
    QCOMPARE(f.store().DeleteRecipe(name), f.text(1572));
    QCOMPARE(snapshot(f.app.path()), before);
}

QTEST_GUILESS_MAIN(TestRecipeStore)
#include "tst_recipestore.moc"
