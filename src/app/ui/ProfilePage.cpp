#include "app/ui/ProfilePage.h"

#include "common/ui/Card.h"

#include <QHBoxLayout>

namespace vantelo {

ProfilePage::ProfilePage(QWidget *parent) : QWidget(parent), m_person(new Card), m_norms(new Card), m_options(new Card)
{
    setObjectName(QStringLiteral("TabItem2"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_person, 2);
    layout->addWidget(m_norms, 3);
    layout->addWidget(m_options, 2);
}

} // namespace vantelo
