/*
 * Tests the Drive client against an in-process fake of the Google services. Each test prepares the
 * fake with files, failures, stalls or redirects, then starts one client operation through a
 * Session. It lets the event loop run until the Session has counted the expected number of
 * signals, then checks the recorded result and the requests the fake logged. Session connects
 * every client signal to one counter plus a field, so a test can tell which outcome arrived and
 * whether a second one followed. The last tests cover how SyncFileIds picks ids out of a listing,
 * and the fake's sign-in and token endpoint, driven with plain form posts.
 */
#include "FakeGoogle.h"
#include "sync/DriveClient.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using vantelo::DriveClient;
using vantelo::DriveItem;
using vantelo::SyncFileIds;
using vantelo::SyncService;
using vantelo::test::FakeGoogle;
using Operation = FakeGoogle::Operation;

namespace {

const QString kFolderTitle = u"VanteloSyncFolder"_s;
const QString kDatabaseTitle = u"VanteloDB"_s;
const QString kUntitled = u"Untitled"_s;
// The exact query every listing page must carry: the three program titles, trashed files excluded.
// listingGathersAllPages compares each recorded request against it, so a change to the client's
// query must change this string too.
const QString kListingQuery
    = u"(title = 'VanteloSyncFolder' or title = 'VanteloDB' or title = 'Untitled') and trashed = false"_s;

// A Drive client with a token the fake issued, and everything it emits.
struct Session {
    // Declared before drive so it is built first and destroyed last, since drive is constructed
    // holding a reference to it.
    QNetworkAccessManager network;
    DriveClient drive;
    // Issued by the fake in the constructor, so the fake accepts requests from this session unless
    // a test replaces the token.
    QString token;
    // Bumped by every signal of any kind, so a test can wait for one outcome and still see an
    // extra or duplicated signal in the count.
    int signalCount = 0;
    // The fields below keep their defaults unless the matching signal fires; fileId is shared by
    // uploaded and folderCreated.
    QList<DriveItem> items;
    QByteArray body;
    QString fileId;
    QString failure;

