#pragma once

#include "sync/SyncService.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace vantelo {

// One item of a Drive listing.
struct DriveItem {
    QString id;
    QString title;
    QString createdDate;
    bool operator==(const DriveItem &) const = default;
};

// One request of an operation of the Drive client, kept to be sent once more
// after a 429 or 5xx reply. (Outside the client, so that the client's
// std::optional of it sees a complete type when it is declared.)
struct DriveExchange {
    QString action; // what the operation does, the start of its messages
    QByteArray verb;
    QUrl url;
    QByteArray contentType;
    QByteArray body;
    // Takes the body of a 2xx reply; gives why it is unusable, or empty
    // once it has emitted the result or sent the next request.
    std::function<QString(const QByteArray &)> takeReply;
    bool retried = false;
};

// The requests of a synchronisation run against Drive API v2, authorised by
// the run's access token. Every operation is asynchronous and ends with
// exactly one signal: its own on success, failed() otherwise. One operation
// runs at a time; starting another while one runs is a programming error.
//
// Failures are never passed on as success: a transport error, a stall
// longer than the stall timeout, a reply status of 400 or more (429 and 5xx
// are sent once more first) or a reply that is not what the operation
// expects ends it with failed(message), the message taken from the
// service's error reply where it has one. Redirects are followed only to
// addresses isAllowedServiceAddress() accepts; TLS errors are never ignored.
class DriveClient : public QObject {
    Q_OBJECT

public:
    static constexpr auto kDefaultStallTimeout = std::chrono::seconds(30);

    DriveClient(SyncService service, QNetworkAccessManager &network, QObject *parent = nullptr);
    ~DriveClient() override;

    // Held in memory only; never written to a file, a widget or a log.
    void setAccessToken(const QString &token);
    // A request with no bytes moving for this long fails.
    void setStallTimeout(std::chrono::milliseconds timeout);

    // GET /drive/v2/files, q "(title = 'VanteloSyncFolder' or title =
    // 'VanteloDB' or title = 'Untitled') and trashed = false", orderBy
    // "createdDate"; each next page with the same q and orderBy plus
    // pageToken until none comes (a page may be empty; a token repeated
    // ends the listing with failed()). listed() carries the items of all
    // pages in the order received.
    void listSyncFiles();
    // GET /drive/v2/files/<id>?alt=media.
    void downloadFile(const QString &fileId);
    // POST /upload/drive/v2/files?uploadType=media with the bytes,
    // "application/octet-stream"; uploaded() carries the new file's id from
    // the reply.
    void uploadFile(const QByteArray &bytes);
    // POST /drive/v2/files {"title": "VanteloSyncFolder", "mimeType":
    // "application/vnd.google-apps.folder"}; folderCreated() carries its id.
    void createSyncFolder();
    // PATCH /drive/v2/files/<id> {"title": "VanteloDB", "parents": [{"id":
    // folderId}]}.
    void renameUploadedFile(const QString &fileId, const QString &folderId);

    // Ends the operation in progress without a signal.
    void abort();
    bool isBusy() const;

Q_SIGNALS:
    void listed(const QList<DriveItem> &items);
    void downloaded(const QByteArray &body);
    void uploaded(const QString &fileId);
    void folderCreated(const QString &folderId);
    void renamed();
    void failed(const QString &message);

private:
    using Exchange = DriveExchange;

    void send(Exchange exchange);
    void refuse(const QString &action, const QString &reason);
    void transmit();
    void takeFinished();
    void takeRedirect(const QUrl &to);
    void fail(const QString &action, const QString &reason);
    void dropReply();
    void requestListingPage(const QString &pageToken);
    QString takeListingPage(const QByteArray &body);
    std::function<QString(const QByteArray &)> emitFileId(void (DriveClient::*signal)(const QString &));
    QUrl driveUrl(const QString &path, const QString &query = {}) const;

    SyncService m_service;
    QNetworkAccessManager &m_network;
    QString m_accessToken;
    QTimer *m_stallTimer;
    std::optional<Exchange> m_exchange;
    QPointer<QNetworkReply> m_reply;
    QList<DriveItem> m_listed;
    QStringList m_pageTokens;
};

// The ids a run keeps from its listings: for each title the newest item
// (the last one listed, as the listing comes oldest first).
struct SyncFileIds {
    QString folderId;
    QString databaseFileId;
    QString untitledFileId;

    // Takes the ids of a listing's items; an id is replaced only by an item
    // of its title with a non-empty id. True when the folder has an id.
    bool read(const QList<DriveItem> &items);
};

} // namespace vantelo
