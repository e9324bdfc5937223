#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "base/ui/WindowTexts.h"
#include "store/Sqlite.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// What a control shows for a text of the main-window table.
QString shownText(QObject *control, TextTarget target)
{
    // A hint is always read from toolTip. A menu and a group box have no text property, so their
    // titles are read first. A tab page lives in the QStackedWidget inside a QTabWidget, so its
    // caption is read from the tab widget two levels up. Anything else gives its text, or else its
    // plainText.
    if (target == TextTarget::Hint)
        return control->property("toolTip").toString();
    if (auto *menu = qobject_cast<QMenu *>(control))
        return menu->title();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *page = qobject_cast<QWidget *>(control); page && qobject_cast<QStackedWidget *>(page->parentWidget())) {
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        return tabs->tabText(tabs->indexOf(page));
    }
    if (control->property("text").isValid())
        return control->property("text").toString();
    // An object with neither property yields an empty string here, which then fails the comparison
    // against a real text.
    return control->property("plainText").toString(); // a memo
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once, before all the test functions.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void controlsCarryTheirTexts_data();
    void controlsCarryTheirTexts();
    void everyControlTakesItsText();
    void missingTextShowsPlaceholder();
    void tabsAndMenus();
    void resizeKeepsMinimum();
    void browserCommandsOpenConfiguredAddresses_data();
    void browserCommandsOpenConfiguredAddresses();
    void shippedAddressesLeaveBrowserCommandsDisabled_data();
    void shippedAddressesLeaveBrowserCommandsDisabled();
};

void TestMainWindow::controlsCarryTheirTexts_data()
{
    QTest::addColumn<QString>("marker");
    QTest::newRow("English") << QStringLiteral("ENG.txt");
    QTest::newRow("Russian") << QStringLiteral("RUS.txt");
}

void TestMainWindow::controlsCarryTheirTexts()
{
    QFETCH(QString, marker);
    RunningProgram running(marker);
    QVERIFY(running.start());
    const AppContext &context = running.program().context();
    int checked = 0;
    for (const TextAssignment &entry : mainWindowTexts()) {
        QObject *control = findControl(running.mainWindow(), QString::fromUtf16(entry.control));
        // Entries whose control is not built are skipped. Requiring checked > 0 stops a run in
        // which no control is found from passing with nothing compared.
        if (!control)
            continue;
        QCOMPARE(shownText(control, entry.target), context.TextByNumber(entry.number));
        ++checked;
    }
    QVERIFY(checked > 0);
}

// The controls of the main-window texts that no page has built yet. The list
// only shrinks: a page that lands takes its names out.
void TestMainWindow::everyControlTakesItsText()
{
    RunningProgram running;
    QVERIFY(running.start());
    // applyMainWindowTexts returns the names of the controls that it could not find; the list must
    // be empty.
    const QStringList missing = applyMainWindowTexts(running.mainWindow(), running.program().context().texts());
    QCOMPARE(missing, QStringList());
}

void TestMainWindow::missingTextShowsPlaceholder()
{
    RunningProgram running;
    {
        store::Connection texts;
        running.folder().openForWriting(texts, QStringLiteral("Language.sqlite3"));
        texts.executeScript(QStringLiteral("DELETE FROM WordTrans WHERE Number IN (92, 161)"));
    }
    QVERIFY(running.start());
    QCOMPARE(running.mainWindow().tabs()->tabText(0), QStringLiteral("???"));
    QCOMPARE(running.mainWindow().findChild<QAction *>(QStringLiteral("MenuItem4"))->text(), QStringLiteral("???"));
    // Tab 1 still shows text 94, so only the controls of the deleted rows fall back to the
    // placeholder.
    QCOMPARE(running.mainWindow().tabs()->tabText(1), running.program().context().TextByNumber(94));
}

