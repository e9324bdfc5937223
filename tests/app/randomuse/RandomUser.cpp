/*
 * Drives the running program with random user actions and keeps the Expectations that checkProgram
 * compares against. kActions pairs each action with a weight. act draws a ticket below the total
 * weight and runs the action whose running sum of weights first passes it, logging its name; note
 * then appends details to that line. The constructor records the starting profile, date and
 * product, writes a small picture file and prepares the window. The navigation helpers mark when
 * the day grid is redrawn or when the recipe page opens its first recipe.
 */
#include "RandomUser.h"

#include "UserSteps.h"
#include "app/ui/MainWindow.h"
#include "recipes/ui/RecipeController.h"

#include <QCollator>
#include <QDateEdit>
#include <QImage>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {

// The catalogue products the user knows by name, spread over the catalogue.
constexpr int kKnownProducts = 40;

// Picks names evenly from the catalogue's sorted distinct names, after two fixed names at the
// front; names shorter than three characters after trimming are skipped. Example: with 400 names
// the step is 10, taking names 0, 10, …, 390, so 40 names plus the two fixed ones, fewer where a
// fixed name repeats.
QStringList spreadOfCatalogue(store::Connection &products)
{
    auto rows = products.prepare(u"SELECT DISTINCT Name3category FROM maintabl ORDER BY Name3category"_s);
    QStringList all;
    while (rows.next()) {
        const QString name = rows.text(0);
        if (name.trimmed().size() >= 3)
            all << name;
    }
    QStringList spread {u"Carrots, raw"_s, u"Butter, salted"_s};
    // max keeps the step at 1 when the catalogue holds fewer names than kKnownProducts, so then
    // every name is taken.
    const qsizetype step = std::max<qsizetype>(1, all.size() / kKnownProducts);
    for (qsizetype i = 0; i < all.size(); i += step) {
        if (!spread.contains(all[i]))
            spread << all[i];
    }
    return spread;
}

} // namespace

// The actions and how often each is picked: the diary's own work most,
// whole windows and profiles now and then.
const RandomUser::Action RandomUser::kActions[] = {
    {"search text", 6, &RandomUser::searchText},
    {"choose product", 20, &RandomUser::chooseProduct},
    {"browse categories", 4, &RandomUser::browseCategories},
    {"choose favourite", 4, &RandomUser::chooseFavourite},
    {"change favourites", 4, &RandomUser::changeFavourites},
    {"water", 2, &RandomUser::waterSearch},
    {"set mass", 12, &RandomUser::setMass},
    {"set time", 10, &RandomUser::setTime},
    {"chart mode", 2, &RandomUser::chartMode},
    {"add or save", 28, &RandomUser::addOrSave},
    {"delete by icon", 8, &RandomUser::deleteByIcon},
    {"delete by menu", 6, &RandomUser::deleteByMenu},
    {"edit by menu", 12, &RandomUser::editByMenu},
    {"click cell", 4, &RandomUser::clickCell},
    {"switch date", 10, &RandomUser::switchDate},
    {"switch tab", 8, &RandomUser::switchTab},
    {"switch sub-tab", 6, &RandomUser::switchSubTab},
    {"toggle option", 4, &RandomUser::toggleOption},
    {"toggle column", 4, &RandomUser::toggleColumn},
    {"refresh norms", 2, &RandomUser::refreshNorms},
    {"create profile", 1, &RandomUser::createProfile},
    {"switch profile", 2, &RandomUser::switchProfile},
    {"save personal data", 1, &RandomUser::savePersonalData},
    {"restart", 1, &RandomUser::restartProgram},
    {"measures window", 2, &RandomUser::measuresWindow},
    {"dish window", 2, &RandomUser::dishWindow},
    {"delete dish", 2, &RandomUser::deleteDish},
    {"norms window", 2, &RandomUser::normsWindow},
    {"preferences window", 2, &RandomUser::preferencesWindow},
    {"definition window", 2, &RandomUser::definitionWindow},
    {"export history", 2, &RandomUser::exportHistory},
    {"import history", 2, &RandomUser::importHistory},
    {"add to menu", 6, &RandomUser::addToMenu},
    {"delete menu row", 2, &RandomUser::deleteMenuRow},
    {"save menu", 2, &RandomUser::saveMenu},
    {"load menu", 2, &RandomUser::loadMenu},
    {"apply menu", 2, &RandomUser::applyMenu},
    {"clear menu", 2, &RandomUser::clearMenu},
    {"remove menu", 2, &RandomUser::removeMenu},
    {"add ingredient", 6, &RandomUser::addIngredient},
    {"remove ingredient", 2, &RandomUser::removeIngredient},
    {"save recipe", 2, &RandomUser::saveRecipe},
    {"open recipe", 2, &RandomUser::openRecipe},
    {"recipe to diary", 2, &RandomUser::recipeToDiary},
    {"clear recipe", 2, &RandomUser::clearRecipe},
    {"delete recipe", 2, &RandomUser::deleteRecipe},
    {"choose recipe picture", 2, &RandomUser::chooseRecipePicture},
};

