#pragma once

#include <QWidget>

namespace vantelo {

class Card;

// The sport tab (TabItem4) and the measurements tab (TabItem7) share one
// frame: the catalogue of definitions, the entry of a result with its chart,
// and the log of the chosen days.
class ActivityLogPage : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Exercise, Measurement };

    explicit ActivityLogPage(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    Card *catalogueArea() const { return m_catalogue; }
    Card *entryArea() const { return m_entry; }
    Card *logArea() const { return m_log; }

private:
    Kind m_kind;
    Card *m_catalogue;
    Card *m_entry;
    Card *m_log;
};

} // namespace vantelo
