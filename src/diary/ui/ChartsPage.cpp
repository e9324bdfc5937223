#include "diary/ui/ChartsPage.h"

#include "common/ui/Card.h"
#include "common/ui/Named.h"

#include <QBoxLayout>
#include <QDateEdit>

#include <QHBoxLayout>

namespace vantelo {

ChartsPage::ChartsPage(QWidget *parent)
    : QWidget(parent),
      periodStart(named("DateEdit2", new QDateEdit)),
      periodEnd(named("DateEdit4", new QDateEdit)),
      m_choice(new Card),
      m_chart(new Card)
{
    setObjectName(QStringLiteral("TabItem5"));
    for (QDateEdit *date : {periodStart, periodEnd}) {
        date->setCalendarPopup(true);
        m_choice->content()->addWidget(date);
    }
    m_choice->content()->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_choice, 1);
    layout->addWidget(m_chart, 4);
}

void ChartsPage::setPeriodEnding(QDate today)
{
    periodStart->setDate(today.addDays(-7));
    periodEnd->setDate(today);
}

} // namespace vantelo
