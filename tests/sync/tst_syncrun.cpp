#include "Controls.h"
#include "FakeGoogle.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "diary/FoodDiary.h"
#include "sync/ui/SyncController.h"
#include "sync/ui/SyncPage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <chrono>

using namespace vantelo;
using namespace std::chrono_literals;
using vantelo::test::FakeGoogle;
using vantelo::test::RunningProgram;

namespace {

constexpr int kFinished = 1077;
constexpr int kStopped = 1555;

// One computer with the program, its Sync tab open, pointed at the fake.
struct Computer {
    RunningProgram running;
    QList<int> steps;

    explicit Computer(FakeGoogle &fake, const QByteArray &extraIni = {})
    {
        const SyncService service = fake.service();
        running.folder().writeFile(QStringLiteral("Addresses.ini"),
            "[Sync]\nAuthorizationEndpoint=" + service.authorizationEndpoint.toEncoded() + "\nTokenEndpoint="
                + service.tokenEndpoint.toEncoded() + "\nDriveHost=" + service.driveHost.toEncoded()
                + "\nScope=" + service.scope.toUtf8() + "\nClientId=" + service.clientId.toUtf8()
                + "\nClientSecret=" + service.clientSecret.toUtf8() + "\n" + extraIni);
        if (!running.start())
            qFatal("the program did not start");
        controller().setTimings(1ms, 400ms, 1500ms);
        QObject::connect(
            &controller().driver(), &SyncDriver::stepStarted, &controller(), [this](int step) { steps << step; });
        running.mainWindow().tabs()->setCurrentWidget(&page());
    }

    AppContext &context() { return running.program().context(); }
    SyncPage &page() { return *running.mainWindow().syncPage(); }
    SyncController &controller() { return *running.mainWindow().syncController(); }
    QString status() { return page().status->text(); }
    QString text(int number) { return context().TextByNumber(number); }

    void eat(const QString &product, double grams, QTime time, const QString &profile = QStringLiteral("Anna"))
    {
        FoodDiary(context().databases(), profile).insertEntry(QDateTime(QDate(2026, 12, 1), time), product, grams);
    }
    QStringList diary()
    {
        auto rows = context().databases().personal().prepare(QStringLiteral(
            "SELECT Datetimenow || ' ' || Productname || ' ' || Mass || ' ' || profile FROM Foodprofile ORDER BY 1"));
        QStringList lines;
        while (rows.next())
            lines << rows.text(0);
        return lines;
    }

    // Presses the start button and does what the user does in the browser;
    // true when the code has reached the code field.
    bool signIn(FakeGoogle &fake, FakeGoogle::Redirect redirect = FakeGoogle::Redirect::Code)
    {
        const qsizetype opened = running.openedUrls.size();
        page().start->click();
        if (running.openedUrls.size() != opened + 1)
            return false;
        const QUrl back = fake.approve(running.openedUrls.last(), redirect);
        if (back.isEmpty())
            return false;
        QNetworkAccessManager browser;
        QNetworkReply *reply = browser.get(QNetworkRequest(back));
        const bool answered = QTest::qWaitFor([&] { return reply->isFinished(); }, 3000);
        delete reply;
        return answered
            && QTest::qWaitFor([&] { return !page().code->text().isEmpty() || !page().code->isVisible(); }, 3000)
            && !page().code->text().isEmpty();
    }

