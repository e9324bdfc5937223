// Measures what a user waits for on a diary of ten years: each operation as
// the program runs it, beside the fastest way to get the same answer straight
// from SQLite, so that the ratio can be compared across machines.

#include "DiaryGenerator.h"
#include "TempAppFolder.h"
#include "activity/ui/ActivityController.h"
#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/LogChartView.h"
#include "app/Program.h"
#include "app/ui/MainWindow.h"
#include "base/texts/Texts.h"
#include "base/ui/WindowTexts.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "diary/HistoryFile.h"
#include "diary/ui/ChartsPage.h"
#include "diary/ui/DayView.h"
#include "diary/ui/StatisticsController.h"
#include "nutrition/Catalogue.h"
#include "nutrition/NutrientParameters.h"
#include "nutrition/ui/CatalogueController.h"
#include "nutrition/ui/NormsController.h"
#include "recipes/RecipeNutrition.h"
#include "recipes/ui/RecipeController.h"
#include "store/DateTimeText.h"
#include "store/NutrientColumns.h"
#include "sync/DatabaseMerge.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace vantelo;
using namespace Qt::Literals::StringLiterals;

namespace {

// The same day as DiaryShape's default last day, so the day views and period ends fall on the
// diary's last generated day.
const QDate kDay(2026, 12, 12);
// Matches DiaryShape's default main profile, the one with a full diary every day.
const QString kProfile = QStringLiteral("Anna");

// The application folders with the generated diary, one per language.
struct World {
    // Both folders are generated in main before any benchmark runs; only the English one gets a
    // started program.
    test::TempAppFolder english {QStringLiteral("ENG.txt")};
    test::TempAppFolder russian {QStringLiteral("RUS.txt")};
    std::unique_ptr<Program> program; // English, started
};
// Set in main to a World on its stack before registration; every benchmark dereferences it, so
// none may run before that or after main returns.
World *world = nullptr;

// The fixed clock makes the program's "today" noon of kDay. Errors and messages go to stderr, and
// opening a link does nothing, so a run never waits on a window.
ProgramOptions benchOptions()
{
    ProgramOptions options;
    options.splashDelayMs = 0;
    options.clock = [] { return QDateTime(kDay, QTime(12, 0)); };
    options.openUrl = [](const QUrl &) {};
    options.showError = [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); };
    options.showMessage = options.showError;
    return options;
}

// The spy is made before start(), so a startupFinished emitted inside start() is caught as well.
// The event loop then turns in 10 ms slices until the signal arrives.
std::unique_ptr<Program> startProgram(const QString &folder)
{
    auto program = std::make_unique<Program>(folder, benchOptions());
    QSignalSpy finished(program.get(), &Program::startupFinished);
    program->start();
    while (finished.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return program;
}

void prepareFolder(test::TempAppFolder &folder, const QString &language)
{
    // The diary's owner is the active profile.
    folder.writeFile(
        QStringLiteral("GrubConfig.ini"), QStringLiteral("[Gperson]\r\nGprofile=%1\r\n").arg(kProfile).toUtf8());
    store::Databases db {AppFolder(folder.path())};
    db.OpenDatabases(language);
    QElapsedTimer timer;
    timer.start();
    const auto counts = bench::generateDiary(db, bench::DiaryShape {});
    std::printf("%s diary: %lld entries, %lld log rows, %d dishes, %d definitions, generated in %lld ms\n",
        qPrintable(language), counts.diaryEntries, counts.logEntries, counts.dishes, counts.definitions,
        timer.elapsed());
}

// A raw SQLite connection to a folder's personal database with the product
// database attached as "product".
class RawSqlite {
public:
    // Opens the personal file read-only and attaches the given product file as "product" and the
    // language file as "texts", which the queries below name as schemas.
    explicit RawSqlite(const QString &folder, const char *productFile)
    {
        sqlite3_open_v2(QString(folder + QStringLiteral("/Dezororuvpers.sqlite3")).toUtf8().constData(), &m_db,
            SQLITE_OPEN_READONLY, nullptr);
        const QByteArray attach = "ATTACH DATABASE '" + QString(folder + u'/').toUtf8() + productFile + "' AS product";
        sqlite3_exec(m_db, attach.constData(), nullptr, nullptr, nullptr);
        const QByteArray texts = "ATTACH DATABASE '" + QString(folder + u'/').toUtf8() + "Language.sqlite3' AS texts";
        sqlite3_exec(m_db, texts.constData(), nullptr, nullptr, nullptr);
    }
    ~RawSqlite() { sqlite3_close_v2(m_db); }

    // Runs a statement with text parameters 1, 2, … and steps through it.
    int rows(const char *sql, std::initializer_list<QByteArray> texts = {})
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        int index = 1;
        for (const QByteArray &text : texts)
            sqlite3_bind_text(statement, index++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        int count = 0;
        double sink = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++count;
            // Column 0 is summed and handed to DoNotOptimize, so the stepping counts as used work.
            sink += sqlite3_column_double(statement, 0);
        }
        benchmark::DoNotOptimize(sink);
        sqlite3_finalize(statement);
        return count;
    }

private:
    sqlite3 *m_db = nullptr;
};

