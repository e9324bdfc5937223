#pragma once

#include "activity/ActivityKind.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace vantelo {

class Card;
class LogChartView;

// The sport tab (TabItem4) and the measurements tab (TabItem7) share one
// frame: the catalogue of definitions, the entry of a result, and the day's
// log with the chart of one logged name over the chart period. Each control
// carries its kind's name; the exercise-only ones are null on the
// measurements tab.
class ActivityLogPage : public QWidget {
    Q_OBJECT

public:
    explicit ActivityLogPage(ActivityKind kind, QWidget *parent = nullptr);

    ActivityKind kind() const { return m_kind; }
    int deleteColumn() const;

    // The catalogue.
    QComboBox *level1;
    QComboBox *level2;
    QListWidget *names;
    QLineEdit *search;
    QPushButton *searchButton; // measurements only
    QPushButton *newOwn;
    QPushButton *newOwnPrefilled;
    QPushButton *deleteOwn;
    QPushButton *showFavourites;
    QPushButton *addFavourite;
    QPushButton *removeFavourite;
    // The entry.
    QDateEdit *date;
    QTimeEdit *time;
    QDoubleSpinBox *value;
    QLineEdit *unit;
    QPushButton *add;
    QSpinBox *repeats = nullptr; // the exercise's
    QSpinBox *load = nullptr;
    QSpinBox *duration = nullptr;
    QSpinBox *energy = nullptr;
    QProgressBar *energyBar = nullptr;
    QLabel *energyPercent = nullptr;
    // The log.
    QTableWidget *grid;
    QComboBox *chooser;
    LogChartView *chart;
    QPushButton *barsButton;
    QPushButton *linesButton;

Q_SIGNALS:
    // A key was released in the search field.
    void searchKeyReleased();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ActivityKind m_kind;
};

} // namespace vantelo
