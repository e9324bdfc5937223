#pragma once

#include "sync/SyncService.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuthHttpServerReplyHandler;
class QTimer;

namespace vantelo {

class Texts;

// Signing in to Google for one synchronisation run, the way Google lets a
// desktop program do it: the system browser shows Google's page, which
// sends the browser back to a listener on 127.0.0.1 with the code. Each run
// has its own listener, state and PKCE verifier (S256). The code is then
// exchanged for an access token that lives in memory only.
class SignIn : public QObject {
    Q_OBJECT

public:
    static constexpr auto kDefaultWaitTimeout = std::chrono::minutes(5);
    static constexpr auto kDefaultRequestTimeout = std::chrono::seconds(30);

    SignIn(SyncService service, QNetworkAccessManager &network, const Texts &texts, QObject *parent = nullptr);
    ~SignIn() override;

    // How long the browser may take, and how long the token request may stall.
    void setTimeouts(std::chrono::milliseconds wait, std::chrono::milliseconds request);

    // Starts listening for the browser's return and gives the address of
    // Google's sign-in page to open; an empty address when no listener
    // could be opened (failed() says why).
    QUrl start();
    // Stops waiting: no signal follows.
    void cancel();
    // Exchanges a code (the one received, or one the user pasted) for the
    // access token: tokenReceived() or failed().
    void exchange(const QString &code);

    bool isWaiting() const;

Q_SIGNALS:
    void codeReceived(const QString &code);
    void tokenReceived(const QString &accessToken);
    void failed(const QString &message);

private:
    void takeRedirect(const QVariantMap &values);
    void takeTokenReply();
    void fail(const QString &message);

    SyncService m_service;
    QNetworkAccessManager &m_network;
    const Texts &m_texts;
    std::chrono::milliseconds m_waitTimeout = kDefaultWaitTimeout;
    std::chrono::milliseconds m_requestTimeout = kDefaultRequestTimeout;
    QPointer<QOAuthHttpServerReplyHandler> m_listener;
    QPointer<QNetworkReply> m_tokenReply;
    QTimer *m_timer;
    QString m_redirectUri; // kept for the exchange after the listener closed
    QString m_state;
    QByteArray m_verifier;
};

} // namespace vantelo
