#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "app/ui/LookController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PreferencesWindow.h"
#include "base/AppContext.h"
#include "base/settings/Settings.h"
#include "common/ui/ChartPalettes.h"
#include "common/ui/ColourBox.h"
#include "nutrition/ui/CompositionChartView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtCharts/QPieSeries>
#include <QtTest>

using namespace vantelo;
using namespace Qt::Literals::StringLiterals;
using vantelo::test::control;
using vantelo::test::RunningProgram;
using vantelo::test::TempAppFolder;

namespace {

const QString kFamily = QStringLiteral("DejaVu Serif");
constexpr double kSize = 15;
const QColor kColour(0x80, 0x10, 0x20);

bool hasProgramFont(const QWidget &widget)
{
    return widget.font().family() == kFamily && widget.font().pointSizeF() == kSize;
}

// Whether some of the widget's text is drawn in the colour, as it shows.
bool drawsInColour(QWidget &widget, const QColor &colour)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 24)
                return true;
        }
    }
    return false;
}

QString fileText(RunningProgram &running)
{
    QFile file(running.folder().filePath(QStringLiteral("GrubConfig.ini")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Opens the preferences window by its menu command.
PreferencesWindow &openPreferences(RunningProgram &running, const char *command)
{
    control<QAction>(running.mainWindow(), command)->trigger();
    return *static_cast<PreferencesWindow *>(running.program().window(QStringLiteral("TForm5")));
}

// Switches the program font on with the font page and saves it.
void saveProgramFont(RunningProgram &running)
{
    PreferencesWindow &window = openPreferences(running, "MenuItem41");
    control<QCheckBox>(window, "CheckBoxProgramFont")->setChecked(true);
    auto *families = control<QComboBox>(window, "ComboBoxProgramFont");
    families->setCurrentIndex(families->findText(kFamily));
    control<QSpinBox>(window, "SpinBoxFontSize")->setValue(int(kSize));
    window.fontColour()->setChooser([](const QColor &, QWidget *) { return kColour; });
    QTest::mouseClick(window.fontColour(), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
}

} // namespace

class TestProgramFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walkReachesEachKind_data();
    void walkReachesEachKind();
    void switchedOffEveryControlGetsItsLookBack();
    void profileSwitchTakesTheProfilesFont();
    void fontPageShowsTheStoredFont_data();
    void fontPageShowsTheStoredFont();
    void chartPageShowsAndSavesThePaletteInForce();
};

void TestProgramFont::walkReachesEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reached");
    const std::pair<const char *, bool> rows[] = {
        {"Label7", true}, // label
        {"Label12", true}, // a bold label stays bold (checked below)
        {"StringGridEatDay", true}, {"Button2", true},
        {"DateEditProduct", true}, // a date field whose name holds "Edit"
        {"TimeEditProduct", true}, {"SpinBoxProduct", true}, {"Memo2", true}, {"GroupBox1", true},
        {"RadioButton1", true}, // a radio button, though "button" does not take it
        {"ComboEditName", true}, {"ListBox1", true},
        {"ComboBoxStyle", false}, // the field keeps its font; its drop-down list takes it
        {"LabelReceptTitle", false}, // the recipe card keeps its design
    };
    for (const auto &[name, reached] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << reached;
}

void TestProgramFont::walkReachesEachKind()
{
    QFETCH(QString, name);
    QFETCH(bool, reached);
    RunningProgram running;
    QVERIFY(running.start());
    saveProgramFont(running);
    QWidget *widget = running.mainWindow().findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(hasProgramFont(*widget), reached);
    if (reached && name != u"Memo2") // the memo holds no text
        QVERIFY(drawsInColour(*widget, kColour));
    if (name == u"Label12")
        QVERIFY(widget->font().bold());
}

// Off, every control the font reached shows the look's font and colour
// again: its tab captions, menu items and lists too.
void TestProgramFont::switchedOffEveryControlGetsItsLookBack()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    auto *label = control<QLabel>(w, "Label7");
    const QFont lookFont = label->font();
    saveProgramFont(running);

    QTabBar *tabs = w.tabs()->tabBar();
    QCOMPARE(tabs->font().family(), kFamily);
    QAction *hints = control<QAction>(w, "MenuItem5");
    QCOMPARE(hints->font().family(), kFamily);
    QVERIFY(drawsInColour(*tabs, kColour));
    auto *view = qobject_cast<QMenu *>(hints->associatedObjects().constFirst());
    QVERIFY(view);
    view->popup(QPoint());
    QVERIFY(drawsInColour(*view, kColour));
    view->hide();
    auto *products = control<QListWidget>(w, "ListBox1");
    QVERIFY(vantelo::test::searchProduct(w, QStringLiteral("Butter, salted")));
    QVERIFY(products->count() > 0 && hasProgramFont(*products));
    QCOMPARE(control<QComboBox>(w, "ComboBoxStyle")->view()->font().family(), kFamily);
    QVERIFY(fileText(running).contains(QStringLiteral("programfont.usefont=1")));

    PreferencesWindow &window = openPreferences(running, "MenuItem41");
    control<QCheckBox>(window, "CheckBoxProgramFont")->setChecked(false);
    QVERIFY(!control<QComboBox>(window, "ComboBoxProgramFont")->isEnabled());
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    QCOMPARE(label->font(), lookFont);
    QVERIFY(!label->testAttribute(Qt::WA_SetFont));
    QVERIFY(!drawsInColour(*label, kColour));
    QVERIFY(control<QLabel>(w, "Label12")->font().bold());
    for (QWidget *reached : {static_cast<QWidget *>(tabs), static_cast<QWidget *>(products),
             static_cast<QWidget *>(control<QWidget>(w, "DateEditProduct"))})
        QVERIFY2(!hasProgramFont(*reached), qPrintable(reached->objectName()));
    QVERIFY(!drawsInColour(*tabs, kColour));
    QVERIFY(hints->font().family() != kFamily);
    QVERIFY(fileText(running).contains(QStringLiteral("programfont.usefont=0")));
}

// A profile whose font is off shows the look's fonts after a switch from one
// whose font is on, and back.
void TestProgramFont::profileSwitchTakesTheProfilesFont()
{
    RunningProgram running;
    TempAppFolder &folder = running.folder();
    const QByteArray fancy = "[Gperson]\r\nGprofile=Fancy\r\n[ProgramFont]\r\nprogramfont.usefont=1\r\n"
                             "programfont.programfont.family=DejaVu Serif\r\nprogramfont.programfont.Size=15\r\n"
                             "programfont.programfontcolor=$FF801020\r\n";
    for (const auto &[profile, settings] : {std::pair {"Fancy", fancy},
             std::pair {
                 "Plain", QByteArray("[Gperson]\r\nGprofile=Plain\r\n[ProgramFont]\r\nprogramfont.usefont=0\r\n")}}) {
        QDir(folder.path()).mkpath(QStringLiteral("profile/") + QString::fromLatin1(profile));
        folder.writeFile(QStringLiteral("profile/%1/GrubConfig.ini").arg(QString::fromLatin1(profile)), settings);
    }
    folder.writeFile(QStringLiteral("GrubConfig.ini"), fancy);
    QVERIFY(running.start());
    auto *label = control<QLabel>(running.mainWindow(), "Label7");
    QVERIFY(hasProgramFont(*label));
    QVERIFY(drawsInColour(*label, kColour));

    auto *profiles = control<QComboBox>(running.mainWindow(), "ComboEditName");
    for (const auto &[profile, expected] : {std::pair {"Plain", false}, std::pair {"Fancy", true}}) {
        const int index = profiles->findText(QString::fromLatin1(profile));
        QVERIFY(index >= 0);
        profiles->setCurrentIndex(index);
        Q_EMIT profiles->activated(index);
        QCOMPARE(running.program().context().CurrentProfile(), QString::fromLatin1(profile));
        QCOMPARE(hasProgramFont(*label), expected);
        QCOMPARE(drawsInColour(*label, kColour), expected);
    }
}

void TestProgramFont::fontPageShowsTheStoredFont_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shownFamily");
    QTest::addColumn<int>("shownSize");
    QTest::addColumn<QString>("savedFamily");
    QTest::newRow("another case") << QByteArray("programfont.programfont.family=dejavu serif\r\n")
                                  << QStringLiteral("DejaVu Serif") << 12 << QStringLiteral("DejaVu Serif");
    QTest::newRow("not installed, kept") << QByteArray("programfont.programfont.family=calibri\r\n")
                                         << QStringLiteral("calibri") << 12 << QStringLiteral("calibri");
    QTest::newRow("size below one") << QByteArray("programfont.programfont.Size=-3\r\n") << QStringLiteral("calibri")
                                    << 6 << QStringLiteral("calibri");
    QTest::newRow("absurd size") << QByteArray("programfont.programfont.Size=1e9\r\n") << QStringLiteral("calibri")
                                 << 72 << QStringLiteral("calibri");
}