    Session(FakeGoogle &fake, const SyncService &service) : drive(service, network), token(fake.issueToken())
    {
        drive.setAccessToken(token);
        // Five seconds is long enough that ordinary tests never stall out; stallFails shortens it.
        drive.setStallTimeout(5s);
        // Wraps a per-signal handler so the count goes up before its arguments are stored; the
        // variadic inner lambda fits signals with no argument as well as with one.
        const auto record = [this](auto keep) {
            return [this, keep](const auto &...value) {
                ++signalCount;
                keep(value...);
            };
        };
        // The drive itself is the context object, so these connections end when the drive is
        // destroyed.
        QObject::connect(
            &drive, &DriveClient::listed, &drive, record([this](const QList<DriveItem> &v) { items = v; }));
        QObject::connect(&drive, &DriveClient::downloaded, &drive, record([this](const QByteArray &v) { body = v; }));
        QObject::connect(&drive, &DriveClient::uploaded, &drive, record([this](const QString &v) { fileId = v; }));
        QObject::connect(&drive, &DriveClient::folderCreated, &drive, record([this](const QString &v) { fileId = v; }));
        // Renamed carries no value, so only the counter records it.
        QObject::connect(&drive, &DriveClient::renamed, &drive, record([] {}));
        QObject::connect(&drive, &DriveClient::failed, &drive, record([this](const QString &v) { failure = v; }));
    }
    // Uses the fake's own service settings; tests that need to alter an address build the
    // SyncService themselves and use the other constructor.
    explicit Session(FakeGoogle &fake) : Session(fake, fake.service()) { }
};

// Starts `operation` on files the fake holds: a folder and an uploaded file.
void start(Session &session, FakeGoogle &fake, Operation operation)
{
    const QString folder = fake.addFile(kFolderTitle, {}, {false, {}, FakeGoogle::kFolderMimeType});
    const QString file = fake.addFile(kUntitled, "diary bytes");
    switch (operation) {
    case Operation::List:
        return session.drive.listSyncFiles();
    case Operation::Download:
        return session.drive.downloadFile(file);
    case Operation::Upload:
        return session.drive.uploadFile("diary bytes");
    case Operation::CreateFolder:
        return session.drive.createSyncFolder();
    case Operation::Patch:
        return session.drive.renameUploadedFile(file, folder);
    default:
        QFAIL("not an operation of the client");
    }
}

// Keeps the fake's order, so comparing against a listing checks the order of items as well as
// their id, title and created date.
QList<DriveItem> itemsOf(const QList<FakeGoogle::File> &files)
{
    QList<DriveItem> items;
    for (const FakeGoogle::File &file : files)
        items.append({file.id, file.title, file.createdDate});
    return items;
}

// The S256 code challenge: SHA-256 of the verifier, base64url-encoded without padding, as the
// authorization request declares with code_challenge_method S256.
QByteArray challengeOf(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// What a form-encoded POST gets back, as JSON; empty without an answer.
QJsonObject postForm(const QUrl &url, const QMap<QString, QString> &form)
{
    // Each key and value is percent-encoded and joined as key=value&, so a code holding a slash
    // reaches the endpoint as %2F and is decoded there.
    QByteArray encodedForm;
    for (auto field = form.cbegin(); field != form.cend(); ++field)
        encodedForm += QUrl::toPercentEncoding(field.key()) + '=' + QUrl::toPercentEncoding(field.value()) + '&';
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // The reply is destroyed before the local manager because locals are destroyed in reverse
    // order.
    const std::unique_ptr<QNetworkReply> reply(network.post(request, encodedForm));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // After five seconds without an answer the empty object makes the caller's comparisons fail
    // instead of hanging the test.
    if (!finished.wait(5000))
        return {};
    // A body that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(reply->readAll()).object();
}

} // namespace

// Each slot that has a _data twin runs once per row the twin adds.
class TestDriveClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listingGathersAllPages_data();
    void listingGathersAllPages();
    void repeatedPageTokenFails();
    void uploadCreatesUntitledFile_data();
    void uploadCreatesUntitledFile();
    void createSyncFolderSendsNoParents();
    void renameFilesTheUploadInTheFolder();
    void downloadGivesTheBytes();
    void serviceFailures_data();
    void serviceFailures();
    void unknownTokenIsRefused();
    void stallFails();
    void insecureAddressIsNeverRequested();
    void missingIdIsNeverRequested();
    void redirects_data();
    void redirects();
    void abortEndsSilently_data();
    void abortEndsSilently();
    void syncFileIds_data();
    void syncFileIds();
    void fakeTokenEndpoint_data();
    void fakeTokenEndpoint();
};

void TestDriveClient::listingGathersAllPages_data()
{
    QTest::addColumn<QList<int>>("pageSizes");
    // How many list requests the fake should see for the page sizes given.
    QTest::addColumn<int>("pages");

    // With no page sizes set, the fake answers in a single page.
    QTest::newRow("one page") << QList<int> {} << 1;
    QTest::newRow("empty middle page") << QList<int> {2, 0, 5} << 3;
    // Two empty pages, then five one-item pages carry the five matching files, so the client must
    // keep asking past empty pages.
    QTest::newRow("empty first pages, one item a page") << QList<int> {0, 0, 1, 1, 1, 1, 1} << 7;
}

