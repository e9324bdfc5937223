#include "Controls.h"
#include "FakeSite.h"
#include "RunningProgram.h"
#include "app/VersionCheck.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/VersionPage.h"

#include <QAction>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vantelo;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using vantelo::test::control;
using vantelo::test::FakeSite;
using vantelo::test::RunningProgram;

namespace {

const QString kPagePath = u"/lv"_s;
const QString kPingPath = u"/statistics"_s;
constexpr int kNoticeText = 192;
constexpr std::chrono::milliseconds kShortDeadline = 1s;
constexpr int kWaitMs = 5000;

// A program whose Addresses.ini names the site (none when it is empty), its
// version page watched from the moment the main window exists.
struct SiteProgram {
    RunningProgram running;
    std::unique_ptr<QSignalSpy> fetches;

    explicit SiteProgram(
        const QUrl &site, std::chrono::milliseconds deadline = kShortDeadline, const QString &marker = u"ENG.txt"_s)
        : running(marker)
    {
        if (!site.isEmpty())
            running.folder().writeFile(u"Addresses.ini"_s, "[Version]\nSite=" + site.toEncoded() + '\n');
        QObject::connect(&running.program(), &Program::mainWindowCreated, [this, deadline](MainWindow *window) {
            window->versionPage()->requests().setDeadline(deadline);
            fetches = std::make_unique<QSignalSpy>(window->versionPage(), &VersionPage::fetchFinished);
        });
    }

    VersionPage &page() { return *running.mainWindow().versionPage(); }
    QString memo() { return control<QPlainTextEdit>(page(), "Memo2")->toPlainText(); }
    QAction &option() { return *running.mainWindow().findChild<QAction *>(u"MenuItem27"_s); }
    // The main window's caption and the splash's, which always agree.
    QStringList captions() { return {running.mainWindow().windowTitle(), running.program().splash()->windowTitle()}; }
    QStringList expectedCaptions(bool notice)
    {
        const AppContext &context = running.program().context();
        QString caption = u"Vantelo Universal 2.42 "_s + context.LanguageCode();
        if (notice)
            caption += u' ' + context.TextByNumber(kNoticeText);
        return {caption, caption};
    }
    // Requests of the program not yet finished.
    qsizetype requestsInFlight() { return running.mainWindow().findChildren<QNetworkReply *>().size(); }
    bool waitForFetches(qsizetype count)
    {
        return QTest::qWaitFor([&] { return fetches->size() >= count; }, kWaitMs) && fetches->size() == count;
    }
};

// A request's headers by lower-case name.
QMap<QByteArray, QByteArray> headerMap(const FakeSite::Request &request)
{
    QMap<QByteArray, QByteArray> headers;
    for (const auto &[name, value] : request.headers)
        headers.insert(name.toLower(), value);
    return headers;
}

} // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void versionPageSetsTheNotice_data();
    void versionPageSetsTheNotice();
    void captionCarriesTheLanguage_data();
    void captionCarriesTheLanguage();
    void switchingTheOptionOffRemovesTheNotice();
    void buttonFetchesThePageAlone();
    void unfinishedAnswersEndWithoutNotice_data();
    void unfinishedAnswersEndWithoutNotice();
    void startupDoesNotWaitForTheSite();
    void newCheckDropsTheEarlierRequest();
    void noUsableSiteMakesNoRequest_data();
    void noUsableSiteMakesNoRequest();
};

void TestVersionCheck::versionPageSetsTheNotice_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("notice");

    QByteArray garbage;
    for (int byte = 0x80; byte <= 0xff; ++byte)
        garbage += char(byte);
    const QByteArray filler(5 * 1024 * 1024, 'x');

    QTest::newRow("own version") << QByteArray("<p>vnwinuniv=2.42</p>") << 200 << u"2.42"_s << false;
    QTest::newRow("newer version") << QByteArray("vnwinuniv=2.50\n") << 200 << u"2.50"_s << true;
    QTest::newRow("older version") << QByteArray("vnwinuniv=1.99") << 200 << u"1.99"_s << true;
    QTest::newRow("marker twice") << QByteArray("vnwinuniv=2.42 vnwinuniv=2.50") << 200 << u"2.42"_s << false;
    QTest::newRow("marker in other case") << QByteArray("Vnwinuniv=2.50") << 200 << QString() << false;
    QTest::newRow("no marker") << QByteArray("latest 2.50") << 200 << QString() << false;
    QTest::newRow("error status") << QByteArray("vnwinuniv=2.50") << 500 << QString() << false;
    QTest::newRow("page ends early") << QByteArray("vnwinuniv=2.5") << 200 << QString() << false;
    QTest::newRow("garbage") << garbage << 200 << QString() << false;
    QTest::newRow("marker past 64 KiB of 10 MB") << filler + "vnwinuniv=2.50" + filler << 200 << QString() << false;
}

