/*
 * Runs one Google Drive v2 request at a time for syncing the database. Each public operation
 * builds an Exchange (action text, verb, URL, content type, body and a reply handler) and passes
 * it to send(), which checks the address and transmits it. takeFinished() reads the reply, repeats
 * the request once after 429 or 5xx, and gives the body to the handler; a non-empty string from
 * the handler becomes the failed() message. m_exchange is set while an operation runs, so the next
 * one may start only after a result signal, failed() or abort(). Listing chains pages through
 * send(), collecting items in m_listed until a page has no next token.
 */
#include "sync/DriveClient.h"

#include "sync/ServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr QStringView kFolderTitle = u"VanteloSyncFolder";
constexpr QStringView kDatabaseTitle = u"VanteloDB";
// The title Drive gives a file uploaded without metadata.
constexpr QStringView kUploadTitle = u"Untitled";

// Returned by reply handlers when a body lacks what they need; failureMessage() then adds the
// action and the closing period.
constexpr QStringView kUnreadableReply = u"the service's reply could not be read";

QByteArray compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The id of the "drive#file" a reply describes; empty when it names none.
QString fileIdOf(const QByteArray &body)
{
    // A body that is not a JSON object gives an empty object here, so the id is empty and the
    // caller reports an unreadable reply.
    return QJsonDocument::fromJson(body).object().value(u"id"_s).toString();
}

// Drive ids are URL-safe; encoded all the same, an id can only name a file.
QString filePath(const QString &fileId)
{
    return u"/drive/v2/files/"_s + QString::fromLatin1(QUrl::toPercentEncoding(fileId));
}

QString failureMessage(const QString &action, const QString &reason)
{
    const QString message = u"%1 failed: %2"_s.arg(action, reason);
    // Example: action "Listing the files of the sync folder" and reason "the service sent the same
    // page of the listing twice" give "Listing the files of the sync folder failed: the service
    // sent the same page of the listing twice."; a reason that already ends in a period gets no
    // second one.
    return message.endsWith(u'.') ? message : message + u'.';
}

} // namespace