void TestDriveClient::listingGathersAllPages()
{
    QFETCH(QList<int>, pageSizes);
    QFETCH(int, pages);

    FakeGoogle fake;
    fake.setPageSizes(pageSizes);
    // Seven files: two copies of the database and two uploads in the folder's sight, one foreign
    // title and one trashed database, so the listing has to skip two.
    const QString folder = fake.addFile(kFolderTitle, {}, {false, {}, FakeGoogle::kFolderMimeType});
    fake.addFile(kDatabaseTitle, "old", {false, folder});
    fake.addFile(kUntitled, "first upload");
    fake.addFile(u"Notes"_s, "not the program's");
    const QString database = fake.addFile(kDatabaseTitle, "new", {false, folder});
    const QString untitled = fake.addFile(kUntitled, "second upload");
    fake.addFile(kDatabaseTitle, "newest, trashed", {true, folder});
    QList<FakeGoogle::File> expected = fake.files();
    // What the listing must return: everything but the foreign title and the trashed file, in the
    // fake's order.
    expected.removeIf([](const FakeGoogle::File &file) { return file.title == u"Notes" || file.trashed; });

    Session session(fake);
    session.drive.listSyncFiles();
    // Busy as soon as the call returns, before the event loop has run.
    QVERIFY(session.drive.isBusy());
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
    QCOMPARE(session.items, itemsOf(expected));
    QVERIFY(!session.drive.isBusy());

    // The last listed item of a title wins, so the later database and the second upload are chosen
    // over the earlier ones.
    SyncFileIds ids;
    QVERIFY(ids.read(session.items));
    QCOMPARE(ids.folderId, folder);
    QCOMPARE(ids.databaseFileId, database);
    QCOMPARE(ids.untitledFileId, untitled);

    // Each page asks with the same query, the later ones with the token as sent.
    const QList<FakeGoogle::Request> requests = fake.requests();
    QCOMPARE(requests.size(), pages);
    for (int page = 0; page < pages; ++page) {
        FakeGoogle::Fields query {{u"q"_s, kListingQuery}, {u"orderBy"_s, u"createdDate"_s}};
        // Page tokens hold spaces and characters that mean something in a URL query; comparing the
        // decoded field shows the client encoded the token so it arrived unchanged.
        if (page > 0)
            query.insert(u"pageToken"_s, u"page %1 ?&=+/"_s.arg(page));
        QCOMPARE(requests[page].operation, Operation::List);
        QCOMPARE(requests[page].query, query);
        // The access token must never appear in the request URL.
        QVERIFY(!requests[page].path.contains(session.token));
    }
}

// The fake hands out the same page token again; the client must fail on the second page instead of
// looping.
void TestDriveClient::repeatedPageTokenFails()
{
    FakeGoogle fake;
    fake.setPageSizes({1, 1, 1});
    fake.setRepeatedPageToken(true);
    for (int i = 0; i < 4; ++i)
        fake.addFile(kDatabaseTitle, "copy");

    Session session(fake);
    session.drive.listSyncFiles();
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure,
        u"Listing the files of the sync folder failed: the service sent the same page of the listing twice."_s);
    // Two requests: the first page, and the one whose reply repeated the token.
    QCOMPARE(fake.requests(Operation::List).size(), 2);
}

void TestDriveClient::uploadCreatesUntitledFile_data()
{
    QTest::addColumn<int>("failures");

    QTest::newRow("first try") << 0;
    QTest::newRow("sent again after a 503") << 1;
}

