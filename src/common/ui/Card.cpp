#include "common/ui/Card.h"

#include <QVBoxLayout>

namespace vantelo {

Card::Card(QWidget *parent) : QFrame(parent), m_content(new QVBoxLayout(this))
{
    setProperty("card", true);
    setFrameShape(QFrame::StyledPanel);
    m_content->setContentsMargins(10, 10, 10, 10);
    m_content->setSpacing(8);
}

} // namespace vantelo
