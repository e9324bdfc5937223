#pragma once

#include <QWidget>

namespace vantelo {

class Card;

// The charts tab (TabItem5): a nutrient or energy over a chosen period.
class ChartsPage : public QWidget {
    Q_OBJECT

public:
    explicit ChartsPage(QWidget *parent = nullptr);

    Card *choiceArea() const { return m_choice; }
    Card *chartArea() const { return m_chart; }

private:
    Card *m_choice;
    Card *m_chart;
};

} // namespace vantelo
