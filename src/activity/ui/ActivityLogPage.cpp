#include "activity/ui/ActivityLogPage.h"

#include "common/ui/Card.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace vantelo {

ActivityLogPage::ActivityLogPage(Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_catalogue(new Card), m_entry(new Card), m_log(new Card)
{
    setObjectName(kind == Kind::Exercise ? QStringLiteral("TabItem4") : QStringLiteral("TabItem7"));

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_catalogue);
    top->addWidget(m_entry);
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 3);
    top->setSizes({400, 600});

    auto *whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(m_log);
    whole->setSizes({500, 500});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(whole);
}

} // namespace vantelo
