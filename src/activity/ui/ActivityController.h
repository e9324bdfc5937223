#pragma once

#include "activity/ActivityCatalogue.h"
#include "activity/ActivityLog.h"

#include <QObject>

#include <optional>
#include <vector>

class QPoint;

namespace vantelo {

class ActivityLogPage;
class AppContext;
class DefinitionWindow;
class MainWindow;

// The behaviour of one log tab (exercises on TabItem4, measurements on
// TabItem7): browsing and searching the definitions, the user's own
// definitions and favourites, adding, editing (exercises) and deleting rows
// of the day, the energy estimate, and the chart of a logged name.
class ActivityController : public QObject {
    Q_OBJECT

public:
    ActivityController(AppContext &context, MainWindow &window, ActivityLogPage &page);

    ActivityKind kind() const;
    bool isEditing() const { return m_edited.has_value(); }

    // The three catalogue lists, from the first level down.
    void fillCategories();
    // The day's rows of the tab's date.
    void refreshGrid();
    // The chooser of logged names, first one selected.
    void fillChooser();
    // The chart of the chosen name over the chart period; cleared when the
    // profile has logged nothing of the kind.
    void drawChart();
    // A name of the catalogue list was clicked.
    void selectName(const QString &name);
    // Loads an exercise row into the inputs; the add button then saves it.
    void editRow(int row);
    void deleteRow(int row);
    void cancelEdit();

private:
    void fillLevel2();
    void fillNames();
    void runSearch();
    void showFavourites();
    void changeFavourite(bool add);
    void openDefinition(bool prefilled);
    void deleteOwnDefinition();
    void addOrSave();
    void durationChanged(int minutes);
    void showEnergyShare();
    void setChartKind(int chartKind);
    void cellClicked(int row, int column);
    void showContextMenu(const QPoint &position);
    LogEntry entryFromInputs() const;
    ActivityLog log() const;
    DefinitionWindow *definitionWindow();

    AppContext &m_context;
    MainWindow &m_window;
    ActivityLogPage &m_page;
    ActivityCatalogue m_catalogue;
    QString m_current; // the name last clicked
    double m_rate = 0; // of the current exercise, kcal per kg per hour
    std::vector<LogEntry> m_entries; // the stored row of each grid row
    int m_selectedRow = -1;
    // The exercise row being edited and the inputs as the edit loaded them:
    // an input left as loaded saves the stored value.
    std::optional<LogEntry> m_edited;
    LogEntry m_loadedInputs;
    bool m_editedRowRate = false; // the duration scales the edited row's energy
    bool m_definitionWindowConnected = false;
};

} // namespace vantelo