void TestMainWindow::tabsAndMenus()
{
    RunningProgram running;
    QVERIFY(running.start());
    QTabWidget *tabs = running.mainWindow().tabs();
    QCOMPARE(tabs->objectName(), QStringLiteral("TabControl1"));
    QStringList names, visible;
    for (int i = 0; i < tabs->count(); ++i) {
        names << tabs->widget(i)->objectName();
        if (tabs->isTabVisible(i))
            visible << tabs->widget(i)->objectName();
    }
    // Nine pages exist in this order. TabItem3, TabItem6 and TabItem14 are hidden, and the window
    // opens on TabItem2.
    QCOMPARE(names.join(u' '),
        QStringLiteral("TabItem1 TabItem2 TabItem3 TabItem4 TabItem7 TabItem5 TabItem6 TabItem10 TabItem14"));
    QCOMPARE(visible.join(u' '), QStringLiteral("TabItem1 TabItem2 TabItem4 TabItem7 TabItem5 TabItem10"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabItem2"));

    const auto action
        = [&](const char *name) { return running.mainWindow().findChild<QAction *>(QString::fromLatin1(name)); };
    QVERIFY(action("MenuItem27")->isChecked());
    QVERIFY(action("MenuItem3")->isCheckable());
    QCOMPARE(action("MenuItem3")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    QCOMPARE(action("MenuItem5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QCOMPARE(action("MenuItem10")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Each of these actions must be both checkable and checked when the program starts.
    for (const char *name : {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItem22", "MenuItem23", "MenuItem24",
             "MenuItem25", "MenuItem35", "MenuItem16", "MenuItem37", "MenuItem5", "MenuItem6"})
        QVERIFY2(action(name)->isCheckable() && action(name)->isChecked(), name);
    QVERIFY(running.mainWindow().findChild<QMenu *>(QStringLiteral("MenuItem38")));
}

void TestMainWindow::resizeKeepsMinimum()
{
    RunningProgram running;
    QVERIFY(running.start());
    // Each side is raised to its minimum on its own: 700 becomes 800 and 500 becomes 640, while a
    // larger size is kept as asked.
    running.mainWindow().resize(700, 500);
    QCOMPARE(running.mainWindow().size(), QSize(800, 640));
    running.mainWindow().resize(1200, 900);
    QCOMPARE(running.mainWindow().size(), QSize(1200, 900));
}

void TestMainWindow::browserCommandsOpenConfiguredAddresses_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::newRow("site, English") << QStringLiteral("ENG.txt") << QStringLiteral("MenuItem8")
                                   << QStringLiteral("https://example.org/en");
    QTest::newRow("site, Russian") << QStringLiteral("RUS.txt") << QStringLiteral("MenuItem8")
                                   << QStringLiteral("https://example.org/ru");
    QTest::newRow("mobile, English") << QStringLiteral("ENG.txt") << QStringLiteral("MenuItem28")
                                     << QStringLiteral("https://example.org/m-en");
    QTest::newRow("mobile, Russian") << QStringLiteral("RUS.txt") << QStringLiteral("MenuItem28")
                                     << QStringLiteral("https://example.org/m-ru");
    QTest::newRow("first social") << QStringLiteral("ENG.txt") << QStringLiteral("MenuItem39")
                                  << QStringLiteral("https://example.org/s1");
    QTest::newRow("second social") << QStringLiteral("ENG.txt") << QStringLiteral("MenuItem40")
                                   << QStringLiteral("https://example.org/s2");
}

void TestMainWindow::browserCommandsOpenConfiguredAddresses()
{
    QFETCH(QString, marker);
    QFETCH(QString, item);
    QFETCH(QString, address);
    RunningProgram running(marker);
    // The file is written to the temporary folder before start. MenuItem8 and MenuItem28 must pick
    // the address matching the interface language; MenuItem39 and MenuItem40 are tried in English
    // only.
    running.folder().writeFile(QStringLiteral("Addresses.ini"),
        "[Links]\nSiteRussian=https://example.org/ru\nSiteEnglish=https://example.org/en\n"
        "MobileStoreRussian=https://example.org/m-ru\nMobileStoreEnglish=https://example.org/m-en\n"
        "SocialGroup=https://example.org/s1\n"
        "SecondSocialGroup=https://example.org/s2\n");
    QVERIFY(running.start());
    QAction *command = running.mainWindow().findChild<QAction *>(item);
    QVERIFY(command->isEnabled());
    command->trigger();
    // Exactly one address may be opened, and it must be the one of this row.
    QCOMPARE(running.openedUrls, QList<QUrl> {QUrl(address)});
}

void TestMainWindow::shippedAddressesLeaveBrowserCommandsDisabled_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("helpFile");
    QTest::newRow("English") << QStringLiteral("ENG.txt") << QStringLiteral("help-ENG.html");
    QTest::newRow("Russian") << QStringLiteral("RUS.txt") << QStringLiteral("help-RUS.html");
}

// The shipped Addresses.ini names no web address: those commands are
// disabled, and the mobile-version caption is hidden. The recipe help opens
// the help page of the application folder in the interface language.
void TestMainWindow::shippedAddressesLeaveBrowserCommandsDisabled()
{
    QFETCH(QString, marker);
    QFETCH(QString, helpFile);
    RunningProgram running(marker);
    QVERIFY(running.start());
    MainWindow &window = running.mainWindow();
    for (const char *item : {"MenuItem8", "MenuItem28", "MenuItem39", "MenuItem40"}) {
        QAction *command = window.findChild<QAction *>(QLatin1String(item));
        QVERIFY2(!command->isEnabled(), item);
        // Triggering a disabled QAction emits nothing, so the list of opened addresses must stay
        // empty.
        command->trigger();
    }
    QVERIFY(running.openedUrls.isEmpty());
    // isVisibleTo checks the label against its window, so it holds whether or not the window
    // itself is shown.
    QVERIFY(!control<QLabel>(window, "Label28")->isVisibleTo(&window));

    // The recipe help must open one local file: the help page of the interface language in the
    // temporary folder, at the "recipes" fragment. A size above 1000 bytes shows that a real page
    // is there.
    QAction *help = window.findChild<QAction *>(QStringLiteral("MenuItem42"));
    QVERIFY(help->isEnabled());
    help->trigger();
    QCOMPARE(running.openedUrls.size(), 1);
    const QUrl opened = running.openedUrls.first();
    QVERIFY(opened.isLocalFile());
    QCOMPARE(QFileInfo(opened.toLocalFile()), QFileInfo(running.folder().filePath(helpFile)));
    QCOMPARE(opened.fragment(), QStringLiteral("recipes"));
    QVERIFY(QFileInfo(opened.toLocalFile()).size() > 1000);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
