#include "FakeGoogle.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {

using Fields = FakeGoogle::Fields;
using Operation = FakeGoogle::Operation;
using Method = QHttpServerRequest::Method;
using StatusCode = QHttpServerResponse::StatusCode;

constexpr QStringView kClientId = u"fake-client.apps.googleusercontent.com";
constexpr QStringView kClientSecret = u"fake-client-secret";
constexpr QStringView kScope = u"https://www.googleapis.com/auth/drive";
constexpr QStringView kFilesPath = u"/drive/v2/files";
constexpr QStringView kFilePathPrefix = u"/drive/v2/files/";

Fields decodedFields(QByteArray encoded)
{
    Fields fields;
    for (const QByteArray &pair : encoded.replace('+', ' ').split('&')) {
        if (pair.isEmpty())
            continue;
        const auto decode
            = [](const QByteArray &text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text)); };
        const qsizetype equals = pair.indexOf('=');
        fields.insert(decode(pair.left(equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1)));
    }
    return fields;
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QByteArray headerValue(const QHttpServerRequest &request, QByteArrayView name)
{
    for (const auto &[key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

StatusCode statusCode(int status)
{
    return static_cast<StatusCode>(status);
}

QString defaultMessage(int status)
{
    switch (status) {
    case 401:
        return u"Invalid Credentials"_s;
    case 404:
        return u"File not found"_s;
    case 429:
        return u"Rate Limit Exceeded"_s;
    case 500:
        return u"Internal Error"_s;
    case 503:
        return u"Backend Error"_s;
    default:
        return u"Request failed"_s;
    }
}

QString driveErrorReason(int status)
{
    switch (status) {
    case 401:
        return u"authError"_s;
    case 404:
        return u"notFound"_s;
    case 429:
        return u"rateLimitExceeded"_s;
    case 503:
        return u"backendError"_s;
    default:
        return status >= 500 ? u"internalError"_s : u"badRequest"_s;
    }
}

// Drive's error reply.
QJsonObject driveErrorJson(int status, const QString &message)
{
    const QJsonObject error {
        {u"domain"_s, u"global"_s}, {u"reason"_s, driveErrorReason(status)}, {u"message"_s, message}};
    return {
        {u"error"_s, QJsonObject {{u"errors"_s, QJsonArray {error}}, {u"code"_s, status}, {u"message"_s, message}}}};
}

// The token endpoint's error reply.
QJsonObject grantErrorJson(const QString &description)
{
    return {{u"error"_s, u"invalid_grant"_s}, {u"error_description"_s, description}};
}

QHttpServerResponse driveError(int status, const QString &message)
{
    return {driveErrorJson(status, message), statusCode(status)};
}

QJsonObject fileJson(const FakeGoogle::File &file)
{
    QJsonArray parents;
    for (const QString &id : file.parents)
        parents.append(QJsonObject {{u"kind"_s, u"drive#parentReference"_s}, {u"id"_s, id}});
    return {{u"kind"_s, u"drive#file"_s}, {u"id"_s, file.id}, {u"title"_s, file.title}, {u"mimeType"_s, file.mimeType},
        {u"createdDate"_s, file.createdDate}, {u"parents"_s, parents},
        {u"labels"_s, QJsonObject {{u"trashed"_s, file.trashed}}}};
}

// The JSON object of a create or change request; none when it is not one.
std::optional<QJsonObject> jsonBody(const QHttpServerRequest &request)
{
    if (!headerValue(request, "content-type").startsWith("application/json"))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(request.body());
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

QStringList parentIds(const QJsonValue &parents)
{
    QStringList ids;
    for (const QJsonValue &parent : parents.toArray())
        ids << parent.toObject().value(u"id"_s).toString();
    return ids;
}

QString pageToken(int page)
{
    // Characters a query must encode, so a token sent as it is comes back changed.
    return u"page %1 ?&=+/"_s.arg(page);
}

bool isLoopbackHttp(const QUrl &url)
{
    return url.isValid() && url.scheme() == u"http"
        && (url.host() == u"localhost" || QHostAddress(url.host()).isLoopback());
}

Operation operationOf(const QHttpServerRequest &request)
{
    const QString path = request.url().path(QUrl::FullyDecoded);
    const bool onFile
        = path.startsWith(kFilePathPrefix) && path.size() > kFilePathPrefix.size() && path.count(u'/') == 4;
    switch (request.method()) {
    case Method::Get:
        return path == kFilesPath ? Operation::List : onFile ? Operation::Download : Operation::Other;
    case Method::Post:
        if (path == u"/token")
            return Operation::Token;
        if (path == u"/upload/drive/v2/files")
            return Operation::Upload;
        return path == kFilesPath ? Operation::CreateFolder : Operation::Other;
    case Method::Patch:
        return onFile ? Operation::Patch : Operation::Other;
    default:
        return Operation::Other;
    }
}

} // namespace

FakeGoogle::FakeGoogle(QObject *parent) : QObject(parent), m_code(kDefaultCode)
{
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        serve(request, std::move(responder));
    });
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        throw std::runtime_error("the fake Google service cannot listen on 127.0.0.1");
}

FakeGoogle::~FakeGoogle() = default;

SyncService FakeGoogle::service() const
{
    const QString root = u"http://127.0.0.1:%1"_s.arg(m_port);
    return {QUrl(root + u"/o/oauth2/v2/auth"_s), QUrl(root + u"/token"_s), QUrl(root), kScope.toString(),
        kClientId.toString(), kClientSecret.toString()};
}

void FakeGoogle::setCode(const QString &code)
{
    m_code = code;
}

QUrl FakeGoogle::approve(const QUrl &authorizationUrl, Redirect redirect)
{
    const Fields query = decodedFields(authorizationUrl.query(QUrl::FullyEncoded).toUtf8());
    const QUrl redirectUri(query.value(u"redirect_uri"_s));
    m_approvalError = [&]() -> QString {
        if (authorizationUrl.adjusted(QUrl::RemoveQuery) != service().authorizationEndpoint)
            return u"not the address of the sign-in page"_s;
        if (query.value(u"client_id"_s) != kClientId)
            return u"an unknown client_id"_s;
        if (query.value(u"response_type"_s) != u"code")
            return u"response_type is not \"code\""_s;
        if (!isLoopbackHttp(redirectUri))
            return u"redirect_uri is not a loopback http address"_s;
        if (query.value(u"state"_s).isEmpty())
            return u"no state"_s;
        if (query.value(u"code_challenge"_s).isEmpty() || query.value(u"code_challenge_method"_s) != u"S256")
            return u"no S256 code_challenge"_s;
        if (!query.value(u"scope"_s).split(u' ').contains(kScope))
            return u"the scope lacks Drive"_s;
        return {};
    }();
    if (!m_approvalError.isEmpty())
        return {};

    QString state = query.value(u"state"_s);
    QStringList fields;
    if (redirectUri.hasQuery())
        fields << redirectUri.query(QUrl::FullyEncoded);
    if (redirect == Redirect::AccessDenied) {
        fields << u"error=access_denied"_s;
    } else {
        m_issuedCode = m_code;
        m_challenge = query.value(u"code_challenge"_s);
        m_redirectUri = query.value(u"redirect_uri"_s);
        fields << u"code="_s + encoded(m_code);
        if (redirect == Redirect::CodeWithWrongState)
            state += u"-forged";
    }
    fields << u"state="_s + encoded(state);
    QUrl back = redirectUri;
    back.setQuery(fields.join(u'&'));
    return back;
}

QString FakeGoogle::issueToken()
{
    const QString token = u"ya29.fake-"_s + QString::number(QRandomGenerator::global()->generate64(), 16);
    m_accessTokens.insert(token);
    return token;
}

QString FakeGoogle::addFile(const QString &title, const QByteArray &bytes, const FileOptions &options)
{
    File &added = newFile(title, options.mimeType);
    added.bytes = bytes;
    added.trashed = options.trashed;
    if (!options.parentId.isEmpty())
        added.parents = {options.parentId};
    return added.id;
}

std::optional<FakeGoogle::File> FakeGoogle::file(const QString &id) const
{
    const qsizetype index = indexOf(id);
    return index < 0 ? std::nullopt : std::optional(m_files[index]);
}

QList<FakeGoogle::Request> FakeGoogle::requests(Operation operation) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (request.operation == operation)
            matching << request;
    }
    return matching;
}