void TestDriveClient::uploadCreatesUntitledFile()
{
    QFETCH(int, failures);

    FakeGoogle fake;
    if (failures > 0)
        fake.failNext(Operation::Upload, 503, {}, failures);
    QByteArray bytes(300'000, Qt::Uninitialized);
    // Multiplying by 7, which shares no factor with 256, makes the pattern run through every byte
    // value.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 256);

    Session session(fake);
    session.drive.uploadFile(bytes);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
    // Exactly one file: the retried upload must not leave a second one behind.
    QCOMPARE(fake.files().size(), 1);
    const std::optional<FakeGoogle::File> uploaded = fake.file(session.fileId);
    QVERIFY(uploaded);
    QCOMPARE(uploaded->title, kUntitled);
    QCOMPARE(uploaded->mimeType, u"application/octet-stream"_s);
    QVERIFY(uploaded->bytes == bytes);
    const QList<FakeGoogle::Request> requests = fake.requests(Operation::Upload);
    QCOMPARE(requests.size(), failures + 1);
    // The upload that succeeded used a plain media upload.
    QCOMPARE(requests.last().query, (FakeGoogle::Fields {{u"uploadType"_s, u"media"_s}}));
}

void TestDriveClient::createSyncFolderSendsNoParents()
{
    FakeGoogle fake;
    Session session(fake);
    session.drive.createSyncFolder();
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
    const std::optional<FakeGoogle::File> folder = fake.file(session.fileId);
    QVERIFY(folder);
    QCOMPARE(folder->title, kFolderTitle);
    QCOMPARE(folder->mimeType, FakeGoogle::kFolderMimeType);
    // The fake records whether the create request named parents; the folder must be created
    // without them.
    QVERIFY(!folder->createdWithParents);
    QCOMPARE(fake.files().size(), 1);
}

void TestDriveClient::renameFilesTheUploadInTheFolder()
{
    FakeGoogle fake;
    const QString folder = fake.addFile(kFolderTitle, {}, {false, {}, FakeGoogle::kFolderMimeType});
    const QString upload = fake.addFile(kUntitled, "diary");

    Session session(fake);
    session.drive.renameUploadedFile(upload, folder);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
    // The rename gives the upload the database title, files it under the folder and leaves its
    // bytes as they were.
    QCOMPARE(fake.file(upload)->title, kDatabaseTitle);
    QCOMPARE(fake.file(upload)->parents, QStringList {folder});
    QCOMPARE(fake.file(upload)->bytes, QByteArray("diary"));
}

void TestDriveClient::downloadGivesTheBytes()
{
    FakeGoogle fake;
    // A megabyte with a repeating pattern, large enough that the body must be gathered from many
    // reads.
    QByteArray bytes(1'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13 % 251);
    const QString id = fake.addFile(kDatabaseTitle, bytes);

    Session session(fake);
    session.drive.downloadFile(id);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
    QVERIFY(session.body == bytes);
}

void TestDriveClient::serviceFailures_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    // Empty rows make the fake send its own error reply for the status.
    QTest::addColumn<QByteArray>("body"); // empty: Google's error reply
    // How many consecutive requests the fake fails; with `requests` it shows whether the client
    // retried.
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("failure"); // empty: the operation completes
    QTest::addColumn<int>("requests");

    // A 404 is not retried: one request, and the message quotes error.message from the body.
    QTest::newRow("404 on download")
        << Operation::Download << 404 << QByteArray(R"({"error": {"code": 404, "message": "File not found: abc"}})")
        << 1 << u"Downloading the database from Google Drive failed: File not found: abc (HTTP 404)."_s << 1;
    // When error is a plain string, the message is taken from error_description; a 400 is not
    // retried either.
    QTest::newRow("token-style error")
        << Operation::Patch << 400
        << QByteArray(R"({"error": "invalid_grant", "error_description": "Token has been expired or revoked"})") << 1
        << u"Moving the uploaded database into the sync folder failed: Token has been expired or revoked (HTTP 400)."_s
        << 1;
    // A 500, 503 or 429 is retried once: the second request succeeds and no failure is emitted.
    QTest::newRow("500 once") << Operation::Download << 500 << QByteArray() << 1 << QString() << 2;
    QTest::newRow("503 once") << Operation::CreateFolder << 503 << QByteArray() << 1 << QString() << 2;
    QTest::newRow("429 once") << Operation::Patch << 429 << QByteArray() << 1 << QString() << 2;
    // When the retry fails too the client stops after two requests; the text comes from the fake's
    // own error reply.
    QTest::newRow("503 twice") << Operation::List << 503 << QByteArray() << 2
                               << u"Listing the files of the sync folder failed: Backend Error (HTTP 503)."_s << 2;
    // A body that is not JSON leaves only the HTTP reason phrase for the message.
    QTest::newRow("502 twice, not JSON")
        << Operation::Download << 502 << QByteArray("<html>proxy</html>") << 2
        << u"Downloading the database from Google Drive failed: Bad Gateway (HTTP 502)."_s << 2;

    // Builds the message for a 200 reply whose body cannot be used: truncated JSON, another kind
    // of object, no id, or no JSON at all.
    const auto unreadable
        = [](const QString &action) { return action + u" failed: the service's reply could not be read."_s; };
    QTest::newRow("malformed listing") << Operation::List << 200 << QByteArray(R"({"kind": "drive#fileList", "ite)")
                                       << 1 << unreadable(u"Listing the files of the sync folder"_s) << 1;
    QTest::newRow("listing of another kind")
        << Operation::List << 200 << QByteArray(R"({"kind": "drive#file", "id": "x"})") << 1
        << unreadable(u"Listing the files of the sync folder"_s) << 1;
    QTest::newRow("upload reply without id") << Operation::Upload << 200 << QByteArray(R"({"kind": "drive#file"})") << 1
                                             << unreadable(u"Uploading the database to Google Drive"_s) << 1;
    QTest::newRow("folder reply not JSON") << Operation::CreateFolder << 200 << QByteArray("ok") << 1
                                           << unreadable(u"Creating the sync folder on Google Drive"_s) << 1;
}

void TestDriveClient::serviceFailures()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, times);
    QFETCH(QString, failure);
    QFETCH(int, requests);

    FakeGoogle fake;
    fake.failNext(operation, status, body, times);
    Session session(fake);
    // The failures were set before start, so they hit the operation's own requests.
    start(session, fake, operation);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, failure);
    // Counted per operation, so the files start adds are not part of the count.
    QCOMPARE(fake.requests(operation).size(), requests);
}

void TestDriveClient::unknownTokenIsRefused()
{
    FakeGoogle fake;
    Session session(fake);
    // A token the fake never issued gets a 401, which is not retried: one request only.
    session.drive.setAccessToken(u"ya29.never-issued"_s);
    session.drive.listSyncFiles();
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, u"Listing the files of the sync folder failed: Invalid Credentials (HTTP 401)."_s);
    QCOMPARE(fake.requests().size(), 1);
}

