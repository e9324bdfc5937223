/*
 * Ties the sync page to the sign-in, the Drive client and the sync driver, all built from one
 * service description and one network manager. Start prepares the driver, locks the rest of the
 * window and opens the sign-in page. A code that arrives by itself or is typed in is exchanged,
 * and the token starts the driver, whose status numbers are shown as texts. Finished, stopped, a
 * sign-in failure or cancel return the page to idle and unlock the window; closing the main window
 * cancels sign-in and aborts the driver.
 */
#include "sync/ui/SyncController.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "store/DatabaseCounts.h"
#include "sync/ui/SyncPage.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr int kReady = 1080;
constexpr int kSignInWaiting = 1081;
constexpr int kSyncOff = 1554;
constexpr int kStopped = 1555;

// Windows and menus that reach the personal database, closed while a run
// has it closed or is about to replace what it holds.
constexpr const char16_t *kDatabaseWindows[] = {u"TForm1", u"TForm3", u"TForm4", u"TForm6", u"TForm7"};
constexpr const char16_t *kDatabaseMenus[] = {u"MenuItem38"};

} // namespace

// Members are built in their order of declaration in the header, so m_service and m_network exist
// before the Drive client, sign-in and driver that take them.
SyncController::SyncController(AppContext &context, MainWindow &window)
    : QObject(&window),
      m_context(context),
      m_window(window),
      m_page(*window.syncPage()),
      m_service(loadSyncService(context.folder())),
      m_drive(m_service, m_network),
      m_signIn(m_service, m_network, context.texts()),
      m_driver(context, m_drive)
{
    QWidget *main = &window;
    const auto guard = [&](auto handler) { return guarded(context, main, std::move(handler)); };
    // A missing registration or a disallowed address leaves the start button off; startRun checks
    // again.
    m_page.start->setEnabled(m_service.isUsable());

    const auto inform = [this](QPushButton *button, int textNumber) {
        connect(button, &QPushButton::clicked, this,
            [this, textNumber] { m_context.showMessage(m_context.TextByNumber(textNumber)); });
    };
    inform(m_page.methodInfo, 1082);
    inform(m_page.profileInfo, 1062);
    inform(m_page.policyInfo, 1063);
    connect(m_page.details, &QPushButton::clicked, this,
        [this] { m_context.openUrl(helpPage(m_context.folder(), m_context.LanguageCode(), u"sync"_s)); });
    connect(m_page.policy, &QComboBox::activated, this, [this](int index) {
        // Index 1 takes the downloaded data; any other index, 0 included, keeps the local data.
        m_driver.setPolicy(index == 1 ? ConflictPolicy::TakeDownloaded : ConflictPolicy::KeepLocal);
    });
    connect(window.tabs(), &QTabWidget::currentChanged, this, guard([this](int index) {
        if (m_window.tabs()->widget(index) == &m_page)
            pageOpened();
    }));
    connect(m_page.start, &QPushButton::clicked, this, guard([this] { startRun(); }));
    // Button and Enter both lead to exchangeCode, whose checks drop a press when no run is under
    // way or a code is already out.
    connect(m_page.exchange, &QToolButton::clicked, this, [this] { exchangeCode(); });
    connect(m_page.code, &QLineEdit::returnPressed, this, [this] { exchangeCode(); });
    connect(m_page.cancel, &QPushButton::clicked, this, [this] { cancelRun(); });

    connect(&m_signIn, &SignIn::codeReceived, m_page.code, &QLineEdit::setText);
    connect(&m_signIn, &SignIn::tokenReceived, &m_driver, &SyncDriver::start);
    // The driver was prepared at start, so a failed sign-in aborts it before the page shows the
    // stop.
    connect(&m_signIn, &SignIn::failed, this, [this](const QString &message) {
        m_driver.abort();
        showStopped(message);
    });
    connect(&m_driver, &SyncDriver::status, this,
        [this](int textNumber) { m_page.status->setText(m_context.TextByNumber(textNumber)); });
    connect(&m_driver, &SyncDriver::stopped, this, &SyncController::showStopped);
    connect(&m_driver, &SyncDriver::finished, this, guard([this] {
        // The tabs and windows reopen before the counts are read and the merge callback runs.
        setRunning(false);
        RefreshDatabaseCounts();
        if (onDiaryMerged)
            onDiaryMerged();
    }));
    // Closing the window ends a run: no request outlives it.
    window.installEventFilter(this);
}

