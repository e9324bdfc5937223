#pragma once

#include <QDialog>

class QTableWidget;

namespace vantelo {

class AppContext;
class MainWindow;

// The household measures window (TForm1): grams in a big and a small spoon
// and in a 200 ml and a 250 ml glass of each food. Clicking a measure makes
// it the portion mass and closes the window.
class MeasuresWindow : public QDialog {
    Q_OBJECT

public:
    MeasuresWindow(AppContext &context, MainWindow &mainWindow);

    // Loads the table and shows the window.
    void open() override;

private:
    void pick(int row, int column);

    AppContext &m_context;
    MainWindow &m_mainWindow;
    QTableWidget *m_grid; // GridofMeri
};

} // namespace vantelo