DriveClient::DriveClient(SyncService service, QNetworkAccessManager &network, QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_network(network), m_stallTimer(new QTimer(this))
{
    // Single shot: one silent interval ends the exchange, and transmit() restarts the timer on
    // every sign of progress.
    m_stallTimer->setSingleShot(true);
    m_stallTimer->setInterval(kDefaultStallTimeout);
    // The timer only runs between transmit() and takeFinished() or dropReply(), so an exchange is
    // always present when this fires.
    connect(m_stallTimer, &QTimer::timeout, this,
        [this] { fail(m_exchange->action, u"the service did not answer in time"_s); });
}

DriveClient::~DriveClient()
{
    // Disconnects and aborts a pending reply so its signals cannot reach a destroyed client.
    dropReply();
}

void DriveClient::setAccessToken(const QString &token)
{
    m_accessToken = token;
}

void DriveClient::setStallTimeout(std::chrono::milliseconds timeout)
{
    m_stallTimer->setInterval(timeout);
}

void DriveClient::listSyncFiles()
{
    // A new listing starts from nothing; m_pageTokens collects the tokens of this listing only.
    m_listed.clear();
    m_pageTokens.clear();
    requestListingPage({});
}

void DriveClient::downloadFile(const QString &fileId)
{
    const QString action = u"Downloading the database from Google Drive"_s;
    if (fileId.isEmpty())
        return refuse(action, u"no file was named"_s);
    // alt=media asks for the file's contents rather than its metadata.
    send({action, "GET", driveUrl(filePath(fileId), u"alt=media"_s), {}, {}, [this](const QByteArray &body) {
              Q_EMIT downloaded(body);
              return QString();
          }});
}

void DriveClient::uploadFile(const QByteArray &bytes)
{
    // Uploaded without metadata, the file gets kUploadTitle; renameUploadedFile() later sets its
    // title and parent folder.
    send({u"Uploading the database to Google Drive"_s, "POST",
        driveUrl(u"/upload/drive/v2/files"_s, u"uploadType=media"_s), "application/octet-stream", bytes,
        emitFileId(&DriveClient::uploaded)});
}

void DriveClient::createSyncFolder()
{
    const QJsonObject folder {
        {u"title"_s, kFolderTitle.toString()}, {u"mimeType"_s, u"application/vnd.google-apps.folder"_s}};
    send({u"Creating the sync folder on Google Drive"_s, "POST", driveUrl(u"/drive/v2/files"_s), "application/json",
        compactJson(folder), emitFileId(&DriveClient::folderCreated)});
}

void DriveClient::renameUploadedFile(const QString &fileId, const QString &folderId)
{
    const QString action = u"Moving the uploaded database into the sync folder"_s;
    if (fileId.isEmpty() || folderId.isEmpty())
        return refuse(action, u"no file or no folder was named"_s);
    const QJsonObject change {
        {u"title"_s, kDatabaseTitle.toString()}, {u"parents"_s, QJsonArray {QJsonObject {{u"id"_s, folderId}}}}};
    send({action, "PATCH", driveUrl(filePath(fileId)), "application/json", compactJson(change),
        [this](const QByteArray &body) {
            if (fileIdOf(body).isEmpty())
                return kUnreadableReply.toString();
            Q_EMIT renamed();
            return QString();
        }});
}

void DriveClient::abort()
{
    dropReply();
    // With the exchange gone, a refusal already queued by refuse() finds nothing to fail and stays
    // silent.
    m_exchange.reset();
}

bool DriveClient::isBusy() const
{
    return m_exchange.has_value();
}

void DriveClient::send(Exchange exchange)
{
    Q_ASSERT(!isBusy());
    // Checked before m_exchange is set, so refuse() finds the client idle as it asserts.
    if (!isAllowedServiceAddress(exchange.url))
        return refuse(exchange.action, u"the address of Google Drive is not a secure (https) address"_s);
    m_exchange = std::move(exchange);
    transmit();
}

// The failure comes from the event loop, as for every other operation, so
// the caller has returned before it arrives. An exchange without a reply is
// always a refused one: any other has its reply from the start.
void DriveClient::refuse(const QString &action, const QString &reason)
{
    Q_ASSERT(!isBusy());
    // Marks the client busy until the queued failure arrives.
    m_exchange.emplace().action = action;
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            if (m_exchange && !m_reply)
                fail(m_exchange->action, reason);
        },
        Qt::QueuedConnection);
}

void DriveClient::transmit()
{
    QNetworkRequest request(m_exchange->url);
    // Read on each transmit, so a retry sends the token current at that moment.
    request.setRawHeader("Authorization", "Bearer " + m_accessToken.toUtf8());
    if (!m_exchange->contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_exchange->contentType);
    restrictRedirects(request);
    // Verbs other than GET (POST, PATCH) go through sendCustomRequest so that the body travels
    // with them.
    m_reply = m_exchange->verb == "GET" ? m_network.get(request)
                                        : m_network.sendCustomRequest(request, m_exchange->verb, m_exchange->body);
    // Progress in either direction, or bytes ready to read, postpones the stall failure.
    const auto progress = [this] { m_stallTimer->start(); };
    connect(m_reply, &QNetworkReply::downloadProgress, this, progress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, progress);
    connect(m_reply, &QNetworkReply::readyRead, this, progress);
    connect(m_reply, &QNetworkReply::redirected, this, &DriveClient::takeRedirect);
    connect(m_reply, &QNetworkReply::finished, this, &DriveClient::takeFinished);
    m_stallTimer->start();
}

void DriveClient::takeFinished()
{
    m_stallTimer->stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // deleteLater rather than delete: this runs inside the reply's own finished signal, and the
    // reply is still read below.
    reply->deleteLater();
    const ServiceReply read = readServiceReply(*reply);
    // Google asks clients to try again after these; once is enough here,
    // the user can start another run.
    if ((read.status == 429 || read.status >= 500) && !m_exchange->retried) {
        m_exchange->retried = true;
        return transmit();
    }
    // The exchange is cleared before the handler runs, so a handler that starts the next request
    // (the next listing page) passes send()'s busy check.
    const Exchange exchange = *std::exchange(m_exchange, std::nullopt);
    if (!read.error.isEmpty())
        return fail(exchange.action, read.error);
    if (read.status < 200 || read.status >= 300)
        return fail(exchange.action, u"the service answered with HTTP status %1"_s.arg(read.status));
    // A handler emits its result signal and returns an empty string on success.
    if (const QString reason = exchange.takeReply(read.body); !reason.isEmpty())
        fail(exchange.action, reason);
}

