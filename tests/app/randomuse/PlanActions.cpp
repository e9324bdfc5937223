/*
 * Drives the menu page and the recipe page as a random user would and keeps the expected menu,
 * ingredients, saved lists and diary in step with each click. Each action brings its page up
 * through showSubTab and reads any input it needs from the controls. It then clicks the control or
 * emits its signal, and applies the same change to m_expected. A click made with no current
 * product is expected to change nothing. Confirmation messages are compared with the program's own
 * texts, looked up by number. Applying a menu or moving a recipe to the diary adds entries through
 * addEntry and marks the day grid refreshed.
 */
#include "RandomUser.h"

#include "UserSteps.h"
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {
// Names in the scripts a user may type.
const QStringList kMenuNames {u"Breakfast"_s, u"Завтрак"_s, u"Late snack"_s};
// Holds Cyrillic and accented names; a pick may repeat a name already saved, which then replaces
// that entry in the expectations.
const QStringList kRecipeNames {u"Soup"_s, u"Pâté"_s, u"Борщ"_s};
// Column of the recipe grid whose click removes its row.
constexpr int kIngredientRemoveColumn = 3;
// Text numbers looked up through TextByNumber and compared with the program's last message.
constexpr int kMenuSavedText = 702;
constexpr int kMenuAppliedText = 704;
} // namespace

void RandomUser::addToMenu()
{
    showSubTab(kMenuPage);
    // Time and mass are read before the click, as the controls show them, so the expected portion
    // holds the texts the menu grid should show.
    const QString time = hhmm(control<QTimeEdit>(window(), "TimeEditProduct")->time());
    const QString mass = control<QSpinBox>(window(), "SpinBoxProduct")->text();
    click(window(), "Button28");
    // With no product chosen the click is expected to add nothing.
    if (m_expected.currentProduct.isEmpty())
        return;
    note(u"%1 %2 %3"_s.arg(time, m_expected.currentProduct, mass));
    m_expected.menu << PlannedPortion {time, m_expected.currentProduct, mass};
}

void RandomUser::deleteMenuRow()
{
    showSubTab(kMenuPage);
    auto *grid = control<QTableWidget>(window(), "StringGridmenu");
    // By the menu one is subtracted, so a pick of 0 aims at row -1; by the icon the row can reach
    // rowCount, one past the last row. Whether the row is an item is judged against the expected
    // menu.
    const bool byMenu = pick(2) == 0;
    const int row = pick(grid->rowCount() + 1) - (byMenu ? 1 : 0);
    note(u"row %1 %2"_s.arg(row).arg(byMenu ? u"by the menu"_s : u"by the icon"_s));
    const bool isItem = row >= 0 && row < m_expected.menu.size();
    // The icon click is sent as the grid's cellClicked signal. By the menu, popupCommand gives the
    // remove action, and if it gives none for an item row the expected menu stays as it was.
    if (!byMenu)
        Q_EMIT grid->cellClicked(row, kDeleteColumn);
    else if (QAction *remove = popupCommand(*grid, *window().menus().menuGridPopup, row, "MenuItem29", isItem))
        remove->trigger();
    else if (isItem)
        return;
    if (isItem)
        m_expected.menu.removeAt(row);
}

void RandomUser::saveMenu()
{
    showSubTab(kMenuPage);
    const QString name = pickFrom(kMenuNames);
    note(name);
    control<QComboBox>(window(), "ComboEdit2")->setEditText(name);
    click(window(), "Button33");
    // An empty menu leaves the saved menus as they were, and no confirmation is checked.
    if (m_expected.menu.isEmpty())
        return;
    // Saving under a name already saved replaces that menu.
    m_expected.savedMenus[name] = m_expected.menu;
    if (lastMessage(m_running) != m_running.program().context().TextByNumber(kMenuSavedText))
        problem(u"saving the menu was not confirmed"_s);
}

void RandomUser::loadMenu()
{
    showSubTab(kMenuPage);
    auto *names = control<QComboBox>(window(), "ComboEdit2");
    if (names->count() == 0)
        return;
    // The listed name must be one this run saved; if not, a problem is recorded and the expected
    // menu is kept.
    const QString name = chooseListed(*names, pick(names->count()));
    note(name);
    if (!m_expected.savedMenus.contains(name))
        return problem(u"the menu list holds \"%1\", never saved"_s.arg(name));
    m_expected.menu = m_expected.savedMenus.value(name);
}

void RandomUser::applyMenu()
{
    showSubTab(kMenuPage);
    click(window(), "Button29");
    if (m_expected.menu.isEmpty())
        return;
    note(u"%1 items"_s.arg(m_expected.menu.size()));
    for (const PlannedPortion &item : std::as_const(m_expected.menu))
        addEntry(QTime::fromString(item.time, u"hh:mm"_s), item.product, item.mass.toDouble());
    // Applying redraws the day grid, so the next check compares it entry by entry.
    m_expected.diaryRefreshed = true;
    if (lastMessage(m_running) != m_running.program().context().TextByNumber(kMenuAppliedText))
        problem(u"applying the menu was not confirmed"_s);
}