RandomUser::RandomUser(RunningProgram &running, quint32 seed) : m_running(running), m_random(seed)
{
    // The sum of the weights bounds the ticket act draws.
    for (const Action &action : kActions)
        m_totalWeight += action.weight;
    AppContext &context = running.program().context();
    m_catalogueProducts = spreadOfCatalogue(context.databases().product());
    // The expectations start from what the program shows at the moment the user is created.
    m_expected.profile = context.CurrentProfile();
    m_expected.diaryDate = control<QDateEdit>(window(), "DateEditProduct")->date();
    m_expected.currentProduct = context.currentProduct();
    m_picture = running.folder().filePath(u"picture.png"_s);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The image file exists at m_picture before any action chooses it.
    picture.save(m_picture);
    prepareWindow();
}

void RandomUser::prepareWindow()
{
    // The type-ahead waits for one quiet tick; a quick tick keeps a few
    // thousand searches within the test's time.
    control<QTimer>(window(), "TimerSeekProduct")->setInterval(1);
    // Every recipe picture choice is answered with m_picture instead of a file dialog.
    window().recipeController()->setFileChooser([this] { return m_picture; });
}

MainWindow &RandomUser::window() const
{
    return m_running.mainWindow();
}

QWidget &RandomUser::secondary(const char *name) const
{
    QWidget *found = m_running.program().window(QString::fromLatin1(name));
    // A missing window stops the whole test with qFatal.
    if (!found)
        qFatal("no window %s", name);
    return *found;
}

void RandomUser::act()
{
    // Example with the first weights 6, 20, 4: ticket 25 drops to 19, then to -1, so choose
    // product runs.
    int ticket = pick(m_totalWeight);
    for (const Action &action : kActions) {
        ticket -= action.weight;
        if (ticket < 0) {
            m_log << QString::fromLatin1(action.name);
            // Each action starts with the day grid counted as not refreshed; only the actions and
            // page switches that redraw it set the flag again.
            m_expected.diaryRefreshed = false;
            (this->*action.run)();
            return;
        }
    }
}

void RandomUser::note(const QString &text)
{
    // Appends to the line of the action now running, so note may be called only after act has
    // logged a name.
    m_log.last() += u' ' + text;
}

void RandomUser::problem(const QString &text)
{
    m_problems << text;
}

// ------------------------------------------------------------ navigation

void RandomUser::showTab(int index)
{
    QTabWidget &tabs = *window().tabs();
    // Only an actual switch onto the nutrition tab counts as a redraw; setting the tab already
    // shown does not.
    const bool changed = tabs.currentIndex() != index;
    tabs.setCurrentIndex(index);
    if (changed && index == kNutritionTab)
        m_expected.diaryRefreshed = true;
}

void RandomUser::showSubTab(int index)
{
    showTab(kNutritionTab);
    QTabWidget &pages = *control<QTabWidget>(window(), "TabControl2");
    const bool changed = pages.currentIndex() != index;
    pages.setCurrentIndex(index);
    // Switching onto the diary page redraws the day grid, and switching onto the recipe page may
    // open a recipe.
    if (changed && index == kDiaryPage)
        m_expected.diaryRefreshed = true;
    if (changed && index == kRecipePage)
        recipePageShown();
}

void RandomUser::showDiary()
{
    showSubTab(kDiaryPage);
}

void RandomUser::recipePageShown()
{
    // Shown with an empty name, the page opens the first recipe.
    if (m_expected.recipeName.isEmpty() && !m_expected.savedRecipes.isEmpty()) {
        QStringList names = m_expected.savedRecipes.keys();
        std::sort(names.begin(), names.end(), QCollator(QLocale()));
        m_expected.recipeName = names.first();
        m_expected.ingredients = m_expected.savedRecipes.value(names.first());
    }
}

} // namespace vantelo::test