void FakeGoogle::failNext(Operation operation, int status, const QByteArray &body, int times)
{
    const QString message = defaultMessage(status);
    const QJsonObject error
        = operation == Operation::Token && status < 500 ? grantErrorJson(message) : driveErrorJson(status, message);
    const Fault fault {
        Fault::Kind::Answer, status, body.isEmpty() ? QJsonDocument(error).toJson(QJsonDocument::Compact) : body, {}};
    for (int i = 0; i < times; ++i)
        m_faults[operation] << fault;
}

void FakeGoogle::stallNext(Operation operation)
{
    m_faults[operation] << Fault {Fault::Kind::Stall, 0, {}, {}};
}

void FakeGoogle::redirectNext(Operation operation, const QUrl &location)
{
    m_faults[operation] << Fault {Fault::Kind::Redirect, 307, {}, location};
}

void FakeGoogle::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const Operation operation = operationOf(request);
    m_requests.append({operation, request.method(), request.url().path(QUrl::FullyDecoded),
        decodedFields(request.url().query(QUrl::FullyEncoded).toUtf8())});
    if (!applyFault(operation, responder))
        answer(operation, request, m_requests.last().query).write(std::move(responder));
}

bool FakeGoogle::applyFault(Operation operation, QHttpServerResponder &responder)
{
    QList<Fault> &queued = m_faults[operation];
    if (queued.isEmpty())
        return false;
    const Fault fault = queued.takeFirst();
    switch (fault.kind) {
    case Fault::Kind::Answer:
        responder.write(fault.body, "application/json", statusCode(fault.status));
        break;
    case Fault::Kind::Stall:
        m_stalled.push_back(std::move(responder));
        break;
    case Fault::Kind::Redirect:
        responder.write({{"Location", fault.location.toEncoded()}}, statusCode(fault.status));
        break;
    }
    return true;
}

