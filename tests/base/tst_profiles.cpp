/*
 * Drives the real main window in a temporary application folder to check how profiles are saved,
 * switched and written. Each test fills the folder before `RunningProgram::start()`, then changes
 * named controls the way a user would. It then checks three things: which files sit at the folder
 * root and which under `profile/<name>/`, what the settings file holds, and the program's current
 * profile and reported messages. A profile's settings and favourites files are copied between
 * `profile/<name>/` and the root, where the running program uses them.
 */
#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "common/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace vantelo;
using vantelo::test::RunningProgram;
using vantelo::test::TempAppFolder;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks up a main-window child of type `T` by object name, so tests address widgets only through
// their names.
template<typename T> T *control(RunningProgram &running, const char *name)
{
    return vantelo::test::control<T>(running.mainWindow(), name);
}

// Chooses a name in the profile field's list, as the user does.
void chooseProfile(RunningProgram &running, const QString &name)
{
    // `setCurrentIndex` alone does not emit `activated`, which Qt reserves for user choices, so
    // the signal is emitted by hand to run the program's profile switch.
    auto *field = control<QComboBox>(running, "ComboEditName");
    const int index = field->findText(name);
    // A failed `QVERIFY` here returns only from this helper; the calling test records the failure
    // but goes on running.
    QVERIFY(index >= 0);
    field->setCurrentIndex(index);
    Q_EMIT field->activated(index);
}

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test: the expected texts such as `Gmass=61.5` assume a full stop as the
    // decimal separator.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void savingWithNewNameCreatesProfile();
    void switchingMakesProfileFilesActive();
    void missingProfileFileLeavesNoActiveCopy();
    void unsafeNameMakesNoFolder();
    void menuOptionIsWritten();
    void garbledSettingsAreReported();
    void typedNameDoesNotTakeOverAnotherProfile();
    void emptyBodyValuesTakeTheDefaults_data();
    void emptyBodyValuesTakeTheDefaults();
};

void TestProfiles::savingWithNewNameCreatesProfile()
{
    RunningProgram running;
    const QStringList favourites {
        QStringLiteral("favorites.txt"), QStringLiteral("favoritessport.txt"), QStringLiteral("favoritesmeasure.txt")};
    for (const QString &file : favourites)
        running.folder().writeFile(file, "The list of " + file.toLatin1() + "\r\n");
    QVERIFY(running.start());
    control<QComboBox>(running, "ComboEditName")->setEditText(QStringLiteral("Анна"));
    control<QDoubleSpinBox>(running, "SpinBox2")->setValue(61.5);
    control<QRadioButton>(running, "RadioButton2")->setChecked(true);
    // The new name, mass and gender are only entered in the fields; clicking `Button6` is what
    // creates `profile/Анна/` and writes the settings.
    QTest::mouseClick(control<QPushButton>(running, "Button6"), Qt::LeftButton);

    // The new profile owns the settings and the favourites it was made with.
    for (const QString &file : favourites + QStringList {QStringLiteral("GrubConfig.ini")}) {
        const QString own = running.folder().filePath(QStringLiteral("profile/Анна/") + file);
        QVERIFY2(QFile::exists(own), qPrintable(file));
        QCOMPARE(contents(own), contents(running.folder().filePath(file)));
    }
    const QString own = running.folder().filePath(QStringLiteral("profile/Анна/GrubConfig.ini"));
    QCOMPARE(running.program().context().CurrentProfile(), QStringLiteral("Анна"));
    const QString text = readTextFile(own, QStringLiteral("ENG"));
    QVERIFY(text.contains(QStringLiteral("Gprofile=Анна\r\n")));
    QVERIFY(text.contains(QStringLiteral("Gmass=61.5\r\n")));
    // `RadioButton2` checked is stored as the gender `Ж`.
    QVERIFY(text.contains(QStringLiteral("Ggender=Ж\r\n")));
    QVERIFY(control<QComboBox>(running, "ComboEditName")->findText(QStringLiteral("Анна")) >= 0);
    QVERIFY(running.messages.isEmpty());
}