QByteArray dayStart()
{
    // The bounds are in the program's own text form, so BETWEEN ?1 AND ?2 compares strings of the
    // same format as the stored Datetimenow.
    return store::dateTimeToText(store::dayRange(kDay).first).toUtf8();
}
QByteArray dayEnd()
{
    return store::dateTimeToText(store::dayRange(kDay).last).toUtf8();
}

// ------------------------------------------------------------------ start-up

void BM_Startup(benchmark::State &state)
{
    // The returned Program is a temporary destroyed at the end of the statement, so each iteration
    // times start-up and teardown together.
    for (auto _ : state)
        benchmark::DoNotOptimize(startProgram(world->english.path()));
}

void SQL_Startup(benchmark::State &state)
{
    for (auto _ : state) {
        // Opening and both attaches are inside the loop, matching the program's start from
        // nothing.
        RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
        raw.rows("SELECT Number, ENG FROM texts.WordTrans");
        raw.rows("SELECT DISTINCT Name1category FROM product.maintabl ORDER BY Name1category");
        raw.rows("SELECT DISTINCT Name2category FROM product.maintabl WHERE Name1category = 'Baby Foods'");
    }
}

// --------------------------------------------------------------------- texts

void BM_InterfaceTexts(benchmark::State &state)
{
    store::Databases &db = world->program->context().databases();
    for (auto _ : state) {
        const Texts texts(db.texts(), QStringLiteral("ENG")); // a fresh run: nothing read yet
        // Looks up every text number the main window and its column headers assign.
        for (const TextAssignment &entry : mainWindowTexts())
            benchmark::DoNotOptimize(texts.TextByNumber(entry.number));
        for (const TextListAssignment &entry : mainWindowColumnHeaders())
            for (int number : entry.numbers)
                benchmark::DoNotOptimize(texts.TextByNumber(number));
    }
}

void SQL_InterfaceTexts(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    for (auto _ : state)
        raw.rows("SELECT Number, ENG FROM texts.WordTrans");
}

// -------------------------------------------------------------------- search

struct SearchCase {
    const char *name;
    bool russian;
    const char *text;
};
// The benchmark argument indexes this array, and the name labels the closing table; each language
// has a three- and a six-letter query.
const SearchCase kSearches[] = {{"English 3", false, "car"}, {"English 6", false, "carrot"}, {"Russian 3", true, "гре"},
    {"Russian 6", true, "гречка"}};

void BM_Search(benchmark::State &state)
{
    const SearchCase &c = kSearches[state.range(0)];
    test::TempAppFolder &folder = c.russian ? world->russian : world->english;
    // The databases and Catalogue are built before the loop, so only search() is timed.
    store::Databases db {AppFolder(folder.path())};
    db.OpenDatabases(c.russian ? QStringLiteral("RUS") : QStringLiteral("ENG"));
    Catalogue catalogue(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.search(QString::fromUtf8(c.text)));
}

void SQL_Search(benchmark::State &state)
{
    const SearchCase &c = kSearches[state.range(0)];
    RawSqlite raw((c.russian ? world->russian : world->english).path(),
        c.russian ? "Dezororuvprog.sqlite3" : "Dezororuvprogeng.sqlite3");
    const QString text = QString::fromUtf8(c.text);
    const QByteArray lower = (u'%' + text + u'%').toUtf8();
    // A second pattern with the first letter upper-cased: "carrot" gives "%carrot%" and
    // "%Carrot%".
    const QByteArray upper = (u'%' + text.left(1).toUpper() + text.mid(1) + u'%').toUtf8();
    for (auto _ : state) {
        raw.rows("SELECT Name3category FROM product.maintabl WHERE Name3category LIKE ?1 OR Name3category LIKE ?2",
            {lower, upper});
        // The user's own dishes are searched too, as a second query.
        raw.rows("SELECT Name3category FROM Dish WHERE Name3category LIKE ?1 OR Name3category LIKE ?2", {lower, upper});
    }
}

// ------------------------------------------------------------ day and norms

