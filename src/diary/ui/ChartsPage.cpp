#include "diary/ui/ChartsPage.h"

#include "common/ui/Card.h"

#include <QHBoxLayout>

namespace vantelo {

ChartsPage::ChartsPage(QWidget *parent) : QWidget(parent), m_choice(new Card), m_chart(new Card)
{
    setObjectName(QStringLiteral("TabItem5"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_choice, 1);
    layout->addWidget(m_chart, 4);
}

} // namespace vantelo
