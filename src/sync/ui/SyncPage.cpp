#include "sync/ui/SyncPage.h"

#include "common/ui/Card.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>

namespace vantelo {

SyncPage::SyncPage(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget), m_control(new Card), m_database(new Card)
{
    setObjectName(QStringLiteral("TabItem10"));

    auto *syncTab = new QWidget;
    syncTab->setObjectName(QStringLiteral("TabItem11"));
    auto *syncLayout = new QHBoxLayout(syncTab);
    syncLayout->addWidget(m_control, 3);
    syncLayout->addWidget(m_database, 2);

    auto *developerTab = new QWidget;
    developerTab->setObjectName(QStringLiteral("TabItem12"));
    new QVBoxLayout(developerTab);

    m_tabs->setObjectName(QStringLiteral("TabControl3"));
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(syncTab, QString());
    m_tabs->addTab(developerTab, QString());
    m_tabs->setTabVisible(1, false);
    m_tabs->tabBar()->hide(); // the only visible page needs no tab

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tabs);
}

} // namespace vantelo