// The day's entries valued by the dish of the name, else the catalogue product.
const char *const kDayValuesSql
    = "SELECT f.Mass * coalesce(d.Protein, m.Protein, 0) / 100, f.Mass * coalesce(d.Oil, m.Oil, 0) / 100, "
      "f.Mass * coalesce(d.Carbohydrate, m.Carbohydrate, 0) / 100, f.Mass * coalesce(d.Kilocalorie, m.Kilocalorie, 0) "
      "/ 100 FROM Foodprofile f LEFT JOIN Dish d ON d.Name3category = f.Productname LEFT JOIN product.maintabl m ON "
      "m.Name3category = f.Productname WHERE f.profile = ?3 AND f.Datetimenow BETWEEN ?1 AND ?2 ORDER BY f.Datetimenow";

void BM_DayView(benchmark::State &state)
{
    DayView &view = *world->program->mainWindow()->dayView();
    for (auto _ : state)
        view.refresh();
    // Read once after the loop: the grid's row count minus two.
    state.counters["entries"] = view.grid()->rowCount() - 2;
}

void SQL_DayView(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    for (auto _ : state)
        raw.rows(kDayValuesSql, {dayStart(), dayEnd(), kProfile.toUtf8()});
}

void BM_NormsList(benchmark::State &state)
{
    NormsController &norms = *world->program->mainWindow()->normsController();
    for (auto _ : state)
        norms.fillNormsList(true);
}

void SQL_NormsList(benchmark::State &state)
{
    // One sum per distinct nutrient column, preferring the dish's value, then the catalogue's,
    // then 0.
    QByteArray sums;
    for (const QString &column : store::distinctNutrientColumns())
        sums += QStringLiteral(", sum(f.Mass * coalesce(d.\"%1\", m.\"%1\", 0) / 100)").arg(column).toUtf8();
    // Without GROUP BY this yields exactly one row: the count followed by every sum.
    const QByteArray sql = "SELECT count(*)" + sums
        + " FROM Foodprofile f LEFT JOIN Dish d ON d.Name3category = f.Productname LEFT JOIN product.maintabl m "
          "ON m.Name3category = f.Productname WHERE f.profile = ?3 AND f.Datetimenow BETWEEN ?1 AND ?2";
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    for (auto _ : state)
        raw.rows(sql.constData(), {dayStart(), dayEnd(), kProfile.toUtf8()});
}

// --------------------------------------------------------------- composition

const QString kProduct = QStringLiteral("Cheese, cheddar");

void BM_Composition(benchmark::State &state)
{
    CatalogueController &catalogue = *world->program->mainWindow()->catalogueController();
    for (auto _ : state)
        catalogue.selectProduct(kProduct);
}

void SQL_Composition(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    const QByteArray name = kProduct.toUtf8();
    for (auto _ : state) {
        // Dish row, catalogue row, then the mass the profile last ate of it (newest Datetimenow,
        // LIMIT 1).
        raw.rows("SELECT * FROM Dish WHERE Name3category = ?1", {name});
        raw.rows("SELECT * FROM product.maintabl WHERE Name3category = ?1", {name});
        raw.rows(
            "SELECT Mass FROM Foodprofile WHERE Productname = ?1 AND profile = ?2 ORDER BY Datetimenow DESC LIMIT 1",
            {name, kProfile.toUtf8()});
    }
}

// ------------------------------------------------------- exercise and measures

ActivityController &exercises()
{
    return *world->program->mainWindow()->exercises();
}

ActivityController &measurements()
{
    return *world->program->mainWindow()->measurements();
}

void BM_ExerciseDay(benchmark::State &state)
{
    for (auto _ : state)
        exercises().refreshGrid();
    // The rows are counted on the sport page's grid once the timing is done.
    state.counters["rows"] = world->program->mainWindow()->sportPage()->grid->rowCount();
}

void BM_MeasurementDay(benchmark::State &state)
{
    for (auto _ : state)
        measurements().refreshGrid();
    state.counters["rows"] = world->program->mainWindow()->measurementsPage()->grid->rowCount();
}

// ?4 takes "upr" or "mer", the desc1 kinds the generator writes.
const char *const kLogDaySql = "SELECT * FROM Zamer WHERE Datetimenow BETWEEN ?1 AND ?2 AND profile = ?3 AND desc1 = "
                               "?4 ORDER BY Datetimenow";

void SQL_ExerciseDay(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    for (auto _ : state)
        raw.rows(kLogDaySql, {dayStart(), dayEnd(), kProfile.toUtf8(), "upr"});
}

void SQL_MeasurementDay(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    for (auto _ : state)
        raw.rows(kLogDaySql, {dayStart(), dayEnd(), kProfile.toUtf8(), "mer"});
}

