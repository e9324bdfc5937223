#pragma once

#include <QMainWindow>

namespace vantelo {

class AppContext;

// The main window (TForm2). It assembles the pages of the program.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace vantelo
