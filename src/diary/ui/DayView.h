#pragma once

#include "diary/FoodDiary.h"
#include "diary/ui/EntryGrid.h"

#include <QObject>

#include <optional>
#include <vector>

class QPoint;
class QTableWidget;

namespace vantelo {

class AppContext;
class MainWindow;

// The diary day on the nutrition tab (StringGridEatDay): the day's entries
// with their protein, fat, carbohydrate, energy and bread units, the totals
// and the share of the norms; adding, editing and deleting entries.
class DayView : public QObject {
    Q_OBJECT

public:
    static constexpr int kDeleteColumn = kEntryGridDeleteColumn;

    DayView(AppContext &context, MainWindow &window);

    QTableWidget *grid() const { return m_grid; }
    bool isEditing() const { return m_edited.has_value(); }

    // Rebuilds the grid from the diary.
    void refresh();
    // Button2: adds the portion of the current product, or saves the edit.
    void addOrSave();
    // Loads an entry row into the inputs; Button2 then saves it.
    void editRow(int row);
    void deleteRow(int row);
    // Ends an edit without saving it.
    void cancelEdit();

private:
    void cellClicked(int row, int column);
    void showContextMenu(const QPoint &position);
    void setEditing(std::optional<FoodDiary::Entry> edited);
    bool isEntryRow(int row) const;
    FoodDiary diary() const;
    void showDayTotals(const FoodDiary::Grid &grid);

    AppContext &m_context;
    MainWindow &m_window;
    QTableWidget *m_grid;
    std::vector<FoodDiary::Entry> m_entries; // the stored row of each entry row
    int m_selectedRow = -1;
    // The entry being edited, remembered when the edit starts, and the mass
    // the edit put into SpinBoxProduct (unchanged means: keep the stored mass).
    std::optional<FoodDiary::Entry> m_edited;
    int m_editedSpinValue = 0;
};

} // namespace vantelo