const QString kExercise = QStringLiteral("Jogging, general");

void BM_ExerciseClick(benchmark::State &state)
{
    for (auto _ : state)
        exercises().selectName(kExercise);
}

void SQL_ExerciseClick(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    const QByteArray name = kExercise.toUtf8();
    for (auto _ : state) {
        // The name is looked up among the user's definitions and the product database's, then its
        // last value for the profile.
        raw.rows("SELECT * FROM EnergyDef WHERE Name3category = ?1 AND desc1 = 'upr'", {name});
        raw.rows("SELECT * FROM product.EnergyDef WHERE Name3category = ?1 AND desc1 = 'upr'", {name});
        raw.rows("SELECT Znach FROM Zamer WHERE Name3category = ?1 AND profile = ?2 ORDER BY Datetimenow DESC LIMIT 1",
            {name, kProfile.toUtf8()});
    }
}

// The body mass over the whole ten years, drawn (first argument: 0 bars,
// 2 lines; second: 1 when the chart is rendered too).
void BM_BodyMassChart(benchmark::State &state)
{
    MainWindow &window = *world->program->mainWindow();
    // The period spans ten years back to kDay, and the chooser is filled before "Body weight" is
    // searched for in it.
    window.chartsPage()->periodStart->setDate(kDay.addYears(-10));
    window.chartsPage()->periodEnd->setDate(kDay);
    ActivityLogPage &page = *window.measurementsPage();
    measurements().fillChooser();
    page.chooser->setCurrentIndex(page.chooser->findText(QStringLiteral("Body weight")));
    // range(0) is 0 or 2, as registered in main.
    world->program->context().setChartKind(int(state.range(0)));
    for (auto _ : state) {
        measurements().drawChart();
        if (state.range(1) != 0) // and rendered, as the screen shows it
            benchmark::DoNotOptimize(page.chart->grab());
    }
    // daysTo plus one counts both ends of the period.
    state.counters["days"] = double(kDay.addYears(-10).daysTo(kDay) + 1);
}

void SQL_BodyMassChart(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    const QByteArray first = store::dateTimeToText(store::dayRange(kDay.addYears(-10)).first).toUtf8();
    for (auto _ : state)
        raw.rows("SELECT Datetimenow, Znach FROM Zamer WHERE Datetimenow BETWEEN ?1 AND ?2 AND Name3category = ?3 "
                 "AND profile = ?4 ORDER BY Datetimenow",
            {first, dayEnd(), "Body weight", kProfile.toUtf8()});
}

// Energy eaten each day of the ten years, on the charts tab (the arguments:
// 0 bars or 2 lines; 1 when an entry was just written, so the diary is read
// again, else 0: a redraw); one rendering is measured apart by
// BodyMassChart's twin.
void BM_IntakeChart(benchmark::State &state)
{
    MainWindow &window = *world->program->mainWindow();
    ChartsPage &page = *window.chartsPage();
    // Ten years, mode index 0 and the energy item, set once before the loop; only draw() is timed.
    page.periodStart->setDate(kDay.addYears(-10));
    page.periodEnd->setDate(kDay);
    page.mode->setCurrentIndex(0);
    window.statistics()->fillItems();
    page.item->setCurrentIndex(kEnergy);
    world->program->context().setChartKind(int(state.range(0)));
    const bool afterAChange = state.range(1) == 1;
    store::Connection &personal = world->program->context().databases().personal();
    for (auto _ : state) {
        if (afterAChange) {
            state.PauseTiming();
            // The insert and the delete both run under paused timing, leaving the diary's rows as
            // they were while the write has still happened. The delete removes the row whose id
            // the personal connection last inserted.
            FoodDiary(world->program->context().databases(), kProfile)
                .insertEntry(QDateTime(kDay, QTime(12, 0)), QStringLiteral("Bench tea"), 200);
            personal.prepare(QStringLiteral("DELETE FROM Foodprofile WHERE id = :id"))
                .bind(u"id", personal.lastInsertRowId())
                .execute();
            state.ResumeTiming();
        }
        window.statistics()->draw();
    }
}

void SQL_IntakeChart(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    const QByteArray first = store::dateTimeToText(store::dayRange(kDay.addYears(-10)).first).toUtf8();
    for (auto _ : state)
        raw.rows("SELECT substr(f.Datetimenow, 1, 10) AS day, sum(f.Mass * coalesce((SELECT d.Kilocalorie FROM Dish d "
                 "WHERE d.Name3category = f.Productname), (SELECT m.Kilocalorie FROM product.maintabl m WHERE "
                 "m.Name3category = f.Productname), 0) / 100) FROM Foodprofile f WHERE f.Datetimenow BETWEEN ?1 AND ?2 "
                 "AND f.profile = ?3 GROUP BY day",
            {first, dayEnd(), kProfile.toUtf8()});
}