void DriveClient::takeRedirect(const QUrl &to)
{
    // Emitting redirectAllowed lets the reply follow the redirect; otherwise fail() aborts the
    // reply and ends the exchange.
    if (isAllowedServiceAddress(to))
        Q_EMIT m_reply->redirectAllowed();
    else
        fail(m_exchange->action, u"the service sent the request on to an address that is not secure (https)"_s);
}

void DriveClient::fail(const QString &action, const QString &reason)
{
    // State is cleared before failed() is emitted, so a slot connected to it can start a new
    // operation.
    const QString message = failureMessage(action, reason);
    dropReply();
    m_exchange.reset();
    Q_EMIT failed(message);
}

void DriveClient::dropReply()
{
    m_stallTimer->stop();
    if (QNetworkReply *reply = std::exchange(m_reply, nullptr)) {
        // Disconnecting first keeps the finished signal that abort() may cause from reaching
        // takeFinished().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void DriveClient::requestListingPage(const QString &pageToken)
{
    QUrlQuery query;
    // Searches the whole Drive for the three titles; SyncFileIds::read() sorts the results by
    // title.
    query.addQueryItem(u"q"_s,
        u"(title = '%1' or title = '%2' or title = '%3') and trashed = false"_s.arg(
            kFolderTitle, kDatabaseTitle, kUploadTitle));
    query.addQueryItem(u"orderBy"_s, u"createdDate"_s);
    if (!pageToken.isEmpty())
        query.addQueryItem(u"pageToken"_s, pageToken);
    send({u"Listing the files of the sync folder"_s, "GET", driveUrl(u"/drive/v2/files"_s, encodedQuery(query)), {}, {},
        [this](const QByteArray &body) { return takeListingPage(body); }});
}

QString DriveClient::takeListingPage(const QByteArray &body)
{
    const QJsonObject page = QJsonDocument::fromJson(body).object();
    const QJsonValue items = page.value(u"items"_s);
    if (page.value(u"kind"_s).toString() != u"drive#fileList" || !items.isArray())
        return kUnreadableReply.toString();
    for (const QJsonValue &item : items.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject file = item.toObject();
        m_listed.append({file.value(u"id"_s).toString(), file.value(u"title"_s).toString(),
            file.value(u"createdDate"_s).toString()});
    }
    const QString next = page.value(u"nextPageToken"_s).toString();
    if (next.isEmpty()) {
        // m_listed is emptied before the signal, so a slot that lists again starts with no items
        // left over.
        const QList<DriveItem> all = std::exchange(m_listed, {});
        Q_EMIT listed(all);
        return {};
    }
    // A token seen before would request the same pages in a loop; the listing fails instead.
    if (m_pageTokens.contains(next))
        return u"the service sent the same page of the listing twice"_s;
    m_pageTokens.append(next);
    requestListingPage(next);
    return {};
}

std::function<QString(const QByteArray &)> DriveClient::emitFileId(void (DriveClient::*signal)(const QString &))
{
    return [this, signal](const QByteArray &body) {
        const QString id = fileIdOf(body);
        if (id.isEmpty())
            return kUnreadableReply.toString();
        Q_EMIT(this->*signal)(id);
        return QString();
    };
}

QUrl DriveClient::driveUrl(const QString &path, const QString &query) const
{
    QUrl url = m_service.driveHost;
    QString base = url.path();
    // Example: a host path "/api/" becomes "/api", so the result is "/api/drive/v2/files" with no
    // doubled slash.
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(query);
    return url;
}

bool SyncFileIds::read(const QList<DriveItem> &items)
{
    for (const DriveItem &item : items) {
        if (item.id.isEmpty())
            continue;
        // Items come ordered by createdDate, so a later item with the same title replaces an
        // earlier one and the newest file of each title wins.
        if (item.title == kFolderTitle)
            folderId = item.id;
        else if (item.title == kDatabaseTitle)
            databaseFileId = item.id;
        else if (item.title == kUploadTitle)
            untitledFileId = item.id;
    }
    // Only the folder is required; ids whose title is not listed keep whatever they held before.
    return !folderId.isEmpty();
}

} // namespace vantelo