void TestDriveClient::stallFails()
{
    FakeGoogle fake;
    fake.stallNext(Operation::Download);
    Session session(fake);
    // A short stall timeout; the 3000 ms limit below bounds the wait if the timer never fires.
    session.drive.setStallTimeout(300ms);
    QElapsedTimer clock;
    clock.start();
    start(session, fake, Operation::Download);
    QTRY_COMPARE_WITH_TIMEOUT(session.signalCount, 1, 3000);
    // At least 250 ms must pass, a margin below 300 for timer coarseness, so the failure cannot
    // have come early.
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(
        session.failure, u"Downloading the database from Google Drive failed: the service did not answer in time."_s);
    QVERIFY(!session.drive.isBusy());
}

void TestDriveClient::insecureAddressIsNeverRequested()
{
    FakeGoogle fake;
    SyncService service = fake.service();
    // A plain http host is refused before any request is made.
    service.driveHost = QUrl(u"http://drive.invalid"_s);
    Session session(fake, service);
    session.drive.listSyncFiles();
    // Even this refusal is delivered later from the event loop, so the client still reports busy
    // right after the call.
    QCOMPARE(session.signalCount, 0); // the failure, too, comes from the event loop
    QVERIFY(session.drive.isBusy());
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure,
        u"Listing the files of the sync folder failed: the address of Google Drive is not a secure (https) address."_s);
    QVERIFY(fake.requests().isEmpty());
}

void TestDriveClient::missingIdIsNeverRequested()
{
    FakeGoogle fake;
    Session session(fake);
    // An empty folder id is refused without a request, as is an empty file id below.
    session.drive.renameUploadedFile(u"fake-file-1"_s, {});
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure,
        u"Moving the uploaded database into the sync folder failed: no file or no folder was named."_s);
    session.drive.downloadFile({});
    // The counter keeps running across operations, so the second failure brings it to two.
    QTRY_COMPARE(session.signalCount, 2);
    QCOMPARE(session.failure, u"Downloading the database from Google Drive failed: no file was named."_s);
    QVERIFY(fake.requests().isEmpty());
}

void TestDriveClient::redirects_data()
{
    QTest::addColumn<QUrl>("target"); // empty: the same file at the fake
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("requests");

    // A redirect to the same file at the fake is followed: two requests and the file's bytes.
    QTest::newRow("to the service") << QUrl() << QString() << 2;
    // A redirect to an http address is refused without being followed, so the fake sees one
    // request.
    QTest::newRow("to an insecure address")
        << QUrl(u"http://drive.invalid/drive/v2/files/x?alt=media"_s)
        << u"Downloading the database from Google Drive failed: the service sent the request on to an address that "
           "is not secure (https)."_s
        << 1;
}

