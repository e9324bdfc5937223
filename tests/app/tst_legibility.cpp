#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "TextLegibility.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "base/AppContext.h"
#include "base/settings/Settings.h"
#include "nutrition/Catalogue.h"
#include "nutrition/ui/NormsList.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::illegibleTexts;
using vantelo::test::RunningProgram;

namespace {

constexpr int kInformationText = 1512;

// How the user opens a secondary window: a button or a menu item of the main
// window. A window without one here is just shown.
const struct {
    const char *window;
    const char *opener;
} kOpeners[] = {
    {"TForm1", "Button44"}, // household measures of the chosen product
    {"TForm3", "Button18"}, // a new dish
    {"TForm4", "Button20"}, // manual norms
    {"TForm5", "MenuItem41"}, // preferences, the font page
    {"TForm5", "MenuItem10"}, // preferences, the chart page
    {"TForm6", "Button25"}, // a new exercise
    {"TForm6", "Button40"}, // a new measurement
    {"TForm7", "MenuItem32"}, // history export
    {"TForm7", "MenuItem31"}, // history import
    {"TForm10", "Button87"}, // the recipe card's picture
};

// Chooses a look in the style list as the user does.
void chooseLook(MainWindow &w, const QString &look)
{
    auto *list = control<QComboBox>(w, "ComboBoxStyle");
    list->setCurrentText(look);
    Q_EMIT list->activated(list->currentIndex());
}

// A portion of the catalogue's first product eaten on the diary day, so the
// day grid has rows, the composition chart a title and the norms bars a share.
bool eatSomething(RunningProgram &running)
{
    MainWindow &w = running.mainWindow();
    Catalogue catalogue(running.program().context().databases());
    const QString level1 = catalogue.level1Categories().value(0);
    const QString level2 = catalogue.level2Categories(level1).value(0);
    const QString product = catalogue.productNames(level1, level2).value(0);
    if (!vantelo::test::preparePortion(w, product, 150, QTime(8, 0)))
        return false;
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    ProfilePage &profile = *w.profilePage();
    profile.save->click(); // the body mass: a measurement chart with a title
    profile.refreshNorms->click();
    profile.normsList->setCurrentRow(0);
    return true;
}

QWidget *shownBalloon()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

class TestLegibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextReads_data();
    void everyTextReads();

private:
    // Checks a shown window's texts on its grab, noting those that fail.
    void check(QWidget &window, const QString &place);
    void checkTabs(MainWindow &w);
    void checkSecondaryWindows(RunningProgram &running);
    void checkPopUps(RunningProgram &running);

    QStringList m_offenders;
};

void TestLegibility::everyTextReads_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("marker");
    for (const QString &look : Settings::kStyles) {
        for (const char *language : {"ENG", "RUS"})
            QTest::newRow(qPrintable(look + u' ' + QLatin1String(language)))
                << look << QLatin1String(language) + QStringLiteral(".txt");
    }
}

// In every look and language, each text of every tab and sub-tab, window and
// pop-up reaches 4.5:1 against what is drawn behind it (disabled text 3:1),
// measured on the grab; the looks' style sheets parse.
void TestLegibility::everyTextReads()
{
    QFETCH(QString, look);
    QFETCH(QString, marker);
    const vantelo::test::StyleSheetWarnings styleSheets;
    RunningProgram running(marker);
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    chooseLook(w, look);
    QVERIFY(eatSomething(running));

    m_offenders.clear();
    checkTabs(w);
    checkSecondaryWindows(running);
    if (QTest::currentTestFailed())
        return;
    checkPopUps(running);
    if (QTest::currentTestFailed())
        return;

    for (const QString &offender : std::as_const(m_offenders))
        qWarning().noquote() << look << marker << offender;
    QVERIFY2(m_offenders.isEmpty(),
        qPrintable(QStringLiteral("%1 texts too faint in %2 %3 (all listed above), first: %4")
                       .arg(m_offenders.size())
                       .arg(look, marker, m_offenders.value(0))));
    QVERIFY2(styleSheets.messages().isEmpty(), qPrintable(styleSheets.messages().join(u'\n')));
}