void TestProfiles::switchingMakesProfileFilesActive()
{
    RunningProgram running;
    TempAppFolder &folder = running.folder();
    QDir(folder.path()).mkpath(QStringLiteral("profile/Boris"));
    // The profile's settings are encoded as the program encodes them for English, so the switch
    // reads them like a file it wrote itself.
    folder.writeFile(QStringLiteral("profile/Boris/GrubConfig.ini"),
        encodeText(QStringLiteral("[GBody]\r\nGmass=92\r\nGgender=М\r\n[Gperson]\r\nGprofile=Boris\r\n"
                                  "[View]\r\nBioritms=0\r\n"),
            QStringLiteral("ENG")));
    const QStringList favourites {
        QStringLiteral("favorites.txt"), QStringLiteral("favoritessport.txt"), QStringLiteral("favoritesmeasure.txt")};
    for (const QString &file : favourites) {
        folder.writeFile(QStringLiteral("profile/Boris/") + file, "Boris's " + file.toLatin1() + "\r\n");
        // The root copies differ from Boris's, so equal contents after the switch prove the files
        // were replaced.
        folder.writeFile(file, "the previous profile's list\r\n");
    }
    folder.writeFile(QStringLiteral("GrubConfig.ini"), "[GBody]\r\nGmass=60\r\nGgender=Ж\r\n");
    QVERIFY(running.start());
    // Before the switch the root settings are in force: mass 60.
    QCOMPARE(control<QDoubleSpinBox>(running, "SpinBox2")->value(), 60.0);

    chooseProfile(running, QStringLiteral("Boris"));
    for (const QString &file : favourites + QStringList {QStringLiteral("GrubConfig.ini")})
        QCOMPARE(contents(folder.filePath(file)), contents(folder.filePath(QStringLiteral("profile/Boris/") + file)));
    QCOMPARE(control<QDoubleSpinBox>(running, "SpinBox2")->value(), 92.0);
    // `Ggender=М` selects `RadioButton1`, and `Bioritms=0` clears `MenuItem3`.
    QVERIFY(control<QRadioButton>(running, "RadioButton1")->isChecked());
    QVERIFY(!control<QAction>(running, "MenuItem3")->isChecked());
    QCOMPARE(running.program().context().CurrentProfile(), QStringLiteral("Boris"));
    QCOMPARE(control<QComboBox>(running, "ComboEditName")->currentText(), QStringLiteral("Boris"));
}

void TestProfiles::missingProfileFileLeavesNoActiveCopy()
{
    RunningProgram running;
    TempAppFolder &folder = running.folder();
    QDir(folder.path()).mkpath(QStringLiteral("profile/Vera"));
    // Vera has a settings file but no favourites, so the switch has nothing to copy for
    // `favorites.txt`.
    folder.writeFile(QStringLiteral("profile/Vera/GrubConfig.ini"), "[Gperson]\r\nGprofile=Vera\r\n");
    folder.writeFile(QStringLiteral("favorites.txt"), "the previous profile's list\r\n");
    QVERIFY(running.start());
    chooseProfile(running, QStringLiteral("Vera"));
    // The previous profile's favourites are removed rather than left active under Vera.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("favorites.txt"))));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("GrubConfig.ini"))));
    QCOMPARE(running.program().context().CurrentProfile(), QStringLiteral("Vera"));
}