void TestDriveClient::redirects()
{
    QFETCH(QUrl, target);
    QFETCH(QString, failure);
    QFETCH(int, requests);

    FakeGoogle fake;
    const QString id = fake.addFile(kDatabaseTitle, "diary");
    // The download address of the same file at the fake's host.
    QUrl sameFile = fake.service().driveHost;
    sameFile.setPath(u"/drive/v2/files/"_s + id);
    sameFile.setQuery(u"alt=media"_s);
    fake.redirectNext(Operation::Download, target.isEmpty() ? sameFile : target);

    Session session(fake);
    session.drive.downloadFile(id);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, failure);
    // On failure no download signal fires, so the body stays empty.
    QCOMPARE(session.body, failure.isEmpty() ? QByteArray("diary") : QByteArray());
    QCOMPARE(fake.requests().size(), requests);
}

void TestDriveClient::abortEndsSilently_data()
{
    QTest::addColumn<bool>("stalled");

    QTest::newRow("request stalled at the service") << true;
    QTest::newRow("request on its way") << false;
}

void TestDriveClient::abortEndsSilently()
{
    QFETCH(bool, stalled);

    FakeGoogle fake;
    const QString id = fake.addFile(kDatabaseTitle, "diary");
    if (stalled)
        fake.stallNext(Operation::List);
    Session session(fake);
    session.drive.listSyncFiles();
    if (stalled)
        QTRY_COMPARE(fake.requests().size(), 1);
    session.drive.abort();
    QVERIFY(!session.drive.isBusy());

    // The next operation ends with its own signal only: nothing of the aborted one follows.
    session.drive.downloadFile(id);
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.body, QByteArray("diary"));
    QVERIFY(session.items.isEmpty());
    QCOMPARE(session.failure, QString());
}

void TestDriveClient::syncFileIds_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("ids");
    // The folder, database and untitled ids expected from read.
    QTest::addColumn<QStringList>("expected"); // folder, database, untitled
    // What read returns: whether a folder id was found.
    QTest::addColumn<bool>("hasFolder");

    QTest::newRow("nothing listed") << QStringList {} << QStringList {} << QStringList {{}, {}, {}} << false;
    // An item with an empty id sets nothing and read reports no folder.
    QTest::newRow("empty id sets no folder")
        << QStringList {kFolderTitle} << QStringList {QString()} << QStringList {{}, {}, {}} << false;
    // A later item with an empty id leaves the earlier id of its title in place.
    QTest::newRow("empty id keeps the earlier one")
        << QStringList {kFolderTitle, kFolderTitle, kDatabaseTitle} << QStringList {u"f1"_s, QString(), QString()}
        << QStringList {u"f1"_s, {}, {}} << true;
    QTest::newRow("last of a title wins")
        << QStringList {kDatabaseTitle, kFolderTitle, kUntitled, kDatabaseTitle, kFolderTitle, kUntitled}
        << QStringList {u"d1"_s, u"f1"_s, u"u1"_s, u"d2"_s, u"f2"_s, u"u2"_s} << QStringList {u"f2"_s, u"d2"_s, u"u2"_s}
        << true;
    // Titles must match exactly: a change of case, a suffix or a trailing space makes the item
    // foreign.
    QTest::newRow("other titles ignored")
        << QStringList {u"vantelosyncfolder"_s, u"VanteloDB.sqlite3"_s, u"Untitled "_s, u"Notes"_s}
        << QStringList {u"a"_s, u"b"_s, u"c"_s, u"d"_s} << QStringList {{}, {}, {}} << false;
}

void TestDriveClient::syncFileIds()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, expected);
    QFETCH(bool, hasFolder);

    QList<DriveItem> items;
    for (qsizetype i = 0; i < titles.size(); ++i)
        items.append({ids[i], titles[i], u"2026-12-12T08:00:00.000Z"_s});
    SyncFileIds read;
    QCOMPARE(read.read(items), hasFolder);
    QCOMPARE((QStringList {read.folderId, read.databaseFileId, read.untitledFileId}), expected);
}