    // A whole run: sign-in, the code exchanged, the steps until the run ends.
    bool run(FakeGoogle &fake)
    {
        steps.clear();
        if (!signIn(fake))
            return false;
        page().exchange->click();
        return waitUntilIdle();
    }
    bool waitUntilIdle()
    {
        return QTest::qWaitFor([&] { return page().start->isVisible(); }, 10000);
    }
};

QList<int> stepRange(int first, int last)
{
    QList<int> steps;
    for (int step = first; step <= last; ++step)
        steps << step;
    return steps;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether a text appears in a file of the folder or on a control of the window.
bool leftAnywhere(const QString &secret, const QString &folder, QWidget &window)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (fileBytes(files.next()).contains(secret.toUtf8()))
            return true;
    }
    for (const QObject *control : window.findChildren<QObject *>()) {
        for (const char *property : {"text", "plainText", "currentText", "toolTip", "windowTitle"}) {
            if (control->property(property).toString().contains(secret))
                return true;
        }
        if (const auto *list = qobject_cast<const QListWidget *>(control)) {
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->text().contains(secret))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

class TestSyncRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void firstRunCreatesTheFolderAndUploads();
    void laterRunMergesTheOtherComputersDiary();
    void newestUntrashedCopyIsDownloadedAcrossPages();
    void folderWithoutDatabaseUploadsOnly();
    void codeReachesTheTokenEndpointDecodedOnce();
    void failureStopsTheRun_data();
    void failureStopsTheRun();
    void unregisteredInstallationCannotStart();
    void cancelEndsTheWait();
    void closingTheWindowEndsTheRun();
};

void TestSyncRun::firstRunCreatesTheFolderAndUploads()
{
    FakeGoogle fake;
    Computer a(fake);
    a.eat(QStringLiteral("Apple"), 150, QTime(8, 0));
    QVERIFY(a.run(fake));
    QCOMPARE(a.steps, QList<int>({0}) + stepRange(50, 57));
    QCOMPARE(a.status(), a.text(kFinished));
    QVERIFY(a.running.actionErrors.isEmpty());

    const QList<FakeGoogle::File> files = fake.files();
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0].title, QStringLiteral("VanteloSyncFolder"));
    QVERIFY(!files[0].createdWithParents);
    QCOMPARE(files[1].title, QStringLiteral("VanteloDB"));
    QCOMPARE(files[1].parents, QStringList {files[0].id});
    QCOMPARE(files[1].bytes, fileBytes(a.running.folder().filePath(QStringLiteral("Dezororuvpers.sqlite3"))));
    QVERIFY(a.context().databases().personal().isOpen());
    // The record counts show the diary again.
    QCOMPARE(a.page().databaseCounts->item(1)->text(), a.text(1058) + QStringLiteral(" 1"));
}

void TestSyncRun::laterRunMergesTheOtherComputersDiary()
{
    FakeGoogle fake;
    Computer a(fake);
    a.eat(QStringLiteral("Apple"), 150, QTime(8, 0));
    QVERIFY(a.run(fake));

    Computer b(fake);
    b.eat(QStringLiteral("Bread"), 60, QTime(9, 0));
    QVERIFY(b.run(fake));
    QCOMPARE(b.steps, stepRange(0, 12));
    QCOMPARE(b.status(), b.text(kFinished));
    const QStringList both = b.diary();
    QCOMPARE(both.size(), 2);
    QVERIFY(both[0].contains(QStringLiteral("Apple")));
    QVERIFY(both[1].contains(QStringLiteral("Bread")));
    // Both files were backed up under the moment of the run.
    const QString backup = b.running.folder().filePath(QStringLiteral("backup/2026-12-1209-30-00/"));
    QVERIFY(QFile::exists(backup + QStringLiteral("Dezororuvperslocal.sqlite3")));
    QVERIFY(QFile::exists(backup + QStringLiteral("Dezororuvpersuploaded.sqlite3")));

    // Run again at once (a second later): nothing new arrives; the first
    // computer then gets the second one's entry.
    b.context().setClock([] { return RunningProgram::kNow.addSecs(1); });
    QVERIFY(b.run(fake));
    QCOMPARE(b.diary(), both);
    a.context().setClock([] { return RunningProgram::kNow.addSecs(2); });
    QVERIFY(a.run(fake));
    QCOMPARE(a.diary(), both);
    // Every run left its copy; none was deleted.
    int copies = 0;
    for (const FakeGoogle::File &file : fake.files())
        copies += file.title == u"VanteloDB";
    QCOMPARE(copies, 4);
    // The access tokens lived in memory only.
    QCOMPARE(fake.issuedTokens().size(), 4);
    for (const QString &token : fake.issuedTokens()) {
        for (Computer *computer : {&a, &b})
            QVERIFY(!leftAnywhere(token, computer->running.folder().path(), computer->running.mainWindow()));
    }
}

void TestSyncRun::newestUntrashedCopyIsDownloadedAcrossPages()
{
    FakeGoogle fake;
    Computer other(fake);
    other.eat(QStringLiteral("Old soup"), 300, QTime(12, 0));
    const QByteArray old = fileBytes(other.running.folder().filePath(QStringLiteral("Dezororuvpers.sqlite3")));
    other.eat(QStringLiteral("Newest stew"), 250, QTime(13, 0));
    const QByteArray newest = fileBytes(other.running.folder().filePath(QStringLiteral("Dezororuvpers.sqlite3")));

    const QString folder
        = fake.addFile(QStringLiteral("VanteloSyncFolder"), {}, {false, {}, QString(FakeGoogle::kFolderMimeType)});
    fake.addFile(QStringLiteral("VanteloDB"), old, {false, folder});
    fake.addFile(QStringLiteral("VanteloDB"), newest, {false, folder});
    fake.addFile(QStringLiteral("VanteloDB"), QByteArray("trashed, never read"), {true, folder});
    fake.setPageSizes({2, 0, 1});

    Computer b(fake);
    QVERIFY(b.run(fake));
    QCOMPARE(b.steps, stepRange(0, 12));
    QCOMPARE(b.diary().size(), 2);
    QVERIFY(fake.requests(FakeGoogle::Operation::List).size() >= 3);
}

