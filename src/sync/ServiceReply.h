#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkReply;
class QNetworkRequest;
class QUrlQuery;

namespace vantelo {

// A finished reply of Google's services, read once: the error text when the
// transfer failed or the status is 400 or more (the service's own message
// where its JSON gives one), else the body and its JSON object, if it is one.
struct ServiceReply {
    int status = 0;
    QByteArray body;
    QJsonObject json;
    QString error;
};
ServiceReply readServiceReply(QNetworkReply &reply);

// The message of an error reply: Drive's {"error": {"message"}}, the token
// endpoint's {"error", "error_description"}, else the HTTP status.
QString serviceErrorText(const QByteArray &body, int status, const QString &reason);

// A query or form with every key and value percent-encoded, so quotes,
// "=", "+" and "&" inside a value arrive as they are.
QString encodedQuery(const QUrlQuery &query);

// Redirects are followed only to addresses the program may use: set on the
// request before sending, then applied to its reply, which another redirect
// ends with an error.
void restrictRedirects(QNetworkRequest &request);
void checkRedirects(QNetworkReply &reply);

} // namespace vantelo
