#include "nutrition/ui/NutritionPage.h"

#include "app/AppContext.h"
#include "common/ui/Card.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>

namespace vantelo {

namespace {

QWidget *subTab(const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(new Card);
    return page;
}

} // namespace

NutritionPage::NutritionPage(AppContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_catalogue(new Card),
      m_composition(new Card),
      m_subTabs(new QTabWidget),
      m_date(new QDateEdit),
      m_time(new QTimeEdit)
{
    setObjectName(QStringLiteral("TabItem1"));

    m_date->setObjectName(QStringLiteral("DateEditProduct"));
    m_date->setCalendarPopup(true);
    m_time->setObjectName(QStringLiteral("TimeEditProduct"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_context.StartupDone())
            Q_EMIT diaryDateChanged(date);
    });

    auto *moment = new QHBoxLayout;
    moment->addStretch(1);
    moment->addWidget(m_date);
    moment->addWidget(m_time);
    m_composition->content()->addLayout(moment);
    m_composition->content()->addStretch(1);

    m_subTabs->setObjectName(QStringLiteral("TabControl2"));
    m_subTabs->setDocumentMode(true);
    m_subTabs->addTab(subTab("TabItem8"), QString());
    m_subTabs->addTab(subTab("TabItem9"), QString());
    m_subTabs->addTab(subTab("TabItem13"), QString());

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_catalogue);
    top->addWidget(m_composition);
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 3);
    top->setSizes({400, 600});

    auto *whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(m_subTabs);
    whole->setStretchFactor(0, 1);
    whole->setStretchFactor(1, 1);
    whole->setSizes({500, 500});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(whole);
}

void NutritionPage::setDiaryMoment(const QDateTime &moment)
{
    m_date->setDate(moment.date());
    m_time->setTime(moment.time());
}

} // namespace vantelo
