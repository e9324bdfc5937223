/*
 * Checks the looks that loadLook returns by name. Each look's palette pairs must reach the
 * contrast ratios, and its style sheet must apply without warnings. An unknown name falls back to
 * one default look, and a name differing only in letter case is given its stored spelling. Inside
 * the running program, a style, a hint setting or a chart palette is chosen through ComboBoxStyle,
 * a menu action, ComboEditName or the stored settings. Each must be in force on the main and
 * secondary windows, and must survive a redraw, a restart or a profile switch.
 */
#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "TextLegibility.h"
#include "app/ui/LookController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsController.h"
#include "base/AppContext.h"
#include "base/settings/Settings.h"
#include "base/ui/Looks.h"
#include "common/ui/ChartPalettes.h"
#include "nutrition/ui/CompositionChartView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QPieSeries>
#include <QtTest>

using namespace vantelo;
using namespace Qt::Literals::StringLiterals;
using vantelo::test::contrastRatio;
using vantelo::test::control;
using vantelo::test::RunningProgram;

class TestLooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textIsLegibleInEveryLook_data();
    void textIsLegibleInEveryLook();
    void unknownNameGivesTheDefaultLook();
    void chosenLookSurvivesARestart();
    void hintsOffShowNoBalloon();
    void profileSwitchBringsTheProfilesLook();
    void chartPaletteHoldsAcrossRedrawAndRestart_data();
    void chartPaletteHoldsAcrossRedrawAndRestart();
};

// One row per name in Settings::kStyles, the same list that the program offers.
void TestLooks::textIsLegibleInEveryLook_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : Settings::kStyles)
        QTest::newRow(qPrintable(name)) << name;
}

// Text against what it is drawn on reaches 4.5:1, disabled text 3:1; the
// dark looks are dark; the style sheet parses, every colour filled in.
void TestLooks::textIsLegibleInEveryLook()
{
    QFETCH(QString, name);
    const Look look = loadLook(name);
    // A name that came back different would mean that the row had fallen back to the default look,
    // and so had tested the wrong palette.
    QCOMPARE(look.name, name);
    const QPalette &p = look.palette;
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole ground;
    } pairs[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase}, {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Window}, {QPalette::WindowText, QPalette::Base}, // labels on the cards
        {QPalette::Link, QPalette::Base}, // the calendars' weekends
    };
    // For each pair, the active colours must reach 4.5:1. The disabled colours must reach 3:1,
    // except for HighlightedText, ToolTipText and Link, which get only the active check.
    for (const auto &pair : pairs) {
        const double ratio
            = contrastRatio(p.color(QPalette::Active, pair.text), p.color(QPalette::Active, pair.ground));
        QVERIFY2(
            ratio >= 4.5, qPrintable(QStringLiteral("roles %1 on %2: %3").arg(pair.text).arg(pair.ground).arg(ratio)));
        const double disabled
            = contrastRatio(p.color(QPalette::Disabled, pair.text), p.color(QPalette::Disabled, pair.ground));
        if (pair.text != QPalette::HighlightedText && pair.text != QPalette::ToolTipText && pair.text != QPalette::Link)
            QVERIFY2(disabled >= 3,
                qPrintable(QStringLiteral("disabled %1 on %2: %3").arg(pair.text).arg(pair.ground).arg(disabled)));
    }
    // Comparing two booleans fails both ways: a look named as dark whose Window lightness is 80 or
    // more, and a light-named look whose Window lightness is below 80.
    QCOMPARE(name.contains(QStringLiteral("Dark")) || name == u"Jet", p.color(QPalette::Window).lightness() < 80);
    QVERIFY(!look.styleSheet.contains(u'@'));

    // The warning collector is created before the look is applied. Polishing and grabbing the
    // window then force the style sheet to be parsed and painted, so any parse warnings land in
    // its messages.
    const vantelo::test::StyleSheetWarnings styleSheets;
    QWidget window;
    applyLook(window, look);
    window.ensurePolished();
    window.grab();
    QVERIFY2(styleSheets.messages().isEmpty(), qPrintable(styleSheets.messages().join(u'\n')));
}