void TestSyncRun::folderWithoutDatabaseUploadsOnly()
{
    FakeGoogle fake;
    fake.addFile(QStringLiteral("VanteloSyncFolder"), {}, {false, {}, QString(FakeGoogle::kFolderMimeType)});
    // A passing fault of the service is tried once more.
    fake.failNext(FakeGoogle::Operation::Upload, 503);
    Computer b(fake);
    QVERIFY(b.run(fake));
    QCOMPARE(b.status(), b.text(kFinished));
    QCOMPARE(fake.requests(FakeGoogle::Operation::Upload).size(), 2);
    QCOMPARE(b.steps, QList<int>({0}) + stepRange(52, 57));
    QVERIFY(fake.requests(FakeGoogle::Operation::Download).isEmpty());
    QVERIFY(fake.requests(FakeGoogle::Operation::CreateFolder).isEmpty());
}

void TestSyncRun::codeReachesTheTokenEndpointDecodedOnce()
{
    FakeGoogle fake;
    fake.setCode(QStringLiteral("4/0Ab"));
    Computer a(fake);
    QVERIFY(a.signIn(fake));
    QCOMPARE(a.page().code->text(), QStringLiteral("4/0Ab"));
    a.page().exchange->click();
    QVERIFY(a.waitUntilIdle());
    QCOMPARE(fake.lastTokenRequest().value(QStringLiteral("code")), QStringLiteral("4/0Ab"));
    QCOMPARE(a.status(), a.text(kFinished));
}

// Each failure stops the run at its step with the service's message, over
// the main window and on the status line; the page is idle again and the
// diary open and unchanged.
void TestSyncRun::failureStopsTheRun_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("lastStep"); // -1: stopped before the steps
    QTest::addColumn<QString>("message"); // a part of the message
    QTest::newRow("wrong state") << "state" << -1 << "does not belong";
    QTest::newRow("no sign-in") << "no sign-in" << -1 << "not completed in time";
    QTest::newRow("access denied") << "denied" << -1 << "access_denied";
    QTest::newRow("token 400") << "token 400" << -1 << "(HTTP 400)";
    QTest::newRow("listing 401") << "list 401" << 0 << "Invalid Credentials";
    QTest::newRow("download 404") << "download 404" << 1 << "(HTTP 404)";
    QTest::newRow("listing 503 twice") << "list 503" << 0 << "(HTTP 503)";
    QTest::newRow("listing stalls") << "stall" << 0 << "in time";
    QTest::newRow("corrupt download") << "corrupt" << 2 << "";
    QTest::newRow("backup cannot be written") << "backup" << 4 << "backup";
}