SyncController::~SyncController() = default;

bool SyncController::eventFilter(QObject *watched, QEvent *event)
{
    // Only the main window's close event acts here; the event is still passed on, so the window
    // closes as usual.
    if (watched == &m_window && event->type() == QEvent::Close) {
        m_signIn.cancel();
        m_driver.abort();
    }
    return QObject::eventFilter(watched, event);
}

void SyncController::setTimings(std::chrono::milliseconds stepInterval, std::chrono::milliseconds requestTimeout,
    std::chrono::milliseconds signInTimeout)
{
    m_driver.setStepInterval(stepInterval);
    m_drive.setStallTimeout(requestTimeout);
    m_signIn.setTimeouts(signInTimeout, requestTimeout);
}

void SyncController::pageOpened()
{
    m_page.profile->clear();
    m_page.profile->addItem(m_context.CurrentProfile());
    m_page.profile->setCurrentIndex(0);
    // A run or a sign-in wait keeps its own status line.
    if (!m_driver.isRunning() && !m_signIn.isWaiting())
        showIdleStatus();
    RefreshDatabaseCounts();
}

void SyncController::RefreshDatabaseCounts()
{
    store::Connection &personal = m_context.databases().personal();
    if (!personal.isOpen())
        return;
    const store::DatabaseCounts counts = store::countPersonalRows(personal);
    const auto line = [this](int textNumber, qint64 count) {
        return m_context.TextByNumber(textNumber) + u' ' + QString::number(count);
    };
    m_page.databaseCounts->clear();
    // A heading text, then four lines of label, space and count; a dish count of 12 gives text
    // 1059 followed by " 12".
    m_page.databaseCounts->addItems({m_context.TextByNumber(1057), line(1058, counts.diaryEntries),
        line(1059, counts.dishes), line(1060, counts.logEntries), line(1061, counts.definitions)});
}

void SyncController::startRun()
{
    if (!m_service.isUsable())
        return;
    m_driver.prepare();
    setRunning(true);
    m_page.status->setText(m_context.TextByNumber(kSignInWaiting));
    const QUrl signInPage = m_signIn.start();
    // An empty sign-in address opens no browser; the page stays in its running state with the
    // waiting text.
    if (!signInPage.isEmpty())
        m_context.openUrl(signInPage);
}

void SyncController::exchangeCode()
{
    // The code field is disabled while an exchange is out (showExchanging), so a second press
    // sends nothing.
    if (!m_driver.isRunning() || !m_page.code->isEnabled())
        return;
    m_page.showExchanging(true);
    m_signIn.exchange(m_page.code->text());
}

void SyncController::cancelRun()
{
    m_signIn.cancel();
    m_driver.abort();
    setRunning(false);
    showIdleStatus();
    RefreshDatabaseCounts();
}

void SyncController::showStopped(const QString &message)
{
    m_signIn.cancel();
    setRunning(false);
    const QString text = m_context.TextByNumber(kStopped).arg(message);
    m_page.status->setText(text);
    RefreshDatabaseCounts();
    m_context.showError(&m_window, text);
}

void SyncController::setRunning(bool running)
{
    m_page.showRunning(running);
    QTabWidget *tabs = m_window.tabs();
    // Every tab except this page is switched, so the cancel button stays reachable while the rest
    // is locked.
    for (int index = 0; index < tabs->count(); ++index) {
        if (tabs->widget(index) != &m_page)
            tabs->setTabEnabled(index, !running);
    }
    for (const char16_t *name : kDatabaseWindows) {
        // Windows are looked up by object name among the main window's children; a name not found
        // is skipped.
        if (auto *window = m_window.findChild<QWidget *>(QString::fromUtf16(name)))
            window->setEnabled(!running);
    }
    for (const char16_t *name : kDatabaseMenus) {
        if (auto *menu = m_window.findChild<QMenu *>(QString::fromUtf16(name)))
            menu->menuAction()->setEnabled(!running);
    }
}

void SyncController::showIdleStatus()
{
    m_page.status->setText(m_context.TextByNumber(m_service.isUsable() ? kReady : kSyncOff));
}

} // namespace vantelo