void TestProfiles::unsafeNameMakesNoFolder()
{
    RunningProgram running;
    QVERIFY(running.start());
    control<QComboBox>(running, "ComboEditName")->setEditText(QStringLiteral("../outside"));
    QTest::mouseClick(control<QPushButton>(running, "Button6"), Qt::LeftButton);
    // The name climbs out of `profile/`; neither a folder beside it nor any folder inside
    // `profile/` may appear.
    QVERIFY(!QFile::exists(running.folder().filePath(QStringLiteral("outside"))));
    // `entryList` on a folder that does not exist is also empty, so this passes whether or not
    // `profile/` was created.
    QCOMPARE(QDir(running.folder().filePath(QStringLiteral("profile"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList {});
    // The settings are still written beside the executable.
    QVERIFY(readTextFile(running.folder().filePath(QStringLiteral("GrubConfig.ini")), QStringLiteral("ENG"))
                .contains(QStringLiteral("Gprofile=../outside\r\n")));
}

void TestProfiles::menuOptionIsWritten()
{
    RunningProgram running;
    QVERIFY(running.start());
    auto *biorhythms = control<QAction>(running, "MenuItem3");
    // Biorhythms are on by default, so the first trigger turns them off.
    QVERIFY(biorhythms->isChecked());
    biorhythms->trigger();
    QVERIFY(!biorhythms->isChecked());
    // The settings file is rewritten as soon as the action toggles, with no save button involved.
    QVERIFY(readTextFile(running.folder().filePath(QStringLiteral("GrubConfig.ini")), QStringLiteral("ENG"))
                .contains(QStringLiteral("Bioritms=0\r\n")));
}

void TestProfiles::garbledSettingsAreReported()
{
    RunningProgram running;
    // Only the birth date is unreadable, so the mass before it must still load.
    running.folder().writeFile(QStringLiteral("GrubConfig.ini"), "[GBody]\r\nGmass=77\r\nGdatebirth=##\r\n");
    QVERIFY(running.start());
    // Exactly one message is expected, however many keys fail.
    QCOMPARE(running.messages, QStringList {QStringLiteral("Loading ini file fail")});
    QCOMPARE(control<QDoubleSpinBox>(running, "SpinBox2")->value(), 77.0);
}

// The profile field's text becomes the profile only through the save
// button: a setting written meanwhile stays with the current profile.
void TestProfiles::typedNameDoesNotTakeOverAnotherProfile()
{
    RunningProgram running;
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Boris"));
    // The current profile is `Name`, the English default, and both profile folders are created
    // beforehand.
    QDir(running.folder().path()).mkpath(QStringLiteral("profile/Name"));
    const QString boris = running.folder().filePath(QStringLiteral("profile/Boris/GrubConfig.ini"));
    running.folder().writeFile(
        QStringLiteral("profile/Boris/GrubConfig.ini"), "[GBody]\r\nGmass=95\r\n[Gperson]\r\nGprofile=Boris\r\n");
    const QByteArray borisBefore = contents(boris);
    QVERIFY(running.start());

    control<QComboBox>(running, "ComboEditName")->setEditText(QStringLiteral("Boris"));
    // `MenuItem5` changes a setting (written as `Showhint=0`), which writes the settings while the
    // field still shows `Boris`.
    running.mainWindow().findChild<QAction *>(QStringLiteral("MenuItem5"))->trigger();

    QCOMPARE(contents(boris), borisBefore);
    QCOMPARE(running.program().context().CurrentProfile(), QStringLiteral("Name"));
    // The write goes both to the root file and to the current profile's own copy.
    for (const char *file : {"GrubConfig.ini", "profile/Name/GrubConfig.ini"}) {
        const QString text = readTextFile(running.folder().filePath(QLatin1String(file)), QStringLiteral("ENG"));
        QVERIFY2(text.contains(QStringLiteral("Gprofile=Name\r\n")), file);
        QVERIFY2(text.contains(QStringLiteral("Showhint=0\r\n")), file);
    }
}

void TestProfiles::emptyBodyValuesTakeTheDefaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray("[GBody]\r\nGmass=\r\nGpheight=\r\n");
    // Non-numeric text must be handled the same as an empty value.
    QTest::newRow("unreadable") << QByteArray("[GBody]\r\nGmass=heavy\r\nGpheight=tall\r\n");
}

void TestProfiles::emptyBodyValuesTakeTheDefaults()
{
    QFETCH(QByteArray, file);
    RunningProgram running;
    running.folder().writeFile(QStringLiteral("GrubConfig.ini"), file);
    QVERIFY(running.start());
    // Both the widgets and the program context fall back to the defaults mass 55 and height 160.
    QCOMPARE(control<QDoubleSpinBox>(running, "SpinBox2")->value(), 55.0);
    QCOMPARE(control<QSpinBox>(running, "SpinBox3")->value(), 160);
    QCOMPARE(running.program().context().body().mass, 55.0);
    QCOMPARE(running.program().context().body().height, 160.0);
}

QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