// The font list is the recipe page's list, the stored family found in any
// case and kept when not installed; the size within what a control shows;
// the colour "clBlack" drawn black and stored as it was read.
void TestProgramFont::fontPageShowsTheStoredFont()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shownFamily);
    QFETCH(int, shownSize);
    QFETCH(QString, savedFamily);
    RunningProgram running;
    running.folder().writeFile(QStringLiteral("GrubConfig.ini"),
        "[ProgramFont]\r\nprogramfont.usefont=1\r\nprogramfont.programfontcolor=clBlack\r\n" + stored);
    QVERIFY(running.start());
    PreferencesWindow &window = openPreferences(running, "MenuItem41");
    QCOMPARE(window.pages()->currentIndex(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Preferences"));
    auto *families = control<QComboBox>(window, "ComboBoxProgramFont");
    auto *installed = control<QComboBox>(running.mainWindow(), "ComboBoxFontRec");
    QVERIFY(installed->count() > 0);
    QCOMPARE(families->findText(QStringLiteral("DejaVu Sans")),
        installed->findText(QStringLiteral("DejaVu Sans")) + (families->count() - installed->count()));
    QCOMPARE(families->currentText(), shownFamily);
    QCOMPARE(control<QSpinBox>(window, "SpinBoxFontSize")->value(), shownSize);
    QCOMPARE(window.fontColour()->colour(), QColor(Qt::black));
    QVERIFY(drawsInColour(*control<QLabel>(running.mainWindow(), "Label7"), Qt::black));

    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    const QString text = fileText(running);
    QVERIFY(text.contains(QStringLiteral("programfont.programfont.family=") + savedFamily + QStringLiteral("\r\n")));
    QVERIFY(text.contains(QStringLiteral("programfont.programfontcolor=clBlack\r\n")));
    QCOMPARE(control<QLabel>(running.mainWindow(), "Label7")->font().pointSize(), shownSize);
}

// The chart page opens on the palette the charts are drawn in, not on the
// stored name alone; saving stores index, name and title colour together and
// the charts take them at once.
void TestProgramFont::chartPageShowsAndSavesThePaletteInForce()
{
    RunningProgram running;
    running.folder().writeFile(QStringLiteral("GrubConfig.ini"), "[View]\r\nGraphindex=25\r\nGraphName=Metro\r\n");
    QVERIFY(running.start());
    PreferencesWindow &window = openPreferences(running, "MenuItem10");
    QCOMPARE(window.pages()->currentIndex(), 1);
    auto *palettes = control<QComboBox>(window, "ComboBox11");
    QCOMPARE(palettes->currentText(), QStringLiteral("Metro"));
    auto *preview = control<CompositionChartView>(window, "ChartPreview");
    QCOMPARE(preview->pie()->count(), 4);
    QCOMPARE(preview->pie()->slices().at(1)->color(), chartPalette(17).at(1));

    palettes->setCurrentIndex(palettes->findText(QStringLiteral("Warm")));
    QCOMPARE(preview->pie()->slices().at(0)->color(), chartPalette(14).at(0));
    window.titleColour()->setChooser([](const QColor &, QWidget *) { return QColor(0x12, 0x34, 0x56); });
    QTest::mouseClick(window.titleColour(), Qt::LeftButton);
    QCOMPARE(preview->chart()->titleBrush().color(), QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(control<QPushButton>(window, "Button1"), Qt::LeftButton);
    QVERIFY(!window.isVisible());

    const QString text = fileText(running);
    QVERIFY(text.contains(QStringLiteral("Graphindex=14\r\n")));
    QVERIFY(text.contains(QStringLiteral("GraphName=Warm\r\n")));
    QVERIFY(text.contains(QStringLiteral("GraphtitlecolorVer3=$FF123456\r\n")));
    for (bool restarted : {false, true}) {
        if (restarted)
            QVERIFY(running.restart());
        QVERIFY(vantelo::test::chooseProduct(running.mainWindow(), QStringLiteral("Butter, salted")));
        auto *chart = control<CompositionChartView>(running.mainWindow(), "Chart1");
        QCOMPARE(chart->pie()->slices().at(0)->color(), chartPalette(14).at(0));
        QCOMPARE(chart->chart()->titleBrush().color(), QColor(0x12, 0x34, 0x56));
    }
    QCOMPARE(control<QComboBox>(openPreferences(running, "MenuItem10"), "ComboBox11")->currentText(), u"Warm"_s);
}

QTEST_MAIN(TestProgramFont)
#include "tst_programfont.moc"