// A recipe of 30 ingredients: 25 catalogue products and 5 of the user's
// dishes, the first names of each table.
std::vector<Ingredient> benchRecipe()
{
    // A function-local static, built on the first call once the program is started and then shared
    // by BM_ and SQL_. If a table holds fewer distinct names, the recipe is shorter.
    static const std::vector<Ingredient> recipe = [] {
        std::vector<Ingredient> ingredients;
        store::Databases &databases = world->program->context().databases();
        const auto take = [&](store::Connection &db, const char *table, int count) {
            auto names = db.prepare(QStringLiteral("SELECT DISTINCT Name3category FROM %1 ORDER BY rowid LIMIT %2")
                                        .arg(QLatin1String(table))
                                        .arg(count));
            while (names.next())
                ingredients.push_back({names.text(0), QStringLiteral("120"), QStringLiteral("120 g")});
        };
        take(databases.product(), "maintabl", 25);
        // The catalogue names come first and the dish names after, so the order is stable.
        take(databases.personal(), "Dish", 5);
        return ingredients;
    }();
    return recipe;
}

// The card's nutrient block of the recipe, as the page fills it.
void BM_RecipeNutrients(benchmark::State &state)
{
    AppContext &context = world->program->context();
    const std::vector<Ingredient> recipe = benchRecipe();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            recipeNutrientLines(RecipeNutrientTotals(context.databases(), recipe), context.texts()));
}

void SQL_RecipeNutrients(benchmark::State &state)
{
    RawSqlite raw(world->english.path(), "Dezororuvprogeng.sqlite3");
    QStringList values;
    for (const Ingredient &ingredient : benchRecipe())
        values << QStringLiteral("('%1', 120)").arg(QString(ingredient.name).replace(u'\'', u"''"_s));
    QStringList sums;
    for (int parameter = 0; parameter < store::kColumnParameterCount; ++parameter)
        sums << QStringLiteral("sum(r.mass * coalesce(d.%1, m.%1, 0) / 100)")
                    .arg(store::quotedNutrientColumn(parameter));
    // Each ingredient joins only the lowest-rowid Dish and catalogue row of its name, so a
    // repeated name does not multiply the sums.
    const QByteArray sql
        = QStringLiteral("WITH r(name, mass) AS (VALUES %1) SELECT %2 FROM r "
                         "LEFT JOIN Dish d ON d.rowid = (SELECT min(rowid) FROM Dish WHERE Name3category = r.name) "
                         "LEFT JOIN product.maintabl m ON m.rowid = (SELECT min(rowid) FROM product.maintabl "
                         "WHERE Name3category = r.name)")
              .arg(values.join(u", "_s), sums.join(u", "_s))
              .toUtf8();
    for (auto _ : state)
        raw.rows(sql.constData());
}

// Opening that recipe on the page: its files read, the card laid out and
// styled, the nutrient block filled.
void BM_RecipeOpen(benchmark::State &state)
{
    MainWindow &window = *world->program->mainWindow();
    const QString name = QStringLiteral("Bench stew");
    // The files are written once per process. Sostav.csv holds name, mass and shown mass per
    // ingredient, each on its own CRLF line.
    static const bool saved = [&] {
        QString sostav;
        for (const Ingredient &ingredient : benchRecipe())
            sostav += ingredient.name + u"\r\n"_s + ingredient.mass + u"\r\n"_s + ingredient.shownMass + u"\r\n"_s;
        QDir(world->english.path()).mkpath(QStringLiteral("Recepts/Bench stew"));
        world->english.writeFile(QStringLiteral("Recepts/Bench stew/Sostav.csv"), sostav.toUtf8());
        world->english.writeFile(QStringLiteral("Recepts/Bench stew/Settings.ini"), "[Adv]\r\nHimVisible=1\r\n");
        return true;
    }();
    benchmark::DoNotOptimize(saved);
    for (auto _ : state)
        window.recipeController()->OpenRecipe(name);
}

void SQL_RecipeOpen(benchmark::State &state)
{
    // The raw counterpart is the nutrient query alone, since its files have no SQLite equivalent.
    SQL_RecipeNutrients(state);
}

// The whole ten years of the main profile written to a history file, read
// into an empty profile, and read again (everything then already there).
QString historyPath()
{
    // Import reads what export writes here, so BM_HistoryExport is registered before
    // BM_HistoryImport in main.
    return world->english.filePath(QStringLiteral("history/bench.csv"));
}

