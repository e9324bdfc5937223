#pragma once

#include "sync/SyncService.h"

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace vantelo::test {

// Google as a synchronisation run meets it, served on 127.0.0.1 at a port of
// its own: the sign-in page (approve() plays the browser), the token
// endpoint and the Drive API v2 requests the program makes, the files held
// in memory. It checks what Google checks (the registration, the PKCE
// verifier, the bearer token, the listing's query), logs every request and
// answers with faults queued per kind of request. Several clients may use
// one fake at a time, as two computers share one Drive.
//
// Google decodes a query or form with "+" as a space; so does the fake, and
// every value it records is decoded that way.
class FakeGoogle : public QObject {
    Q_OBJECT

public:
    using Fields = QMap<QString, QString>;

    // The kinds of request, for the log and the faults. Other is any request
    // the fake does not serve (answered 404).
    enum class Operation { Token, List, Download, Upload, CreateFolder, Patch, Other };

    struct File {
        QString id;
        QString title;
        QString mimeType;
        QString createdDate; // RFC 3339, strictly increasing in creation order
        QStringList parents; // folder ids
        bool trashed = false;
        QByteArray bytes;
        bool createdWithParents = false; // its creation named "parents" (or "Parents")
    };

    struct FileOptions {
        bool trashed = false;
        QString parentId; // none when empty
        QString mimeType = QStringLiteral("application/octet-stream");
    };

    struct Request {
        Operation operation = Operation::Other;
        QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
        QString path;
        Fields query;
    };

    // How approve() sends the browser back.
    enum class Redirect {
        Code, // code and state
        CodeWithWrongState, // a code with a state the program never sent
        AccessDenied, // the user declined: error=access_denied and the state
    };

    static inline const QString kDefaultCode = QStringLiteral("4/0Ab-fake");
    static inline const QString kFolderMimeType = QStringLiteral("application/vnd.google-apps.folder");

    // Listens on 127.0.0.1 at a free port; throws when it cannot.
    explicit FakeGoogle(QObject *parent = nullptr);
    ~FakeGoogle() override;

    // Every address at this fake, with a client registration it accepts.
    SyncService service() const;

    // The code approve() issues from now on (kDefaultCode at first).
    void setCode(const QString &code);
    // Does what the browser and Google's page do with the program's
    // authorisation address: checks client_id, response_type=code, a
    // loopback http redirect_uri, state, an S256 code_challenge and the
    // scope, remembers the challenge and redirect_uri, issues the code and
    // gives the address Google sends the browser to: redirect_uri with
    // "code" percent-encoded as Google does it ("4%2F0Ab-fake") and "state".
    // An empty address when a check fails; approvalError() says which.
    QUrl approve(const QUrl &authorizationUrl, Redirect redirect = Redirect::Code);
    QString approvalError() const { return m_approvalError; }
    // The form of the last request to the token endpoint, decoded.
    Fields lastTokenRequest() const { return m_lastTokenRequest; }
    // An access token the Drive requests accept, without the sign-in.
    QString issueToken();
    // Every access token handed out so far.
    QStringList issuedTokens() const { return m_accessTokens.values(); }

    // A file as if another program had made it, created now by the fake's
    // clock; gives its id.
    QString addFile(const QString &title, const QByteArray &bytes, const FileOptions &options);
    QString addFile(const QString &title, const QByteArray &bytes) { return addFile(title, bytes, FileOptions()); }
    // All files, trashed ones too, oldest first.
    QList<File> files() const { return m_files; }
    std::optional<File> file(const QString &id) const;

    // Listings come in pages of these sizes in turn (a 0 is an empty page),
    // then one page with the rest; one page of everything when empty.
    void setPageSizes(const QList<int> &sizes) { m_pageSizes = sizes; }
    // A page asked for with a token names that same token as the next one,
    // as a service caught in a loop would.
    void setRepeatedPageToken(bool repeated) { m_repeatPageToken = repeated; }

    // Every request received, in order.
    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(Operation operation) const;

    // The next `times` requests of the operation are answered with this
    // status and body instead of being served; an empty body is Google's
    // error reply for the status (the token endpoint's form for a 4xx
    // answer to a token request).
    void failNext(Operation operation, int status, const QByteArray &body = {}, int times = 1);
    // The next request of the operation is accepted and never answered.
    void stallNext(Operation operation);
    // The next request of the operation is sent on to `location` (307).
    void redirectNext(Operation operation, const QUrl &location);

private:
    struct Fault {
        enum class Kind { Answer, Stall, Redirect } kind;
        int status = 0;
        QByteArray body;
        QUrl location;
    };

    void serve(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    bool applyFault(Operation operation, QHttpServerResponder &responder);
    QHttpServerResponse answer(Operation operation, const QHttpServerRequest &request, const Fields &query);
    QHttpServerResponse token(const QHttpServerRequest &request);
    QHttpServerResponse list(const Fields &query) const;
    QHttpServerResponse download(const QString &id, const Fields &query) const;
    QHttpServerResponse upload(const QHttpServerRequest &request, const Fields &query);
    QHttpServerResponse create(const QHttpServerRequest &request);
    QHttpServerResponse patch(const QString &id, const QHttpServerRequest &request);
    bool isAuthorised(const QHttpServerRequest &request) const;
    File &newFile(const QString &title, const QString &mimeType);
    qsizetype indexOf(const QString &id) const;

    QHttpServer m_server;
    quint16 m_port = 0;
    QString m_code;
    QString m_issuedCode; // empty once redeemed
    QString m_challenge;
    QString m_redirectUri;
    QString m_approvalError;
    Fields m_lastTokenRequest;
    QSet<QString> m_accessTokens;
    QList<File> m_files;
    QList<int> m_pageSizes;
    bool m_repeatPageToken = false;
    QList<Request> m_requests;
    QMap<Operation, QList<Fault>> m_faults;
    // Declared after the server: dropped before its sockets go.
    std::vector<QHttpServerResponder> m_stalled;
};

} // namespace vantelo::test
