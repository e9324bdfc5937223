#pragma once

#include "diary/MenuFile.h"

#include <QObject>

class QComboBox;
class QPoint;
class QTableWidget;

namespace vantelo {

class AppContext;
class MainWindow;

// The menu page of the nutrition tab (TabItem9): a named list of planned
// portions valued like the day grid, saved in the folder "menu", loaded,
// and applied to the diary on the diary date.
class MenuController : public QObject {
    Q_OBJECT

public:
    MenuController(AppContext &context, MainWindow &window);

    // Fills the menu name list from the folder.
    void listMenus();
    QTableWidget *grid() const { return m_grid; }

private:
    void load();
    void save();
    void removeMenu();
    void addCurrentProduct();
    void deleteRow(int row);
    void clear();
    void apply();
    void showItems();
    void showContextMenu(const QPoint &position);
    MenuStore store() const;
    bool isItemRow(int row) const;

    AppContext &m_context;
    MainWindow &m_window;
    QTableWidget *m_grid;
    QComboBox *m_name; // ComboEdit2
    std::vector<MenuItem> m_items;
    int m_selectedRow = -1;
};

} // namespace vantelo
