/*
 * Reads finished replies of the services into a ServiceReply and builds the error text from the
 * service's JSON. It also encodes queries and forms key by key and limits redirects.
 * restrictRedirects marks the request before it is sent, and checkRedirects then watches the reply
 * it produced.
 */
#include "sync/ServiceReply.h"

#include "sync/SyncService.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// Dynamic property set on a reply that checkRedirects aborted, so readServiceReply reports the
// refused redirect rather than the abort's own error.
constexpr const char *kRefusedRedirect = "vanteloRefusedRedirect";

} // namespace

ServiceReply readServiceReply(QNetworkReply &reply)
{
    ServiceReply read;
    read.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    read.body = reply.readAll();
    read.json = QJsonDocument::fromJson(read.body).object();
    // A refused redirect is checked first, then the HTTP status, then the transport error. A reply
    // without an HTTP status reads status 0, and a body that is not a JSON object leaves json
    // empty.
    if (reply.property(kRefusedRedirect).toBool())
        read.error = u"the service sent the request on to an address that is not secure (https)"_s;
    else if (read.status >= 400)
        read.error = serviceErrorText(
            read.body, read.status, reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    else if (reply.error() != QNetworkReply::NoError)
        read.error = reply.errorString();
    return read;
}

QString serviceErrorText(const QByteArray &body, int status, const QString &reason)
{
    const QJsonValue error = QJsonDocument::fromJson(body).object().value(u"error"_s);
    QString message = error.toObject().value(u"message"_s).toString();
    // A string "error" is the token endpoint's form. For example, {"error": "invalid_grant",
    // "error_description": "Bad Request"} with status 400 gives "Bad Request (HTTP 400)".
    if (message.isEmpty() && error.isString()) {
        const QString description = QJsonDocument::fromJson(body).object().value(u"error_description"_s).toString();
        message = description.isEmpty() ? error.toString() : description;
    }
    if (message.isEmpty())
        message = reason.isEmpty() ? u"the service refused the request"_s : reason;
    return u"%1 (HTTP %2)"_s.arg(message).arg(status);
}

QString encodedQuery(const QUrlQuery &query)
{
    QStringList pairs;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join(u'&');
}

void restrictRedirects(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
}

void checkRedirects(QNetworkReply &reply)
{
    // The reply is the connection's context, so the lambda's reference to it cannot outlive it.
    // With the user-verified policy the redirect is followed only after redirectAllowed().
    QObject::connect(&reply, &QNetworkReply::redirected, &reply, [&reply](const QUrl &to) {
        if (isAllowedServiceAddress(to)) {
            Q_EMIT reply.redirectAllowed();
        } else {
            reply.setProperty(kRefusedRedirect, true);
            reply.abort();
        }
    });
}

} // namespace vantelo