// The page's first 64 KiB land in Memo2; its marker's version is the
// latest, and one other than 2.42 adds the notice to both captions.
void TestVersionCheck::versionPageSetsTheNotice()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, latest);
    QFETCH(bool, notice);
    FakeSite site;
    site.answer(kPagePath, body, status);
    SiteProgram program(site.address());
    QVERIFY(program.running.start());
    QVERIFY(program.waitForFetches(1));
    QCOMPARE(program.page().LatestVersion(), latest);
    QCOMPARE(program.captions(), program.expectedCaptions(notice));
    QCOMPARE(program.memo(), status == 200 ? QString::fromUtf8(body.left(VersionCheck::kPageLimit)) : QString());
    QCOMPARE(site.requests(kPagePath).size(), 1);
    QVERIFY(program.running.messages.isEmpty());
}

void TestVersionCheck::captionCarriesTheLanguage_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("caption");
    QTest::newRow("English") << u"ENG.txt"_s << u"Vantelo Universal 2.42 ENG"_s;
    QTest::newRow("Russian") << u"RUS.txt"_s << u"Vantelo Universal 2.42 RUS"_s;
}

void TestVersionCheck::captionCarriesTheLanguage()
{
    QFETCH(QString, marker);
    QFETCH(QString, caption);
    FakeSite site;
    site.answer(kPagePath, "vnwinuniv=2.50");
    SiteProgram program(site.address(), kShortDeadline, marker);
    QVERIFY(program.running.start());
    QVERIFY(program.waitForFetches(1));
    const QString notice = program.running.program().context().TextByNumber(kNoticeText);
    QVERIFY(!notice.isEmpty());
    QCOMPARE(program.captions(), (QStringList {caption + u' ' + notice, caption + u' ' + notice}));
}

// Toggling MenuItem27 writes the option and checks again: the page is still
// fetched, but the notice shows only while the option is on.
void TestVersionCheck::switchingTheOptionOffRemovesTheNotice()
{
    FakeSite site;
    site.answer(kPagePath, "vnwinuniv=2.50");
    SiteProgram program(site.address());
    QVERIFY(program.running.start());
    QVERIFY(program.waitForFetches(1));
    QCOMPARE(program.captions(), program.expectedCaptions(true));

    program.option().trigger();
    QVERIFY(!program.option().isChecked());
    QVERIFY(!program.running.program().context().settings().checkVersion);
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    QVERIFY(program.waitForFetches(2));
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    QCOMPARE(site.requests(kPagePath).size(), 2);

    program.option().trigger();
    QVERIFY(program.waitForFetches(3));
    QCOMPARE(program.captions(), program.expectedCaptions(true));
}

// Button27 fills Memo2 and leaves the latest version and the captions.
void TestVersionCheck::buttonFetchesThePageAlone()
{
    FakeSite site;
    site.answer(kPagePath, "vnwinuniv=2.42");
    SiteProgram program(site.address());
    QVERIFY(program.running.start());
    QVERIFY(program.waitForFetches(1));

    site.answer(kPagePath, "vnwinuniv=2.50 for inspection");
    control<QPushButton>(program.page(), "Button27")->click();
    QVERIFY(program.waitForFetches(2));
    QCOMPARE(program.memo(), u"vnwinuniv=2.50 for inspection"_s);
    QCOMPARE(program.page().LatestVersion(), u"2.42"_s);
    QCOMPARE(program.captions(), program.expectedCaptions(false));
}

void TestVersionCheck::unfinishedAnswersEndWithoutNotice_data()
{
    QTest::addColumn<std::function<void(FakeSite &)>>("serve");
    QTest::addColumn<qsizetype>("requests"); // to the page: the first and the redirects followed
    QTest::newRow("never answered") << std::function([](FakeSite &site) { site.hold(kPagePath); }) << qsizetype(1);
    // 4 s in all: only the deadline ends it before the marker is complete.
    QTest::newRow("trickled") << std::function([](FakeSite &site) {
        site.trickle(kPagePath, "vnwinuniv=2.50" + QByteArray(26, ' '));
    }) << qsizetype(1);
    QTest::newRow("redirect loop") << std::function([](FakeSite &site) {
        site.redirect(kPagePath, site.address().resolved(QUrl(kPagePath)));
    }) << qsizetype(6);
    QTest::newRow("redirect to plain http by name") << std::function([](FakeSite &site) {
        site.redirect(kPagePath, QUrl(u"http://localhost:%1/lv"_s.arg(site.address().port())));
    }) << qsizetype(1);
}

