#pragma once

#include "sync/DriveClient.h"
#include "sync/SignIn.h"
#include "sync/SyncDriver.h"
#include "sync/SyncService.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <functional>

namespace vantelo {

class AppContext;
class MainWindow;
class SyncPage;

// The synchronisation page: sign-in in the system browser, the run's
// steps on the status line, the record counts, and while a run is under
// way every other way to the personal database closed.
class SyncController : public QObject {
    Q_OBJECT

public:
    SyncController(AppContext &context, MainWindow &window);
    ~SyncController() override;

    // Fills ListBoxDatabase with the record counts of the personal database.
    void RefreshDatabaseCounts();

    // Tests wait less: between steps, for a stalled request, for the browser.
    void setTimings(std::chrono::milliseconds stepInterval, std::chrono::milliseconds requestTimeout,
        std::chrono::milliseconds signInTimeout);

    const SyncDriver &driver() const { return m_driver; }

    // Called after a run merged other computers' records into the diary.
    std::function<void()> onDiaryMerged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageOpened();
    void startRun();
    void exchangeCode();
    void cancelRun();
    void showStopped(const QString &message);
    void setRunning(bool running);
    void showIdleStatus();

    AppContext &m_context;
    MainWindow &m_window;
    SyncPage &m_page;
    SyncService m_service;
    QNetworkAccessManager m_network;
    DriveClient m_drive;
    SignIn m_signIn;
    SyncDriver m_driver;
};

} // namespace vantelo
