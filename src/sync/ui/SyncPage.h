#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace vantelo {

// The synchronisation tab (TabItem10): the sync page itself (TabItem11) and
// a hidden developer page (TabItem12).
class SyncPage : public QWidget {
    Q_OBJECT

public:
    explicit SyncPage(QWidget *parent = nullptr);

    QComboBox *method; // ComboBoxSyncMeh, one item
    QPushButton *methodInfo; // Button56
    QComboBox *profile; // ComboBox12, the current profile as its only item
    QPushButton *profileInfo; // Button54
    QComboBox *policy; // ComboBox13: keep my data, take the cloud's
    QPushButton *policyInfo; // Button55
    QListWidget *databaseCounts; // ListBoxDatabase
    QLabel *status; // LabelLogServer
    QWidget *startArea; // Layout22, holding the start button
    QPushButton *start; // Button58
    QLineEdit *code; // editactoken, shown while a run is under way
    QToolButton *exchange; // ButtonToken, inside the code field
    QLabel *exchangeImage; // Image56, the button's picture while idle
    QProgressBar *busy; // AniIndicatorSync, in its place while running
    QPushButton *cancel; // ButtonCancelSync: ends the wait or the run
    QTextEdit *explanation; // Memo3
    QPushButton *details; // Button53: the help page's sync section

    // Idle: the start button; running: the code field and the cancel
    // button, the exchange button busy once the code went off.
    void showRunning(bool running);
    void showExchanging(bool exchanging);

private:
    QTabWidget *m_tabs;
};

} // namespace vantelo
