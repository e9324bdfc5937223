#pragma once

#include <QWidget>

class QDateEdit;

namespace vantelo {

class Card;

// The charts tab (TabItem5): a nutrient or energy over a chosen period.
class ChartsPage : public QWidget {
    Q_OBJECT

public:
    explicit ChartsPage(QWidget *parent = nullptr);

    Card *choiceArea() const { return m_choice; }
    Card *chartArea() const { return m_chart; }

    // The chart period, shared with the exercise and measurement charts.
    QDateEdit *periodStart; // DateEdit2
    QDateEdit *periodEnd; // DateEdit4
    // Start-up: the period becomes the last seven calendar days up to today.
    void setPeriodEnding(QDate today);

private:
    Card *m_choice;
    Card *m_chart;
};

} // namespace vantelo