void TestLooks::unknownNameGivesTheDefaultLook()
{
    // "Psychedelic" matches no look and yields CoralDark; "sterling" yields the look under its
    // stored name "Sterling".
    QCOMPARE(loadLook(QStringLiteral("Psychedelic")).name, QStringLiteral("CoralDark"));
    QCOMPARE(loadLook(QStringLiteral("sterling")).name, QStringLiteral("Sterling"));
}

// Chosen in the style list, a look is written to the settings, is in force
// on every window and is chosen again after a restart.
void TestLooks::chosenLookSurvivesARestart()
{
    RunningProgram running;
    QVERIFY(running.start());
    auto *list = running.mainWindow().findChild<QComboBox *>(QStringLiteral("ComboBoxStyle"));
    list->setCurrentText(QStringLiteral("Sterling"));
    // setCurrentText alone does not emit activated, which Qt sends only for user interaction, so
    // it is emitted here to run the program's reaction.
    Q_EMIT list->activated(list->currentIndex());
    const QColor sterling = loadLook(QStringLiteral("Sterling")).palette.color(QPalette::Window);
    QCOMPARE(QApplication::palette().color(QPalette::Window), sterling);

    // The palette is reset first, so the comparison after the restart proves that the restart
    // itself reapplied the stored look.
    QApplication::setPalette(QPalette()); // forget the look in force
    QVERIFY(running.restart());
    MainWindow &again = running.mainWindow();
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("ComboBoxStyle"))->currentText(), QStringLiteral("Sterling"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), sterling);
    const QString sheet = again.looks()->look().styleSheet;
    // Every listed secondary window must carry exactly the style sheet of the look now in force.
    for (const char *name : {"TForm1", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7", "TForm10"}) {
        QWidget *window = running.program().window(QString::fromLatin1(name));
        QVERIFY2(window && window->styleSheet() == sheet, name);
    }
}

// Hints off: no balloon ever wakes; on again: after 800 ms.
void TestLooks::hintsOffShowNoBalloon()
{
    RunningProgram running;
    QVERIFY(running.start());
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
    // MenuItem5 toggles showHints. Off, the wake-up delay becomes 999999 ms, so a balloon
    // practically never appears; on again, the delay returns to 800.
    QAction *hints = running.mainWindow().findChild<QAction *>(QStringLiteral("MenuItem5"));
    hints->trigger();
    QVERIFY(!running.program().context().settings().showHints);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 999999);
    hints->trigger();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
    // Shown for 2 s, and 40 ms more per character.
    auto *hinted = control<QPushButton>(running.mainWindow(), "Button15");
    QVERIFY(!hinted->toolTip().isEmpty());
    // A hint of 25 characters, for example, stays 2000 + 40 × 25 = 3000 ms.
    QCOMPARE(hinted->toolTipDuration(), 2000 + 40 * int(hinted->toolTip().size()));
}