QHttpServerResponse FakeGoogle::answer(Operation operation, const QHttpServerRequest &request, const Fields &query)
{
    if (operation == Operation::Token)
        return token(request);
    if (operation == Operation::Other)
        return driveError(404, u"Not Found"_s);
    if (!isAuthorised(request))
        return driveError(401, defaultMessage(401));
    const QString id = request.url().path(QUrl::FullyDecoded).mid(kFilePathPrefix.size());
    switch (operation) {
    case Operation::List:
        return list(query);
    case Operation::Download:
        return download(id, query);
    case Operation::Upload:
        return upload(request, query);
    case Operation::CreateFolder:
        return create(request);
    default:
        return patch(id, request);
    }
}

QHttpServerResponse FakeGoogle::token(const QHttpServerRequest &request)
{
    m_lastTokenRequest = decodedFields(request.body());
    const Fields &form = m_lastTokenRequest;
    const QByteArray challenge
        = QCryptographicHash::hash(form.value(u"code_verifier"_s).toUtf8(), QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString problem = [&]() -> QString {
        if (!headerValue(request, "content-type").startsWith("application/x-www-form-urlencoded"))
            return u"The request is not form-encoded."_s;
        if (form.value(u"grant_type"_s) != u"authorization_code")
            return u"Unsupported grant type."_s;
        if (form.value(u"client_id"_s) != kClientId || form.value(u"client_secret"_s) != kClientSecret)
            return u"Unauthorized client."_s;
        if (m_issuedCode.isEmpty() || form.value(u"code"_s) != m_issuedCode)
            return u"Malformed auth code."_s;
        if (form.value(u"redirect_uri"_s) != m_redirectUri)
            return u"The redirect_uri does not match the one signed in with."_s;
        if (QString::fromLatin1(challenge) != m_challenge)
            return u"Invalid code verifier."_s;
        return {};
    }();
    if (!problem.isEmpty())
        return {grantErrorJson(problem), StatusCode::BadRequest};
    m_issuedCode.clear(); // a code is redeemed once
    return QJsonObject {{u"access_token"_s, issueToken()}, {u"expires_in"_s, 3599},
        {u"refresh_token"_s, u"1//fake-refresh-token"_s}, {u"scope"_s, kScope.toString()},
        {u"token_type"_s, u"Bearer"_s}};
}

QHttpServerResponse FakeGoogle::list(const Fields &query) const
{
    // The one form of query the program sends: titles in an or-list, not trashed.
    static const QRegularExpression syncQuery(
        u"^\\((title = '[^']*'(?: or title = '[^']*')*)\\) and trashed = false$"_s);
    static const QRegularExpression titleTerm(u"title = '([^']*)'"_s);
    const bool filtered = query.contains(u"q"_s);
    const QRegularExpressionMatch match = syncQuery.match(query.value(u"q"_s));
    if (filtered && !match.hasMatch())
        return driveError(400, u"Invalid query"_s);
    if (query.contains(u"orderBy"_s) && query.value(u"orderBy"_s) != u"createdDate")
        return driveError(400, u"Invalid orderBy"_s);
    QStringList titles;
    for (const QRegularExpressionMatch &term : titleTerm.globalMatch(match.captured(1)))
        titles << term.captured(1);

    // The files are held in creation order, which is createdDate's order.
    QList<File> matching;
    for (const File &candidate : m_files) {
        if (!filtered || (titles.contains(candidate.title) && !candidate.trashed))
            matching << candidate;
    }

    const QString askedToken = query.value(u"pageToken"_s);
    qsizetype page = 0;
    if (query.contains(u"pageToken"_s)) {
        while (page <= m_pageSizes.size() && pageToken(page) != askedToken)
            ++page;
        if (page == 0 || page > m_pageSizes.size())
            return driveError(400, u"Invalid page token"_s);
    }
    qsizetype first = 0;
    for (qsizetype before = 0; before < page; ++before)
        first += m_pageSizes[before];
    const qsizetype end = page < m_pageSizes.size() ? first + m_pageSizes[page] : matching.size();

    QJsonArray items;
    for (qsizetype i = first; i < qMin(end, matching.size()); ++i)
        items.append(fileJson(matching[i]));
    QJsonObject reply {{u"kind"_s, u"drive#fileList"_s}, {u"items"_s, items}};
    if (m_repeatPageToken && page > 0)
        reply.insert(u"nextPageToken"_s, askedToken);
    else if (end < matching.size())
        reply.insert(u"nextPageToken"_s, pageToken(int(page + 1)));
    return reply;
}

QHttpServerResponse FakeGoogle::download(const QString &id, const Fields &query) const
{
    const std::optional<File> found = file(id);
    if (!found)
        return driveError(404, u"File not found: "_s + id);
    if (query.value(u"alt"_s) == u"media")
        return {QByteArray("application/octet-stream"), found->bytes};
    return fileJson(*found);
}

QHttpServerResponse FakeGoogle::upload(const QHttpServerRequest &request, const Fields &query)
{
    if (query.value(u"uploadType"_s) != u"media")
        return driveError(400, u"Invalid uploadType"_s);
    const QByteArray mimeType = headerValue(request, "content-type");
    File &uploaded
        = newFile(u"Untitled"_s, mimeType.isEmpty() ? u"application/octet-stream"_s : QString::fromLatin1(mimeType));
    uploaded.bytes = request.body();
    return fileJson(uploaded);
}

QHttpServerResponse FakeGoogle::create(const QHttpServerRequest &request)
{
    const std::optional<QJsonObject> metadata = jsonBody(request);
    if (!metadata)
        return driveError(400, u"Parse Error"_s);
    File &created = newFile(metadata->value(u"title"_s).toString(u"Untitled"_s),
        metadata->value(u"mimeType"_s).toString(u"application/octet-stream"_s));
    created.parents = parentIds(metadata->value(u"parents"_s));
    created.createdWithParents = metadata->contains(u"parents"_s) || metadata->contains(u"Parents"_s);
    return fileJson(created);
}

QHttpServerResponse FakeGoogle::patch(const QString &id, const QHttpServerRequest &request)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return driveError(404, u"File not found: "_s + id);
    const std::optional<QJsonObject> change = jsonBody(request);
    if (!change)
        return driveError(400, u"Parse Error"_s);
    File &changed = m_files[index];
    if (change->contains(u"title"_s))
        changed.title = change->value(u"title"_s).toString();
    if (change->contains(u"parents"_s))
        changed.parents = parentIds(change->value(u"parents"_s));
    return fileJson(changed);
}

bool FakeGoogle::isAuthorised(const QHttpServerRequest &request) const
{
    const QByteArray authorization = headerValue(request, "authorization");
    return authorization.startsWith("Bearer ") && m_accessTokens.contains(QString::fromUtf8(authorization.mid(7)));
}

FakeGoogle::File &FakeGoogle::newFile(const QString &title, const QString &mimeType)
{
    static const QDateTime firstCreated(QDate(2026, 12, 12), QTime(8, 0), Qt::UTC);
    File created;
    created.id = u"fake-file-%1"_s.arg(m_files.size() + 1);
    created.title = title;
    created.mimeType = mimeType;
    created.createdDate = firstCreated.addSecs(m_files.size()).toString(Qt::ISODateWithMs);
    m_files.append(created);
    return m_files.last();
}

qsizetype FakeGoogle::indexOf(const QString &id) const
{
    const auto found
        = std::find_if(m_files.cbegin(), m_files.cend(), [&](const File &candidate) { return candidate.id == id; });
    return found == m_files.cend() ? -1 : found - m_files.cbegin();
}

} // namespace vantelo::test
