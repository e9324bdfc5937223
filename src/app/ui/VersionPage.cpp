#include "app/ui/VersionPage.h"

#include "app/VersionCheck.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantelo {

namespace {
constexpr int kNewVersionNotice = 192;
} // namespace

VersionPage::VersionPage(AppContext &context, MainWindow &window)
    : m_context(context),
      m_window(window),
      m_requests(new VersionCheck(loadVersionSite(context.folder()), this)),
      m_page(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TabItem6"));
    m_page->setObjectName(QStringLiteral("Memo2"));
    m_page->setReadOnly(true);
    auto *fetchButton = new QPushButton(QStringLiteral("/lv"), this);
    fetchButton->setObjectName(QStringLiteral("Button27"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_page, 1);
    layout->addWidget(fetchButton, 0, Qt::AlignLeft);

    connect(m_requests, &VersionCheck::pageFetched, this, &VersionPage::showFetched);
    connect(fetchButton, &QPushButton::clicked, this, &VersionPage::FetchLatestVersion);
    // Connected after the settings controller's handler, so the option is
    // written before the check runs.
    connect(window.findChild<QAction *>(QStringLiteral("MenuItem27")), &QAction::triggered, this,
        &VersionPage::CheckVersion);
    connect(&window, &MainWindow::closed, m_requests, &VersionCheck::abortAll);
}

void VersionPage::setSplash(QWidget &splash)
{
    m_splash = &splash;
}

void VersionPage::SendUsagePing()
{
    m_requests->SendUsagePing();
}

void VersionPage::CheckVersion()
{
    setCaptions(false);
    fetch(true);
}

void VersionPage::FetchLatestVersion()
{
    fetch(false);
}

void VersionPage::fetch(bool forCheck)
{
    m_checking = forCheck;
    m_requests->FetchLatestVersion();
}

void VersionPage::showFetched(const QString &page)
{
    m_page->setPlainText(page);
    if (m_checking) {
        m_latestVersion = latestVersionIn(page);
        if (isOtherVersion(m_latestVersion) && m_context.settings().checkVersion)
            setCaptions(true);
    }
    Q_EMIT fetchFinished();
}

void VersionPage::setCaptions(bool withNotice)
{
    QString caption = programCaption(m_context.LanguageCode());
    if (withNotice)
        caption += u' ' + m_context.TextByNumber(kNewVersionNotice);
    m_window.setWindowTitle(caption);
    if (m_splash)
        m_splash->setWindowTitle(caption);
}

} // namespace vantelo
