#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <vector>

namespace vantelo::test {

// The maker's site as the version check meets it, served on 127.0.0.1 at a
// port of its own. Each path answers as it is told (404 until then): with a
// page and a status, never, one byte every 100 ms, or by sending the client
// on to another address. Every request is logged with its headers and body.
class FakeSite : public QObject {
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    struct Request {
        QHttpServerRequest::Method method = QHttpServerRequest::Method::Unknown;
        QString path;
        Headers headers;
        QByteArray body;
    };

    static constexpr std::chrono::milliseconds kTrickleInterval {100};

    // Listens on 127.0.0.1 at a free port; throws when it cannot.
    explicit FakeSite(QObject *parent = nullptr);
    ~FakeSite() override;

    // "http://127.0.0.1:<port>"
    QUrl address() const;

    // How requests to the path are answered from now on.
    void answer(const QString &path, const QByteArray &body, int status = 200);
    void hold(const QString &path); // accepted and never answered
    void trickle(const QString &path, const QByteArray &body); // its length, then a byte every 100 ms
    void redirect(const QString &path, const QUrl &location); // 302

    // Every request received, in order; or those to one path.
    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;
    // Held or trickling requests whose connection the client still keeps.
    int openConnections() const;

private:
    enum class Kind { Answer, Hold, Trickle, Redirect };
    struct Behaviour {
        Kind kind = Kind::Answer;
        QByteArray body = "Not Found";
        int status = 404;
        QUrl location; // of a redirect
    };
    // A request that stays open; the socket is tracked because the server
    // deletes it once the client closes the connection.
    struct Open {
        QHttpServerResponder responder;
        QPointer<QTcpSocket> socket;
        QByteArray rest; // still to be trickled
    };

    void serve(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    void keepOpen(QHttpServerResponder &&responder, const QByteArray &trickled = {});
    void trickleByte();

    QHttpServer m_server;
    quint16 m_port = 0;
    QMap<QString, Behaviour> m_behaviours;
    QList<Request> m_requests;
    QTimer m_trickle;
    // Declared after the server: dropped before its sockets go.
    std::vector<std::unique_ptr<Open>> m_open;
};

} // namespace vantelo::test
