#pragma once

#include "Expectations.h"

#include <QRandomGenerator>
#include <QStringList>

#include <utility>

class QAction;
class QMenu;
class QTableWidget;
class QWidget;

namespace vantelo {
class MainWindow;
}

namespace vantelo::test {

class RunningProgram;

// A user who clicks through the main window at random, by the controls'
// names, and keeps in Expectations what the program should now hold. Every
// action writes a line to the log, enough to follow it when replaying.
class RandomUser {
public:
    RandomUser(RunningProgram &running, quint32 seed);

    // Picks an action by its weight and runs it.
    void act();
    // Actions that ran, one line each, with what they chose.
    const QStringList &log() const { return m_log; }
    // What an action found wrong while it ran (a control in a state it
    // should not be in); cleared by the call.
    QStringList takeProblems() { return std::exchange(m_problems, {}); }
    const Expectations &expected() const { return m_expected; }

    struct Action {
        const char *name;
        int weight;
        void (RandomUser::*run)();
    };

private:
    // Readies a main window just started for a quick user.
    void prepareWindow();
    MainWindow &window() const;
    QWidget &secondary(const char *name) const;
    int pick(int bound) { return int(m_random.bounded(bound)); }
    template<typename T> const T &pickFrom(const QList<T> &list) { return list[pick(int(list.size()))]; }
    // Adds to the action's log line.
    void note(const QString &text);
    void problem(const QString &text);

    // Brings a page into view as the user would before using it.
    void showTab(int index);
    void showDiary();
    void showSubTab(int index);
    void recipePageShown();

    // The entry a row of the day grid shows, by its cells: among the
    // entries alike, the one in the row's place; none for a summary row.
    std::optional<ModelEntry> entryOfRow(int row);
    // Right-clicks a row of a grid and closes the pop-up again; returns the
    // pop-up's command when it is enabled, which it must be exactly on
    // item rows.
    QAction *popupCommand(QTableWidget &grid, QMenu &popup, int row, const char *item, bool forItemRow);
    // Brings the day grid into view and picks a row, or the header (-1).
    std::pair<int, std::optional<ModelEntry>> pickDiaryRow();
    // The program has removed the entry: so does the user's diary.
    void entryRemoved(const ModelEntry &entry);
    // Starting and saving an edit, and deleting an entry, put the entry's
    // minute into the time field.
    void expectEntryTime(const QTime &time);
    void addEntry(const QTime &time, const QString &product, double grams);
    void profileChanged(const QString &name);

    // The catalogue.
    void searchText();
    void chooseProduct();
    void browseCategories();
    void chooseFavourite();
    void changeFavourites();
    void waterSearch();
    void setMass();
    void setTime();
    void chartMode();
    // The day grid.
    void addOrSave();
    void deleteByIcon();
    void deleteByMenu();
    void editByMenu();
    void clickCell();
    void switchDate();
    // Pages and options.
    void switchTab();
    void switchSubTab();
    void toggleOption();
    void toggleColumn();
    void refreshNorms();
    // Profiles.
    void createProfile();
    void switchProfile();
    void savePersonalData();
    void restartProgram();
    // The secondary windows.
    void measuresWindow();
    void dishWindow();
    void deleteDish();
    void normsWindow();
    void preferencesWindow();
    void definitionWindow();
    void exportHistory();
    void importHistory();
    // Menus.
    void addToMenu();
    void deleteMenuRow();
    void saveMenu();
    void loadMenu();
    void applyMenu();
    void clearMenu();
    void removeMenu();
    // Recipes.
    void addIngredient();
    void removeIngredient();
    void saveRecipe();
    void openRecipe();
    void recipeToDiary();
    void clearRecipe();
    void deleteRecipe();
    void chooseRecipePicture();

    static const Action kActions[];

    RunningProgram &m_running;
    QRandomGenerator m_random;
    int m_totalWeight = 0;
    Expectations m_expected;
    QStringList m_catalogueProducts; // a spread of the catalogue's names
    QStringList m_dishes; // the user's own dishes
    int m_profilesMade = 0;
    int m_dishesMade = 0;
    QString m_picture; // a PNG file the picture dialog answers with
    QStringList m_log;
    QStringList m_problems;
};

} // namespace vantelo::test
