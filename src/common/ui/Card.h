#pragma once

#include <QFrame>

class QBoxLayout;

namespace vantelo {

// A rounded, lightly shaded area that groups the controls of one task on a
// page (the catalogue, the day's chart, the norms list).
class Card : public QFrame {
    Q_OBJECT

public:
    explicit Card(QWidget *parent = nullptr);

    QBoxLayout *content() const { return m_content; }

private:
    QBoxLayout *m_content;
};

} // namespace vantelo
