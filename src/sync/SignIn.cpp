/*
 * Runs one sign-in. start() opens a loopback listener and builds Google's page address with a
 * random state and a PKCE challenge. The browser's return reaches takeRedirect, which checks the
 * state and emits codeReceived. exchange() then posts the code with the verifier, and
 * takeTokenReply emits tokenReceived or fails. One single-shot timer first bounds the wait for the
 * browser and then the token request. Every end goes through cancel(), so the listener and any
 * reply are released.
 */
#include "sync/SignIn.h"

#include "base/texts/Texts.h"
#include "sync/ServiceReply.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr int kNoPort = 1556;
constexpr int kNotCompleted = 1557;
constexpr int kNoAnswer = 1558;
constexpr int kForeignReply = 1559;
constexpr int kRefused = 1560;
constexpr int kNoCode = 1561;
constexpr int kNotAccepted = 1562;
constexpr int kSignedIn = 1565;

// Fills bytes / 4 words of 32 bits, so callers pass multiples of four (24 and 48). The result is
// base64url without padding: 24 bytes give 32 characters and 48 give 64.
QByteArray randomText(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), bytes / 4);
    return random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

SignIn::SignIn(SyncService service, QNetworkAccessManager &network, const Texts &texts, QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_network(network), m_texts(texts), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // The same timer serves both phases: while a token reply is pending the timeout means no
    // answer, otherwise the browser did not return in time.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_tokenReply)
            fail(m_texts.TextByNumber(kNoAnswer));
        else
            fail(m_texts.TextByNumber(kNotCompleted));
    });
}

SignIn::~SignIn()
{
    cancel();
}

void SignIn::setTimeouts(std::chrono::milliseconds wait, std::chrono::milliseconds request)
{
    m_waitTimeout = wait;
    m_requestTimeout = request;
}

QUrl SignIn::start()
{
    // Any earlier attempt is dropped first, so each start has a fresh listener, state and
    // verifier.
    cancel();
    // Only this computer may deliver the code: the listener takes the
    // loopback address, never every address.
    m_listener = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, this);
    if (!m_listener->isListening()) {
        fail(m_texts.TextByNumber(kNoPort));
        return {};
    }
    // Port 0 lets the system choose a free port. The redirect address uses the port actually taken
    // and must match exactly in the later exchange.
    m_redirectUri = u"http://127.0.0.1:%1/"_s.arg(m_listener->port());
    m_listener->setCallbackText(m_texts.TextByNumber(kSignedIn));
    connect(m_listener, &QOAuthHttpServerReplyHandler::callbackReceived, this, &SignIn::takeRedirect);

    m_state = QString::fromLatin1(randomText(24));
    m_verifier = randomText(48);
    // The challenge is the SHA-256 of the verifier's text, which is 32 bytes and becomes 43
    // base64url characters. Only the verifier itself goes to the token endpoint.
    const QByteArray challenge = QCryptographicHash::hash(m_verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, m_service.clientId);
    query.addQueryItem(u"redirect_uri"_s, m_redirectUri);
    query.addQueryItem(u"response_type"_s, u"code"_s);
    query.addQueryItem(u"scope"_s, m_service.scope);
    query.addQueryItem(u"state"_s, m_state);
    query.addQueryItem(u"code_challenge"_s, QString::fromLatin1(challenge));
    query.addQueryItem(u"code_challenge_method"_s, u"S256"_s);
    QUrl page = m_service.authorizationEndpoint;
    page.setQuery(encodedQuery(query));
    m_timer->start(m_waitTimeout);
    return page;
}

void SignIn::cancel()
{
    m_timer->stop();
    if (m_listener) {
        m_listener->close();
        m_listener->deleteLater();
    }
    if (m_tokenReply) {
        // Disconnecting before the abort keeps the finished() that abort() emits from reaching
        // takeTokenReply.
        m_tokenReply->disconnect(this);
        m_tokenReply->abort();
        m_tokenReply->deleteLater();
    }
}

bool SignIn::isWaiting() const
{
    return m_listener != nullptr;
}

void SignIn::takeRedirect(const QVariantMap &values)
{
    const QString error = values.value(u"error"_s).toString();
    const QString code = QUrl::fromPercentEncoding(values.value(u"code"_s).toString().toUtf8());
    // The listener reports every request the browser makes, so one with neither a code nor an
    // error is ignored and the wait goes on.
    if (error.isEmpty() && code.isEmpty())
        return; // another request of the browser (an icon)
    if (values.value(u"state"_s).toString() != m_state)
        return fail(m_texts.TextByNumber(kForeignReply));
    if (!error.isEmpty())
        return fail(m_texts.TextByNumber(kRefused).arg(error));
    // The listener has done its work; the exchange keeps the redirect
    // address it was given.
    m_timer->stop();
    m_listener->close();
    Q_EMIT codeReceived(code);
}

void SignIn::exchange(const QString &code)
{
    if (code.trimmed().isEmpty())
        return fail(m_texts.TextByNumber(kNoCode));
    QUrlQuery form;
    form.addQueryItem(u"grant_type"_s, u"authorization_code"_s);
    form.addQueryItem(u"code"_s, code.trimmed());
    form.addQueryItem(u"client_id"_s, m_service.clientId);
    form.addQueryItem(u"client_secret"_s, m_service.clientSecret);
    form.addQueryItem(u"redirect_uri"_s, m_redirectUri);
    form.addQueryItem(u"code_verifier"_s, QString::fromLatin1(m_verifier));
    QNetworkRequest request(m_service.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    restrictRedirects(request);
    if (m_tokenReply)
        m_tokenReply->deleteLater();
    // The form is encoded by encodedQuery, so a code or secret containing "+" or "&" arrives
    // unchanged.
    m_tokenReply = m_network.post(request, encodedQuery(form).toUtf8());
    checkRedirects(*m_tokenReply);
    connect(m_tokenReply, &QNetworkReply::finished, this, &SignIn::takeTokenReply);
    // A pending m_tokenReply makes a timeout here report no answer, not an unfinished sign-in.
    m_timer->start(m_requestTimeout);
}

void SignIn::takeTokenReply()
{
    // The member is cleared before the reply is read, so cancel() and the timer no longer treat it
    // as pending. deleteLater keeps it alive until this method returns.
    QNetworkReply *reply = m_tokenReply;
    reply->deleteLater();
    m_tokenReply = nullptr;
    m_timer->stop();
    const ServiceReply answer = readServiceReply(*reply);
    if (!answer.error.isEmpty())
        return fail(m_texts.TextByNumber(kNotAccepted).arg(answer.error));
    const QString token = answer.json.value(u"access_token"_s).toString();
    if (token.isEmpty())
        return fail(m_texts.TextByNumber(kNotAccepted).arg(u"no access token in the reply"_s));
    // cancel() runs before the signal, so the listener is gone and the timer stopped when
    // receivers act on the token.
    cancel();
    Q_EMIT tokenReceived(token);
}

void SignIn::fail(const QString &message)
{
    // Cleaning up before emitting means no other signal of this attempt can follow failed().
    cancel();
    Q_EMIT failed(message);
}

} // namespace vantelo