// A page that never comes whole ends the fetch by the deadline or the
// redirect limit: nothing read, no notice, no message.
void TestVersionCheck::unfinishedAnswersEndWithoutNotice()
{
    QFETCH(std::function<void(FakeSite &)>, serve);
    QFETCH(qsizetype, requests);
    FakeSite site;
    serve(site);
    SiteProgram program(site.address());
    QVERIFY(program.running.start());
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(program.waitForFetches(1));
    QCOMPARE_LT(elapsed.elapsed(), 3000);
    QCOMPARE(program.page().LatestVersion(), QString());
    QCOMPARE(program.memo(), QString());
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    QCOMPARE(site.requests(kPagePath).size(), requests);
    QVERIFY(program.running.messages.isEmpty());
}

// Start-up ends while the site holds both requests. The ping is one POST of
// an empty form with nothing but HTTP's own headers and the agreed three;
// closing the main window stops both requests, silently and for good.
void TestVersionCheck::startupDoesNotWaitForTheSite()
{
    FakeSite site;
    site.hold(kPingPath);
    site.hold(kPagePath);
    SiteProgram program(site.address(), VersionCheck::kDeadline);
    QVERIFY(program.running.start());
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    QTRY_COMPARE(site.openConnections(), 2);
    QCOMPARE(program.requestsInFlight(), 2);
    QVERIFY(program.fetches->isEmpty());

    const QList<FakeSite::Request> pings = site.requests(kPingPath);
    QCOMPARE(pings.size(), 1);
    QCOMPARE(pings.first().method, QHttpServerRequest::Method::Post);
    QCOMPARE(pings.first().body, QByteArray());
    QCOMPARE(headerMap(pings.first()).value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(site.requests(kPagePath).first().method, QHttpServerRequest::Method::Get);
    const QSet<QByteArray> allowed {"host", "connection", "accept-encoding", "content-length", "content-type", "accept",
        "user-agent", "accept-language"};
    for (const FakeSite::Request &request : site.requests()) {
        const QMap<QByteArray, QByteArray> headers = headerMap(request);
        QCOMPARE(
            headers.value("accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(headers.value("accept-language"), QByteArray("*"));
        for (const QByteArray &name : headers.keys())
            QVERIFY2(allowed.contains(name), name.constData());
    }

    program.running.mainWindow().close();
    QTRY_COMPARE(site.openConnections(), 0);
    QTRY_COMPARE(program.requestsInFlight(), 0);
    QVERIFY(program.fetches->isEmpty());
    QCOMPARE(site.requests(kPingPath).size(), 1);
    QVERIFY(program.running.messages.isEmpty());
}

// Each check drops the fetch before it: only the last one reports.
void TestVersionCheck::newCheckDropsTheEarlierRequest()
{
    FakeSite site;
    site.hold(kPagePath);
    SiteProgram program(site.address(), VersionCheck::kDeadline);
    QVERIFY(program.running.start());
    QTRY_COMPARE(site.openConnections(), 1);

    site.answer(kPagePath, "vnwinuniv=2.50");
    program.option().trigger();
    program.option().trigger();
    QVERIFY(program.waitForFetches(1));
    QCOMPARE(program.captions(), program.expectedCaptions(true));
    QTRY_COMPARE(site.openConnections(), 0);
    QCOMPARE(program.fetches->size(), 1);
}

void TestVersionCheck::noUsableSiteMakesNoRequest_data()
{
    QTest::addColumn<QString>("site"); // "%1" is the fake's port
    QTest::newRow("shipped empty address") << QString();
    QTest::newRow("not a web address") << u"ftp://127.0.0.1:%1"_s;
    QTest::newRow("plain http to a host name") << u"http://localhost:%1"_s;
}

// Without a site the program may use, nothing is sent, not even from the
// menu or the button; the captions are set all the same.
void TestVersionCheck::noUsableSiteMakesNoRequest()
{
    QFETCH(QString, site);
    FakeSite fake;
    SiteProgram program(site.isEmpty() ? QUrl() : QUrl(site.arg(fake.address().port())));
    QVERIFY(program.running.start());
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    program.option().trigger();
    program.option().trigger();
    control<QPushButton>(program.page(), "Button27")->click();
    QCOMPARE(program.requestsInFlight(), 0);
    QCOMPARE(program.captions(), program.expectedCaptions(false));
    QVERIFY(program.fetches->isEmpty());
    QVERIFY(fake.requests().isEmpty());
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
