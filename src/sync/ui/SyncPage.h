#pragma once

#include <QWidget>

class QTabWidget;

namespace vantelo {

class Card;

// The synchronisation tab (TabItem10): the sync page itself (TabItem11) and
// a hidden developer page (TabItem12).
class SyncPage : public QWidget {
    Q_OBJECT

public:
    explicit SyncPage(QWidget *parent = nullptr);

    Card *controlArea() const { return m_control; }
    Card *databaseArea() const { return m_database; }

private:
    QTabWidget *m_tabs;
    Card *m_control;
    Card *m_database;
};

} // namespace vantelo
