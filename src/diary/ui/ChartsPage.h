#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace vantelo {

class Card;
class LogChartView;

// The charts tab (TabItem5): a nutrient's daily intake against its norm, or
// a logged exercise or measurement, over a chosen period.
class ChartsPage : public QWidget {
    Q_OBJECT

public:
    explicit ChartsPage(QWidget *parent = nullptr);

    QComboBox *mode; // ComboBox7: nutrition parameters, exercises, measurements
    QComboBox *item; // ComboBox8
    QComboBox *period; // ComboBox9, one item
    // The chart period, shared with the exercise and measurement charts.
    QDateEdit *periodStart; // DateEdit2
    QDateEdit *periodEnd; // DateEdit4
    QPushButton *draw; // Button12
    QPushButton *barsButton; // Button45
    QPushButton *linesButton; // Button46
    LogChartView *chart; // Chart2

    // Start-up: the period becomes the last seven calendar days up to today.
    void setPeriodEnding(QDate today);
};

} // namespace vantelo
