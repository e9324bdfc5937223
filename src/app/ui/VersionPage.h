#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace vantelo {

class AppContext;
class MainWindow;
class VersionCheck;

// The hidden tab TabItem6 and the version check behind it. At start-up the
// program pings the maker's site and fetches its version page, and again at
// every toggle of the version-check option; another version than the
// program's puts a notice into the captions of the main window and the
// splash while the option is on. The tab shows the page last fetched
// (Memo2); its button (Button27) fetches the page alone, for inspection.
// All requests stop when the main window closes.
class VersionPage : public QWidget {
    Q_OBJECT

public:
    VersionPage(AppContext &context, MainWindow &window);

    // The splash window, whose caption follows the main window's.
    void setSplash(QWidget &splash);

    void SendUsagePing();
    // Sets both captions without notice at once, then fetches the version
    // page; the notice follows when the answer calls for it.
    void CheckVersion();
    // Fetches the version page into Memo2 and nothing else.
    void FetchLatestVersion();

    // The version the site announced at the last check; empty when none.
    const QString &LatestVersion() const { return m_latestVersion; }
    VersionCheck &requests() const { return *m_requests; }

Q_SIGNALS:
    // A fetch of the version page has ended; Memo2 shows what came.
    void fetchFinished();

private:
    void fetch(bool forCheck);
    void showFetched(const QString &page);
    void setCaptions(bool withNotice);

    AppContext &m_context;
    MainWindow &m_window;
    QPointer<QWidget> m_splash;
    VersionCheck *m_requests;
    QPlainTextEdit *m_page;
    QString m_latestVersion;
    bool m_checking = false; // the fetch in flight serves CheckVersion
};

} // namespace vantelo