void BM_HistoryExport(benchmark::State &state)
{
    for (auto _ : state) {
        const QString error = exportHistory(world->program->context().databases(), kProfile, kDay.addYears(-10), kDay,
            historyPath(), QStringLiteral("ENG"));
        // A non-empty result is an error message, and that run is marked skipped.
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
}

void BM_HistoryImport(benchmark::State &state)
{
    store::Databases &databases = world->program->context().databases();
    // Read once, outside timing.
    const QString text = readTextFile(historyPath(), QStringLiteral("ENG"));
    for (auto _ : state) {
        state.PauseTiming();
        // The "Imported" profile is emptied under paused timing, so every first import starts from
        // nothing.
        databases.personal().executeScript(QStringLiteral("DELETE FROM Foodprofile WHERE profile = 'Imported'"));
        state.ResumeTiming();
        const HistoryImport first = importHistory(databases, QStringLiteral("Imported"), text, kDay);
        const HistoryImport again = importHistory(databases, QStringLiteral("Imported"), text, kDay);
        state.counters["entries"] = first.inserted;
        // The second import must skip exactly what the first inserted; otherwise the run is
        // skipped with the bad-record count, and value(0) gives 0 when there are none.
        if (first.inserted == 0 || again.skipped != first.inserted)
            state.SkipWithError(qPrintable(QStringLiteral("read back %1 of it, %2 bad records, first at line %3")
                                               .arg(first.inserted)
                                               .arg(first.badLines.size())
                                               .arg(first.badLines.value(0))));
        state.counters["skipped again"] = again.skipped;
    }
}

// ---------------------------------------------------------------------- merge

// The merge's diaries of ten years: the main one, the same less its last
// month, and one of another seed. Made on first use, as only the merge
// needs them.
struct MergeDiaries {
    // main holds the full diary and other the one of the next seed. work holds the month-shorter
    // copy and the per-iteration copies.
    test::TempAppFolder main;
    test::TempAppFolder other;
    QTemporaryDir work;
    QString full;
    QString lessAMonth;
    QString otherSeed;
};

// The default shape with only the seed changed; returns the personal database file it filled.
QString generatedDiary(const test::TempAppFolder &folder, quint32 seed)
{
    store::Databases db {AppFolder(folder.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    bench::DiaryShape shape;
    shape.seed = seed;
    bench::generateDiary(db, shape);
    return folder.filePath(QStringLiteral("Dezororuvpers.sqlite3"));
}

const MergeDiaries &mergeDiaries()
{
    // Built once on first use and kept for the process, so the temporary folders outlive every
    // merge run.
    static const std::unique_ptr<MergeDiaries> diaries = [] {
        auto made = std::make_unique<MergeDiaries>();
        made->full = generatedDiary(made->main, bench::DiaryShape {}.seed);
        made->otherSeed = generatedDiary(made->other, bench::DiaryShape {}.seed + 1);
        made->lessAMonth = made->work.filePath(QStringLiteral("less-a-month.sqlite3"));
        QFile::copy(made->full, made->lessAMonth);
        store::Connection db;
        db.open(made->lessAMonth, store::Connection::Access::ReadWrite);
        const QString monthAgo = store::dateTimeToText(store::dayRange(kDay.addMonths(-1)).last);
        // Both tables lose every row later than the end of the day a month before kDay; dishes and
        // definitions stay.
        for (const char *table : {"Foodprofile", "Zamer"})
            db.prepare(QStringLiteral("DELETE FROM %1 WHERE Datetimenow > :t").arg(QLatin1String(table)))
                .bind(u"t", monthAgo)
                .execute();
        return made;
    }();
    return *diaries;
}

// Fresh copies of the two files of a case (argument 0: the diary less its
// last month and the whole one; 1: two unrelated diaries), local first.
std::pair<QString, QString> freshMergeCopies(int64_t diaries)
{
    const MergeDiaries &sources = mergeDiaries();
    const QString local = sources.work.filePath(QStringLiteral("local.sqlite3"));
    const QString downloaded = sources.work.filePath(QStringLiteral("downloaded.sqlite3"));
    // Old copies are removed first, since QFile::copy does not overwrite an existing file.
    QFile::remove(local);
    QFile::remove(downloaded);
    // Case 0: local is the month-shorter copy and downloaded the full one. Case 1: local is the
    // full one and downloaded the other seed.
    QFile::copy(diaries == 0 ? sources.lessAMonth : sources.full, local);
    QFile::copy(diaries == 0 ? sources.full : sources.otherSeed, downloaded);
    return {local, downloaded};
}

double diaryRows(const QString &path)
{
    store::Connection db;
    db.open(path, store::Connection::Access::ReadOnly);
    // A single row: the food and log rows added together.
    auto count = db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM Foodprofile) + (SELECT count(*) FROM Zamer)"));
    count.next();
    return double(count.integer(0));
}

// The second argument: 0 keeps the local version of a record, 1 takes the
// downloaded one.
void BM_Merge(benchmark::State &state)
{
    const ConflictPolicy policy = state.range(1) == 0 ? ConflictPolicy::KeepLocal : ConflictPolicy::TakeDownloaded;
    for (auto _ : state) {
        state.PauseTiming();
        // Fresh copies are made under paused timing, so every iteration merges untouched files.
        const auto [local, downloaded] = freshMergeCopies(state.range(0));
        state.ResumeTiming();
        try {
            store::Connection localDb;
            store::Connection downloadedDb;
            localDb.open(local, store::Connection::Access::ReadWrite);
            downloadedDb.open(downloaded, store::Connection::Access::ReadOnly);
            MergeDownloadedDatabase(localDb, downloadedDb, policy);
        } catch (const store::DatabaseError &error) {
            // A database error marks the run skipped instead of ending the process.
            state.SkipWithError(error.what());
        }
        state.PauseTiming();
        // Counted after the merge with the timing paused.
        state.counters["diary rows"] = diaryRows(local);
        state.ResumeTiming();
    }
}

// Adds what is missing, keeping every local record; under either policy.
const char *const kRawMergeSql
    = "BEGIN IMMEDIATE;"
      "INSERT INTO Foodprofile (Datetimenow, Productname, Mass, profile) SELECT Datetimenow, Productname, Mass, "
      "profile FROM copy.Foodprofile c WHERE NOT EXISTS (SELECT 1 FROM main.Foodprofile l WHERE l.Productname = "
      "c.Productname AND l.profile = c.profile AND l.Datetimenow = c.Datetimenow);"
      "INSERT INTO Zamer (Datetimenow, Name3category, Znach, povtor, rashod, razmernost, profile, desc1, desc2, "
      "desc3) SELECT Datetimenow, Name3category, Znach, povtor, rashod, razmernost, profile, desc1, desc2, desc3 "
      "FROM copy.Zamer c WHERE NOT EXISTS (SELECT 1 FROM main.Zamer l WHERE l.Name3category = c.Name3category AND "
      "l.profile = c.profile AND l.Datetimenow = c.Datetimenow);"
      "INSERT INTO Dish SELECT * FROM copy.Dish c WHERE NOT EXISTS (SELECT 1 FROM main.Dish l WHERE "
      "l.Name3category = c.Name3category);"
      "INSERT INTO EnergyDef SELECT * FROM copy.EnergyDef c WHERE NOT EXISTS (SELECT 1 FROM main.EnergyDef l "
      "WHERE l.Name3category = c.Name3category);"
      "COMMIT;";

void SQL_Merge(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto [local, downloaded] = freshMergeCopies(state.range(0));
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        // The same script runs under both policy arguments; range(1) here only matches the names
        // in the table.
        sqlite3_open_v2(local.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray attach = "ATTACH DATABASE '" + downloaded.toUtf8() + "' AS copy;";
        if (sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
            || sqlite3_exec(db, kRawMergeSql, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        state.PauseTiming();
        state.counters["diary rows"] = diaryRows(local);
        state.ResumeTiming();
    }
}

// The median of every benchmark's repetitions, for the closing table.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    // Keyed by function name plus "/args" when there are any, so a BM_ key and its SQL_ twin
    // differ only in prefix.
    std::map<std::string, double> medians; // milliseconds

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)]
                    = run.GetAdjustedRealTime() * 1000 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        // The usual console output still goes out.
        ConsoleReporter::ReportRuns(runs);
    }
};