void TestSyncRun::failureStopsTheRun()
{
    QFETCH(QString, fault);
    QFETCH(int, lastStep);
    QFETCH(QString, message);
    FakeGoogle fake;
    const QString folder
        = fake.addFile(QStringLiteral("VanteloSyncFolder"), {}, {false, {}, QString(FakeGoogle::kFolderMimeType)});
    {
        Computer other(fake);
        other.eat(QStringLiteral("Their soup"), 300, QTime(12, 0));
        other.context().databases().ClosePersonalDatabases();
        const QByteArray bytes = fileBytes(other.running.folder().filePath(QStringLiteral("Dezororuvpers.sqlite3")));
        fake.addFile(
            QStringLiteral("VanteloDB"), fault == u"corrupt" ? bytes.left(bytes.size() / 2) : bytes, {false, folder});
    }

    Computer b(fake);
    b.eat(QStringLiteral("My bread"), 60, QTime(9, 0));
    const QStringList before = b.diary();
    if (fault == u"backup") {
        QDir(b.running.folder().path()).mkpath(QStringLiteral("backup/2026-12-1209-30-00"));
        b.running.folder().writeFile(QStringLiteral("backup/2026-12-1209-30-00/Dezororuvperslocal.sqlite3"), "first");
    }
    if (fault == u"token 400")
        fake.failNext(FakeGoogle::Operation::Token, 400);
    if (fault == u"list 401")
        fake.failNext(FakeGoogle::Operation::List, 401);
    if (fault == u"download 404")
        fake.failNext(FakeGoogle::Operation::Download, 404);
    if (fault == u"list 503")
        fake.failNext(FakeGoogle::Operation::List, 503, {}, 2);
    if (fault == u"stall")
        fake.stallNext(FakeGoogle::Operation::List);

    if (fault == u"no sign-in") {
        b.page().start->click();
    } else if (fault == u"state" || fault == u"denied") {
        QVERIFY(!b.signIn(
            fake, fault == u"state" ? FakeGoogle::Redirect::CodeWithWrongState : FakeGoogle::Redirect::AccessDenied));
    } else {
        QVERIFY(b.signIn(fake));
        b.page().exchange->click();
    }
    QVERIFY(b.waitUntilIdle());

    QCOMPARE(b.steps.isEmpty() ? -1 : b.steps.last(), lastStep);
    QCOMPARE(b.running.actionErrors.size(), 1);
    QCOMPARE(b.running.actionErrors[0].window, QStringLiteral("TForm2"));
    QVERIFY2(b.running.actionErrors[0].message.contains(message), qPrintable(b.running.actionErrors[0].message));
    QCOMPARE(b.status(), b.running.actionErrors[0].message);
    QVERIFY(b.status().startsWith(b.text(kStopped).section(u'%', 0, 0)));
    QVERIFY(!b.page().code->isVisible());
    QVERIFY(b.running.mainWindow().tabs()->isTabEnabled(0));
    QVERIFY(b.context().databases().personal().isOpen());
    QCOMPARE(b.diary(), before);
    QVERIFY(fake.requests(FakeGoogle::Operation::Upload).isEmpty());
    QVERIFY(fake.requests(FakeGoogle::Operation::CreateFolder).isEmpty());
    if (fault == u"backup") {
        QCOMPARE(fileBytes(b.running.folder().filePath(
                     QStringLiteral("backup/2026-12-1209-30-00/Dezororuvperslocal.sqlite3"))),
            QByteArray("first"));
    }
}

void TestSyncRun::unregisteredInstallationCannotStart()
{
    RunningProgram running;
    QVERIFY(running.start());
    SyncPage &page = *running.mainWindow().syncPage();
    running.mainWindow().tabs()->setCurrentWidget(&page);
    QVERIFY(!page.start->isEnabled());
    QCOMPARE(page.status->text(), running.program().context().TextByNumber(1554));
    page.start->click();
    QVERIFY(running.openedUrls.isEmpty());
}

void TestSyncRun::cancelEndsTheWait()
{
    FakeGoogle fake;
    Computer a(fake);
    QVERIFY(a.run(fake));
    QVERIFY(!a.controller().driver().ids().folderId.isEmpty());
    // A new run forgets the ids of the last one and closes every other way
    // to the diary until it ends.
    a.page().start->click();
    QVERIFY(a.controller().driver().ids().folderId.isEmpty());
    QVERIFY(a.page().cancel->isVisible());
    QVERIFY(!a.running.mainWindow().tabs()->isTabEnabled(0));
    QWidget *history = a.running.mainWindow().findChild<QWidget *>(QStringLiteral("TForm7"));
    QVERIFY(history && !history->isEnabled());
    a.page().cancel->click();
    QVERIFY(a.page().start->isVisible());
    QVERIFY(a.running.mainWindow().tabs()->isTabEnabled(0));
    QVERIFY(history->isEnabled());
    QCOMPARE(a.status(), a.text(1080));
    QVERIFY(a.running.actionErrors.isEmpty());
    // The sign-in page the browser was given leads nowhere now.
    const QUrl back = fake.approve(a.running.openedUrls.last());
    QNetworkAccessManager browser;
    QNetworkReply *reply = browser.get(QNetworkRequest(back));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 3000));
    delete reply;
    QVERIFY(a.page().code->text().isEmpty());
}

void TestSyncRun::closingTheWindowEndsTheRun()
{
    FakeGoogle fake;
    fake.stallNext(FakeGoogle::Operation::List);
    Computer a(fake);
    QVERIFY(a.signIn(fake));
    a.page().exchange->click();
    QVERIFY(QTest::qWaitFor([&] { return !fake.requests(FakeGoogle::Operation::List).isEmpty(); }, 3000));
    a.running.mainWindow().close();
    QVERIFY(!a.controller().driver().isRunning());
    QVERIFY(a.context().databases().personal().isOpen());
}

QTEST_MAIN(TestSyncRun)
#include "tst_syncrun.moc"