// The fake's sign-in, as the program goes through it: the code comes back
// percent-encoded, reaches the token endpoint decoded and is redeemed once.
void TestDriveClient::fakeTokenEndpoint_data()
{
    // The form field to alter, or "twice" to post the same form twice.
    QTest::addColumn<QString>("tamper"); // what the token request gets wrong
    QTest::addColumn<QString>("error"); // empty: a token comes

    QTest::newRow("as signed in") << QString() << QString();
    QTest::newRow("other verifier") << u"code_verifier"_s << u"Invalid code verifier."_s;
    QTest::newRow("other redirect_uri") << u"redirect_uri"_s
                                        << u"The redirect_uri does not match the one signed in with."_s;
    // A code sent still percent-encoded is not the one issued and is refused.
    QTest::newRow("code still encoded") << u"code"_s << u"Malformed auth code."_s;
    // A code can be redeemed once; the second post of the same form is refused.
    QTest::newRow("code redeemed twice") << u"twice"_s << u"Malformed auth code."_s;
}

void TestDriveClient::fakeTokenEndpoint()
{
    QFETCH(QString, tamper);
    QFETCH(QString, error);

    FakeGoogle fake;
    const SyncService service = fake.service();
    const QByteArray verifier = "a-verifier-of-the-program-43-characters-long";
    const QString redirectUri = u"http://127.0.0.1:1234/"_s;
    QUrlQuery authorization {{u"client_id"_s, service.clientId}, {u"redirect_uri"_s, redirectUri},
        {u"response_type"_s, u"code"_s}, {u"scope"_s, service.scope}, {u"state"_s, u"s1"_s},
        {u"code_challenge"_s, QString::fromLatin1(challengeOf(verifier))}, {u"code_challenge_method"_s, u"S256"_s}};
    QUrl page = service.authorizationEndpoint;
    page.setQuery(authorization);
    // Approves the sign-in as a user would and returns the redirect carrying code and state;
    // empty, with approvalError set, if the request is refused.
    const QUrl back = fake.approve(page);
    QVERIFY2(!back.isEmpty(), qPrintable(fake.approvalError()));
    QVERIFY(back.toString().startsWith(redirectUri));
    // The issued code holds a slash, so it comes back as %2F, with the state echoed unchanged.
    QCOMPARE(back.query(QUrl::FullyEncoded), u"code=4%2F0Ab-fake&state=s1"_s);

    QMap<QString, QString> form {{u"grant_type"_s, u"authorization_code"_s}, {u"client_id"_s, service.clientId},
        {u"client_secret"_s, service.clientSecret}, {u"redirect_uri"_s, redirectUri},
        {u"code_verifier"_s, QString::fromLatin1(verifier)}, {u"code"_s, u"4/0Ab-fake"_s}};
    // "code" swaps in the still-encoded code, a field name gets another value, and "twice" or an
    // empty name leave the form as it is.
    if (tamper == u"code")
        form[tamper] = u"4%2F0Ab-fake"_s;
    else if (form.contains(tamper))
        form[tamper] = u"other"_s;
    QJsonObject reply = postForm(service.tokenEndpoint, form);
    if (tamper == u"twice")
        reply = postForm(service.tokenEndpoint, form);

    if (!error.isEmpty()) {
        QCOMPARE(reply.value(u"error"_s).toString(), u"invalid_grant"_s);
        QCOMPARE(reply.value(u"error_description"_s).toString(), error);
        return;
    }
    // The fake received the code decoded, as the program would send it.
    QCOMPARE(fake.lastTokenRequest().value(u"code"_s), u"4/0Ab-fake"_s);
    QCOMPARE(reply.value(u"token_type"_s).toString(), u"Bearer"_s);
    // The issued token must be accepted by the fake for a real listing.
    Session session(fake);
    session.drive.setAccessToken(reply.value(u"access_token"_s).toString());
    session.drive.listSyncFiles();
    QTRY_COMPARE(session.signalCount, 1);
    QCOMPARE(session.failure, QString());
}

QTEST_GUILESS_MAIN(TestDriveClient)
#include "tst_driveclient.moc"
