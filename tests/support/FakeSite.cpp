/*
 * Serves each request from a per-path behaviour table. No routes are registered, so every request
 * reaches serve(), which logs it and then answers, holds, trickles or redirects it. Held and
 * trickled responders are moved into m_open so their connections stay alive. One shared timer then
 * writes a byte per tick to every trickling entry whose client is still connected.
 */
#include "FakeSite.h"

#include <QHostAddress>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {

using StatusCode = QHttpServerResponder::StatusCode;

bool isConnected(const QPointer<QTcpSocket> &socket)
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

} // namespace

FakeSite::FakeSite(QObject *parent) : QObject(parent)
{
    // With no routes registered, the missing handler receives every request, whatever its path or
    // method.
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        serve(request, std::move(responder));
    });
    // Port 0 lets the system pick a free port; listen() gives 0 when it cannot bind.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        throw std::runtime_error("the fake site cannot listen on 127.0.0.1");
    m_trickle.setInterval(kTrickleInterval);
    connect(&m_trickle, &QTimer::timeout, this, &FakeSite::trickleByte);
}

FakeSite::~FakeSite() = default;

QUrl FakeSite::address() const
{
    return QUrl(u"http://127.0.0.1:%1"_s.arg(m_port));
}

void FakeSite::answer(const QString &path, const QByteArray &body, int status)
{
    m_behaviours[path] = {Kind::Answer, body, status, {}};
}

void FakeSite::hold(const QString &path)
{
    m_behaviours[path] = {Kind::Hold, {}, 0, {}};
}

void FakeSite::trickle(const QString &path, const QByteArray &body)
{
    m_behaviours[path] = {Kind::Trickle, body, 200, {}};
}

void FakeSite::redirect(const QString &path, const QUrl &location)
{
    m_behaviours[path] = {Kind::Redirect, {}, 302, location};
}

QList<FakeSite::Request> FakeSite::requests(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (request.path == path)
            matching << request;
    }
    return matching;
}

int FakeSite::openConnections() const
{
    // Only entries whose socket still exists and is connected are counted. The QPointer turns null
    // once the server deletes the socket.
    return int(std::count_if(m_open.begin(), m_open.end(), [](const auto &open) { return isConnected(open->socket); }));
}

void FakeSite::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QString path = request.url().path();
    m_requests.append({request.method(), path, request.headers(), request.body()});
    // An unconfigured path gets the default Behaviour: an Answer of "Not Found" with status 404.
    const Behaviour behaviour = m_behaviours.value(path);
    switch (behaviour.kind) {
    case Kind::Answer:
        responder.write(behaviour.body, "text/html", static_cast<StatusCode>(behaviour.status));
        break;
    case Kind::Hold:
        keepOpen(std::move(responder));
        break;
    case Kind::Trickle:
        // The full Content-Length is announced up front, so the client keeps waiting while the
        // body arrives a byte at a time.
        responder.writeStatusLine(StatusCode::Ok);
        responder.writeHeaders(
            {{"Content-Type", "text/html"}, {"Content-Length", QByteArray::number(behaviour.body.size())}});
        keepOpen(std::move(responder), behaviour.body);
        break;
    case Kind::Redirect:
        responder.write(QByteArray(), {{"Location", behaviour.location.toEncoded()}}, StatusCode::Found);
        break;
    }
}

void FakeSite::keepOpen(QHttpServerResponder &&responder, const QByteArray &trickled)
{
    // The socket is read before the responder is moved into the entry.
    QTcpSocket *socket = responder.socket();
    m_open.push_back(std::make_unique<Open>(Open {std::move(responder), socket, trickled}));
    if (!trickled.isEmpty())
        m_trickle.start();
}

void FakeSite::trickleByte()
{
    for (const auto &open : m_open) {
        // Entries already fully sent, or whose client has gone, are skipped, so held requests are
        // never written to.
        if (open->rest.isEmpty() || !isConnected(open->socket))
            continue;
        // A 3-byte body takes three ticks, about 300 ms, to be sent.
        open->responder.writeBody(open->rest.left(1));
        open->rest.remove(0, 1);
    }
}

} // namespace vantelo::test