void RandomUser::clearMenu()
{
    showSubTab(kMenuPage);
    click(window(), "Button52");
    // Clearing is expected to empty the menu whether or not it held anything.
    m_expected.menu.clear();
}

void RandomUser::removeMenu()
{
    showSubTab(kMenuPage);
    // With nothing saved in the model the page is left untouched.
    if (m_expected.savedMenus.isEmpty())
        return note(u"(no menu saved)"_s);
    const QString name = pickFrom(m_expected.savedMenus.keys());
    note(name);
    control<QComboBox>(window(), "ComboEdit2")->setEditText(name);
    click(window(), "Button32");
    m_expected.savedMenus.remove(name);
    // Removing a saved menu also empties the menu on the page.
    m_expected.menu.clear();
}

void RandomUser::addIngredient()
{
    showSubTab(kRecipePage);
    // cleanText leaves out any prefix or suffix of the spin box.
    const QString mass = control<QSpinBox>(window(), "SpinBoxProduct")->cleanText();
    click(window(), "Button76");
    if (m_expected.currentProduct.isEmpty())
        return;
    note(u"%1 %2"_s.arg(m_expected.currentProduct, mass));
    m_expected.ingredients << PlannedPortion {QString(), m_expected.currentProduct, mass};
}

void RandomUser::removeIngredient()
{
    showSubTab(kRecipePage);
    auto *grid = control<QTableWidget>(window(), "StringGridRecept");
    const int row = pick(grid->rowCount() + 1);
    note(u"row %1"_s.arg(row));
    Q_EMIT grid->cellClicked(row, kIngredientRemoveColumn);
    // The row may be one past the grid's last row; the model drops a row only when it holds that
    // many ingredients.
    if (row < m_expected.ingredients.size())
        m_expected.ingredients.removeAt(row);
}

void RandomUser::saveRecipe()
{
    showSubTab(kRecipePage);
    const QString name = pickFrom(kRecipeNames);
    note(name);
    control<QComboBox>(window(), "ComboEditRecept")->setEditText(name);
    click(window(), "Button74");
    m_expected.recipeName = name;
    // The current ingredients, even none, are saved under the typed name, which becomes the
    // current recipe.
    m_expected.savedRecipes[name] = m_expected.ingredients;
}

void RandomUser::openRecipe()
{
    showSubTab(kRecipePage);
    auto *names = control<QComboBox>(window(), "ComboEditRecept");
    if (names->count() == 0)
        return;
    const QString name = chooseListed(*names, pick(names->count()));
    note(name);
    if (!m_expected.savedRecipes.contains(name))
        return problem(u"the recipe list holds \"%1\", never saved"_s.arg(name));
    m_expected.recipeName = name;
    // The expected ingredients become exactly those saved under the name.
    m_expected.ingredients = m_expected.savedRecipes.value(name);
}

void RandomUser::recipeToDiary()
{
    showSubTab(kRecipePage);
    // The time comes from the diary's time control, and every ingredient goes into the diary at
    // that one time.
    const QTime time = control<QTimeEdit>(window(), "TimeEditProduct")->time();
    note(u"%1 ingredients at %2"_s.arg(m_expected.ingredients.size()).arg(hhmm(time)));
    click(window(), "Button70");
    for (const PlannedPortion &ingredient : std::as_const(m_expected.ingredients))
        addEntry(time, ingredient.product, ingredient.mass.toDouble());
    m_expected.diaryRefreshed = true;
}

void RandomUser::clearRecipe()
{
    showSubTab(kRecipePage);
    click(window(), "Button75");
    m_expected.ingredients.clear();
}

void RandomUser::deleteRecipe()
{
    showSubTab(kRecipePage);
    if (m_expected.savedRecipes.isEmpty())
        return note(u"(no recipe saved)"_s);
    const QString name = pickFrom(m_expected.savedRecipes.keys());
    note(name);
    control<QComboBox>(window(), "ComboEditRecept")->setEditText(name);
    click(window(), "Button73");
    m_expected.recipeName = name; // the name stays typed
    m_expected.savedRecipes.remove(name);
    // Deleting also empties the ingredients shown.
    m_expected.ingredients.clear();
}

void RandomUser::chooseRecipePicture()
{
    showSubTab(kRecipePage);
    const bool background = pick(2) == 0;
    note(background ? u"background"_s : u"picture"_s);
    click(window(), background ? "Button82" : "Button83");
    const QString shown = control<QLineEdit>(window(), background ? "EditImageFonname" : "Editreceptimgname")->text();
    // The file chooser set in prepareWindow returns m_picture, so the name field should show that
    // path.
    if (shown != m_picture)
        problem(u"the chosen picture shows as \"%1\""_s.arg(shown));
}

} // namespace vantelo::test
