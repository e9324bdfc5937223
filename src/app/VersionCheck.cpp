#include "app/VersionCheck.h"

#include "base/AppContext.h"
#include "sync/SyncService.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr QStringView kMarker = u"vnwinuniv=";
constexpr qsizetype kVersionLength = 4;
constexpr int kMaxRedirects = 5;
constexpr QByteArrayView kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr QByteArrayView kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

} // namespace

QUrl loadVersionSite(const AppFolder &folder)
{
    const QSettings file(folder.path(u"Addresses.ini"), QSettings::IniFormat);
    const QUrl site(file.value(u"Version/Site"_s).toString().trimmed());
    if (!isAllowedServiceAddress(site))
        return {};
    return site.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString latestVersionIn(const QString &page)
{
    const qsizetype marker = page.indexOf(kMarker);
    if (marker < 0)
        return {};
    const QString version = page.mid(marker + kMarker.size(), kVersionLength);
    return version.size() == kVersionLength ? version : QString();
}

bool isOtherVersion(const QString &latestVersion)
{
    return !latestVersion.isEmpty() && latestVersion != AppContext::kProgramVersion;
}

QString programCaption(const QString &languageCode)
{
    return u"Vantelo Universal %1 %2"_s.arg(AppContext::kProgramVersion, languageCode);
}

VersionCheck::VersionCheck(QUrl site, QObject *parent)
    : QObject(parent), m_site(std::move(site)), m_network(new QNetworkAccessManager(this))
{
    m_network->setProxy(QNetworkProxy::NoProxy);
}

void VersionCheck::SendUsagePing()
{
    if (m_site.isEmpty())
        return;
    QNetworkRequest request = siteRequest(m_site.resolved(QUrl(u"/statistics"_s)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    QNetworkReply *reply = withDeadline(m_network->post(request, QByteArray()), QDeadlineTimer(m_deadline));
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void VersionCheck::FetchLatestVersion()
{
    dropFetch();
    if (m_site.isEmpty())
        return;
    m_fetchDeadline = QDeadlineTimer(m_deadline);
    m_redirectsLeft = kMaxRedirects;
    requestPage(m_site.resolved(QUrl(u"/lv"_s)));
}

void VersionCheck::abortAll()
{
    dropFetch();
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly))
        reply->abort();
}

QNetworkRequest VersionCheck::siteRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", kAccept.toByteArray());
    request.setRawHeader("User-Agent", kUserAgent.toByteArray());
    // Otherwise Qt names the languages of the system.
    request.setRawHeader("Accept-Language", "*");
    // Redirects are followed here: Qt's own following of redirects the
    // program verifies sends requests beyond the limit (Qt 6.4).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// Qt's transfer timeout restarts with every byte, so a trickling answer would
// never end: the deadline counts from the start instead.
QNetworkReply *VersionCheck::withDeadline(QNetworkReply *reply, const QDeadlineTimer &deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
    QTimer::singleShot(left, reply, [reply] { reply->abort(); });
    return reply;
}

void VersionCheck::requestPage(const QUrl &url)
{
    QNetworkReply *reply = withDeadline(m_network->get(siteRequest(url)), m_fetchDeadline);
    m_fetch = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (readPage(*reply))
            endFetch(*reply);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { pageReplyFinished(*reply); });
}

void VersionCheck::pageReplyFinished(QNetworkReply &reply)
{
    const QVariant target = reply.attribute(QNetworkRequest::RedirectionTargetAttribute);
    const QUrl next = reply.url().resolved(target.toUrl());
    if (reply.error() == QNetworkReply::NoError && target.isValid() && m_redirectsLeft-- > 0
        && isAllowedServiceAddress(next)) {
        dropFetch();
        requestPage(next);
    } else {
        readPage(reply);
        endFetch(reply);
    }
}

bool VersionCheck::readPage(QNetworkReply &reply)
{
    if (reply.isReadable())
        m_page += reply.read(kPageLimit - m_page.size());
    return m_page.size() >= kPageLimit;
}

void VersionCheck::endFetch(QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A page cut at the limit counts as read, though its transfer is stopped.
    const bool read = m_page.size() >= kPageLimit || reply.error() == QNetworkReply::NoError;
    const QString page = read && status / 100 == 2 ? QString::fromUtf8(m_page) : QString();
    dropFetch();
    Q_EMIT pageFetched(page);
}

void VersionCheck::dropFetch()
{
    m_page.clear();
    QNetworkReply *reply = m_fetch;
    m_fetch = nullptr;
    if (!reply)
        return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

} // namespace vantelo