void registerPair(const char *operation, void (*program)(benchmark::State &), void (*sqlite)(benchmark::State &),
    std::vector<int64_t> arguments = {})
{
    for (auto [name, function] : {std::pair {"BM_", program}, std::pair {"SQL_", sqlite}}) {
        // Both twins get the same operation name and arguments: "Search" with {2} gives
        // "BM_Search/2" and "SQL_Search/2".
        auto *b = benchmark::RegisterBenchmark((std::string(name) + operation).c_str(), function);
        if (!arguments.empty())
            b->Args(arguments);
        b->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
        // Start-up is pinned to three iterations per repetition.
        if (std::string(operation) == "Startup")
            b->Iterations(3);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform when none is set, so widgets and grab() work without a
    // display; a value already set is kept.
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // QApplication and then the benchmark library each take the command-line flags they recognise.
    benchmark::Initialize(&argc, argv);

    World built;
    world = &built;
    // Both diaries are generated before the program starts, so it opens a finished diary.
    prepareFolder(built.english, QStringLiteral("ENG"));
    prepareFolder(built.russian, QStringLiteral("RUS"));
    built.program = startProgram(built.english.path());

    registerPair("Startup", BM_Startup, SQL_Startup);
    registerPair("InterfaceTexts", BM_InterfaceTexts, SQL_InterfaceTexts);
    for (int c = 0; c < int(std::size(kSearches)); ++c)
        registerPair("Search", BM_Search, SQL_Search, {c});
    registerPair("DayView", BM_DayView, SQL_DayView);
    registerPair("NormsList", BM_NormsList, SQL_NormsList);
    registerPair("Composition", BM_Composition, SQL_Composition);
    registerPair("ExerciseDay", BM_ExerciseDay, SQL_ExerciseDay);
    registerPair("MeasurementDay", BM_MeasurementDay, SQL_MeasurementDay);
    registerPair("ExerciseClick", BM_ExerciseClick, SQL_ExerciseClick);
    registerPair("RecipeNutrients", BM_RecipeNutrients, SQL_RecipeNutrients);
    registerPair("RecipeOpen", BM_RecipeOpen, SQL_RecipeOpen);
    for (int kind : {0, 2}) {
        for (int afterAChange : {0, 1})
            registerPair("IntakeChart", BM_IntakeChart, SQL_IntakeChart, {kind, afterAChange});
    }
    for (int kind : {0, 2}) {
        for (int rendered : {0, 1})
            registerPair("BodyMassChart", BM_BodyMassChart, SQL_BodyMassChart, {kind, rendered});
    }

    using Function = void (*)(benchmark::State &);
    // Each of these runs a whole export or import once per repetition and has no SQL_ twin, so its
    // ratio shows as 0.
    for (auto [name, function] : {std::pair<const char *, Function> {"BM_HistoryExport", BM_HistoryExport},
             std::pair<const char *, Function> {"BM_HistoryImport", BM_HistoryImport}}) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    }

    for (int diaries : {0, 1}) {
        for (int policy : {0, 1}) {
            for (auto [name, function] : {std::pair<const char *, Function> {"BM_Merge", BM_Merge},
                     std::pair<const char *, Function> {"SQL_Merge", SQL_Merge}}) {
                // Merge twins are registered with the same {diaries, policy} arguments, so
                // "BM_Merge/0/1" pairs with "SQL_Merge/0/1".
                benchmark::RegisterBenchmark(name, function)
                    ->Args({diaries, policy})
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true)
                    ->UseRealTime();
            }
        }
    }

    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\n%-22s %12s %12s %8s\n", "operation", "median ms", "sqlite ms", "ratio");
    // The map walks names in sorted order; only BM_ rows are printed, each beside its SQL_ twin.
    for (const auto &[name, median] : collector.medians) {
        if (name.rfind("BM_", 0) != 0)
            continue;
        std::string label = name.substr(3);
        const auto sqlite = collector.medians.find("SQL_" + label);
        // "Search/2" becomes "Search, " plus kSearches[2].name.
        if (label.rfind("Search/", 0) == 0)
            label = std::string("Search, ") + kSearches[std::stoi(label.substr(7))].name;
        if (label.rfind("IntakeChart/", 0) == 0) // "IntakeChart/<kind>/<after a change>"
            label = std::string("IntakeChart, ") + (label[12] == '0' ? "bars" : "lines")
                + (label.back() == '1' ? ", new" : "");
        if (label.rfind("BodyMassChart/", 0) == 0) // "BodyMassChart/<kind>/<rendered>"
            label = std::string("BodyMassChart, ") + (label[14] == '0' ? "bars" : "lines")
                + (label.back() == '1' ? ", rendered" : "");
        if (label.rfind("Merge/", 0) == 0) // "Merge/<diaries>/<policy>"
            label = std::string("Merge, ") + (label[6] == '0' ? "month apart" : "unrelated")
                + (label.back() == '0' ? ", keep" : ", take");
        // Without a twin, the raw time and the ratio both show 0.
        const double raw = sqlite == collector.medians.end() ? 0 : sqlite->second;
        std::printf("%-22s %12.3f %12.3f %8.1f\n", label.c_str(), median, raw, raw > 0 ? median / raw : 0.0);
    }
    // The program is destroyed while QApplication still exists and before the benchmark library
    // shuts down.
    built.program.reset();
    benchmark::Shutdown();
    return 0;
}