void TestLegibility::check(QWidget &window, const QString &place)
{
    QCoreApplication::processEvents(); // the layouts settle as the user would see them
    for (const QString &offender : illegibleTexts(window))
        m_offenders << place + QStringLiteral(": ") + offender;
}

// Each visible tab, and on a tab with tabs of its own each of those.
void TestLegibility::checkTabs(MainWindow &w)
{
    QTabWidget *tabs = w.tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabVisible(tab))
            continue;
        tabs->setCurrentIndex(tab);
        const QString place = QStringLiteral("TForm2/") + tabs->widget(tab)->objectName();
        const QList<QTabWidget *> subTabs = tabs->widget(tab)->findChildren<QTabWidget *>();
        if (subTabs.isEmpty())
            check(w, place);
        for (QTabWidget *inner : subTabs) {
            for (int sub = 0; sub < inner->count(); ++sub) {
                if (!inner->isTabVisible(sub))
                    continue;
                inner->setCurrentIndex(sub);
                check(w, place + u'/' + inner->widget(sub)->objectName());
            }
        }
    }
    tabs->setCurrentIndex(0);
}

// Each window opened as the user opens it, the others shown.
void TestLegibility::checkSecondaryWindows(RunningProgram &running)
{
    MainWindow &w = running.mainWindow();
    w.profilePage()->manualNorms->setChecked(true); // their window opens
    for (QWidget *window : running.program().secondaryWindows()) {
        QStringList openers;
        for (const auto &[name, opener] : kOpeners) {
            if (window->objectName() == QLatin1String(name))
                openers << QString::fromLatin1(opener);
        }
        if (openers.isEmpty()) {
            window->show();
            check(*window, window->objectName());
        }
        for (const QString &opener : openers) {
            QObject *control = w.findChild<QObject *>(opener);
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->click();
            else if (auto *action = qobject_cast<QAction *>(control))
                action->trigger();
            QVERIFY2(window->isVisible(), qPrintable(opener));
            check(*window, window->objectName() + u' ' + opener);
        }
        window->hide();
    }
}

// The menus, a drop-down list, a date field's calendar, a balloon and a
// message box over the main window.
void TestLegibility::checkPopUps(RunningProgram &running)
{
    MainWindow &w = running.mainWindow();
    for (QAction *entry : w.menuBar()->actions()) {
        if (QMenu *menu = entry->menu()) {
            menu->popup(w.mapToGlobal(QPoint(20, 40)));
            check(*menu, QStringLiteral("menu ") + menu->objectName());
            menu->hide();
        }
    }

    auto *styles = control<QComboBox>(w, "ComboBoxStyle");
    styles->showPopup();
    check(*styles->view()->window(), QStringLiteral("ComboBoxStyle list"));
    styles->hidePopup();

    auto *date = control<QDateEdit>(w, "DateEditProduct");
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 8, date->height() / 2));
    QWidget *calendar = date->calendarWidget()->window();
    QVERIFY(calendar->isVisible());
    check(*calendar, QStringLiteral("DateEditProduct calendar"));
    calendar->hide();

    const QString hint = control<QPushButton>(w, "Button13")->toolTip();
    QVERIFY(!hint.isEmpty());
    QToolTip::showText(w.mapToGlobal(QPoint(200, 200)), hint, &w);
    QWidget *balloon = shownBalloon();
    QVERIFY(balloon);
    check(*balloon, QStringLiteral("balloon"));
    QToolTip::hideText();

    QMessageBox box(QMessageBox::Information, QStringLiteral("Vantelo Universal"),
        running.program().context().TextByNumber(kInformationText), QMessageBox::Ok | QMessageBox::Cancel, &w);
    box.show();
    check(box, QStringLiteral("message box"));
}

// Drawn at twice the size, even a thin glyph ("i", "…") has pixels of its
// text's own colour, which the measure on the grab relies on. The screen is
// a common desktop's, so message boxes and lists take their usual sizes.
int main(int argc, char *argv[])
{
    QTemporaryFile screen;
    if (!screen.open())
        return 1;
    screen.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 2}]})");
    screen.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    TestLegibility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_legibility.moc"
