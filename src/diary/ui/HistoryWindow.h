#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace vantelo {

class AppContext;

// The history window (TForm7): its export page writes the current profile's
// diary of a range of days to a file in "history"; its import page reads a
// history file into the current profile's diary.
class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    HistoryWindow(AppContext &context, QWidget &mainWindow);

    void openExport();
    void openImport();
    // The file the browse button chooses; tests answer instead of a dialog.
    void setFileChooser(std::function<QString()> chooser) { m_chooseFile = std::move(chooser); }

private:
    void showTargetPath();
    QString targetPath() const;
    void exportHistory();
    void importHistory();
    void prepare(int caption, int page);

    AppContext &m_context;
    QStackedWidget *m_pages;
    QComboBox *m_profile; // ComboBox1
    QDateEdit *m_first; // DateEdit1
    QDateEdit *m_last; // DateEdit2
    QLabel *m_target; // Label1
    QLineEdit *m_file; // Edit1
    std::function<QString()> m_chooseFile;
    bool m_datesSet = false;
};

} // namespace vantelo
