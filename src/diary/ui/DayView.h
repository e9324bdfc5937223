#pragma once

#include <QObject>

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
    static constexpr int kDeleteColumn = 8;

    DayView(AppContext &context, MainWindow &window);

    QTableWidget *grid() const { return m_grid; }
    bool isEditing() const { return m_editing; }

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
    void setEditing(bool editing);
    bool isEntryRow(int row) const;

    AppContext &m_context;
    MainWindow &m_window;
    QTableWidget *m_grid;
    int m_entryRows = 0;
    int m_selectedRow = -1;
    bool m_editing = false;
};

} // namespace vantelo