// A switch to another profile brings its style, chart palette and hints, on
// the main window and the secondary windows; and back.
void TestLooks::profileSwitchBringsTheProfilesLook()
{
    RunningProgram running;
    vantelo::test::TempAppFolder &folder = running.folder();
    const struct {
        const char *name;
        QByteArray settings;
        QString style;
        int palette;
        int hintDelay;
    } profiles[] = {
        {"Jet", "[Settings]\r\nStyle=Jet\r\nShowhint=0\r\n[View]\r\nGraphindex=7\r\n", QStringLiteral("Jet"), 7,
            999999},
        {"Day", "[Settings]\r\nStyle=Diamond\r\nShowhint=1\r\n[View]\r\nGraphindex=12\r\n", QStringLiteral("Diamond"),
            12, 800},
    };
    for (const auto &profile : profiles) {
        const QString name = QString::fromLatin1(profile.name);
        QDir(folder.path()).mkpath(u"profile/"_s + name);
        folder.writeFile(u"profile/%1/GrubConfig.ini"_s.arg(name),
            QByteArray("[Gperson]\r\nGprofile=") + profile.name + "\r\n" + profile.settings);
    }
    // The root configuration names Day and carries its settings, so the program starts in Day. The
    // loop then switches to Jet first and back to Day second, so the second pass checks a switch
    // back as well.
    folder.writeFile(u"GrubConfig.ini"_s, "[Gperson]\r\nGprofile=Day\r\n" + profiles[1].settings);
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    auto *names = control<QComboBox>(w, "ComboEditName");
    auto *chart = control<CompositionChartView>(w, "Chart1");
    for (const auto &profile : {profiles[0], profiles[1]}) {
        const int index = names->findText(QString::fromLatin1(profile.name));
        QVERIFY(index >= 0);
        names->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so the switch is triggered by emitting it
        // by hand.
        Q_EMIT names->activated(index);
        const Look look = loadLook(profile.style);
        QCOMPARE(control<QComboBox>(w, "ComboBoxStyle")->currentText(), profile.style);
        QCOMPARE(QApplication::palette().color(QPalette::Window), look.palette.color(QPalette::Window));
        QCOMPARE(running.program().window(u"TForm4"_s)->styleSheet(), look.styleSheet);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), profile.hintDelay);
        // Choosing a product redraws Chart1, so its first slice shows the colour of the palette
        // now in force.
        QVERIFY(vantelo::test::chooseProduct(w, QStringLiteral("Butter, salted")));
        QCOMPARE(chart->pie()->slices().at(0)->color(), chartPalette(profile.palette).at(0));
    }
}

// The palette in force is expected by stored index when the index is valid (5). For index 25, the
// row label says the palette is found by name, and 17 is the index expected for "Metro". With
// neither a valid index nor a known name, index 0 is used.
void TestLooks::chartPaletteHoldsAcrossRedrawAndRestart_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("inForce");
    QTest::newRow("by index") << 5 << QStringLiteral("Android") << 5;
    QTest::newRow("index out of range, by name") << 25 << QStringLiteral("Metro") << 17;
    QTest::newRow("neither") << -1 << QStringLiteral("Psychedelic") << 0;
}

// The stored palette colours every slice of Chart1, after a redraw in another
// mode and back, and after a restart; the title keeps its colour, made opaque
// when stored as "clBlack".
void TestLooks::chartPaletteHoldsAcrossRedrawAndRestart()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, inForce);
    RunningProgram running;
    QVERIFY(running.start());
    Settings &settings = running.program().context().settings();
    settings.chartPaletteIndex = index;
    settings.chartPaletteName = name;
    settings.chartTitleColour = 0; // clBlack
    // The settings are written and the program restarted, so the values reach the chart only by
    // being read back from storage.
    running.mainWindow().settingsController()->WriteSettings();
    QVERIFY(running.restart());

    QWidget &w = running.mainWindow();
    QVERIFY(vantelo::test::chooseProduct(w, QStringLiteral("Butter, salted")));
    auto *chart = control<CompositionChartView>(w, "Chart1");
    const QList<QColor> palette = chartPalette(inForce);
    // Slice i must have palette colour i. An empty pie returns false, so a chart that drew nothing
    // cannot pass.
    const auto slicesInPalette = [&] {
        const QList<QPieSlice *> slices = chart->pie()->slices();
        for (int i = 0; i < int(slices.size()); ++i) {
            if (slices[i]->color() != palette[i])
                return false;
        }
        return !slices.isEmpty();
    };
    QVERIFY(slicesInPalette());
    // chartTitleColour was stored as 0; the title brush must come out as an opaque black.
    QCOMPARE(chart->chart()->titleBrush().color(), QColor(Qt::black));

    // After Button4, the first bar set must take palette colour 0. After Button5, the pie slices
    // must match the palette again.
    QTest::mouseClick(control<QPushButton>(w, "Button4"), Qt::LeftButton);
    QCOMPARE(chart->bars()->barSets().first()->color(), palette[0]);
    QTest::mouseClick(control<QPushButton>(w, "Button5"), Qt::LeftButton);
    QVERIFY(slicesInPalette());
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
