#pragma once

#include <QWidget>

namespace vantelo {

class Card;

// The profile and settings tab (TabItem2): the person's data and activity,
// the daily norms with the day's consumption, and the program's options.
class ProfilePage : public QWidget {
    Q_OBJECT

public:
    explicit ProfilePage(QWidget *parent = nullptr);

    Card *personArea() const { return m_person; }
    Card *normsArea() const { return m_norms; }
    Card *optionsArea() const { return m_options; }

private:
    Card *m_person;
    Card *m_norms;
    Card *m_options;
};

} // namespace vantelo
