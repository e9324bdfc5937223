#pragma once

#include <QObject>

namespace vantelo {

class MainWindow;

// The columns of the main window's grids: their widths, measured from their
// header texts, and which of them the column menus show.
class ColumnLayout : public QObject {
    Q_OBJECT

public:
    explicit ColumnLayout(MainWindow &window);

    // Each headed column as wide as its header text plus its margin, the
    // narrow delete-icon column last in each grid square. Measured anew
    // whenever the window, the look or the program font changes.
    void SetColumnWidths();
    // Columns 0 to 7 of the diary, menu and exercise grids shown or hidden
    // by the check marks of their column menus.
    void SetColumnVisibility();

private:
    MainWindow &m_window;
};

} // namespace vantelo
