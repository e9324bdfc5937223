#pragma once

#include "common/AppFolder.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace vantelo {

// The maker's site (scheme and host) that the program tells it was started
// and asks for the latest version: "Site" in the "[Version]" section of
// "Addresses.ini". Empty when the key is empty or names an address the
// program may not use; then nothing is sent.
QUrl loadVersionSite(const AppFolder &folder);

// The version a version page announces: the 4 characters after the first
// "vnwinuniv=" (matched with case); empty without the marker or when the
// page ends sooner.
QString latestVersionIn(const QString &page);

// Whether an announced version calls for the notice: any other text than
// the program's own version, none when nothing was announced.
bool isOtherVersion(const QString &latestVersion);

// The caption of the main window and the splash: "Vantelo Universal 2.42 RUS".
QString programCaption(const QString &languageCode);

// The two requests to the maker's site: the usage ping and the fetch of the
// version page. Both run in the background and fail silently. Each ends by a
// deadline however slowly its answer comes, and goes without a proxy and
// without retries; cookies live in memory only. The fetch follows at most
// five redirects, each to an address the program may use; the ping, whose
// answer is ignored, follows none.
class VersionCheck : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDeadline = std::chrono::seconds(10);
    static constexpr qsizetype kPageLimit = 64 * 1024;

    explicit VersionCheck(QUrl site, QObject *parent = nullptr);

    // For requests started from now on.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    // POST "/statistics" with an empty form.
    void SendUsagePing();
    // GET "/lv"; ends with pageFetched. A fetch still running is dropped and
    // never reports.
    void FetchLatestVersion();
    // Stops every request; none reports.
    void abortAll();

Q_SIGNALS:
    // The version page's text, at most its first 64 KiB; empty when the
    // request failed or the site answered with an error status.
    void pageFetched(const QString &page);

private:
    QNetworkRequest siteRequest(const QUrl &url) const;
    static QNetworkReply *withDeadline(QNetworkReply *reply, const QDeadlineTimer &deadline);
    void requestPage(const QUrl &url);
    void pageReplyFinished(QNetworkReply &reply);
    // Takes what has come of the page, up to the limit; true once it is reached.
    bool readPage(QNetworkReply &reply);
    void endFetch(QNetworkReply &reply);
    void dropFetch();

    QUrl m_site;
    std::chrono::milliseconds m_deadline = kDeadline;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_fetch; // the fetch's request in flight
    QDeadlineTimer m_fetchDeadline; // of the whole fetch, its redirects included
    int m_redirectsLeft = 0;
    QByteArray m_page; // as far as read
};

} // namespace vantelo
