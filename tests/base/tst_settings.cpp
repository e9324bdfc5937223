/*
 * Checks the settings text format without any window: `ReadSettings` turns INI text plus a set of
 * defaults into a result holding the settings and a failure flag. `WriteSettings` merges settings
 * into existing INI text and returns the new text. Also covered are `encodeText`/`decodeText`,
 * which pick a code page or UTF-8 by language, `colourToText`/`colourFromText`, and
 * `realFromText`. The tests cover several cases: an empty or new file, keys written in another
 * letter case, unreadable values, and values written under a different regional format. Each case
 * is pinned down by reading, writing and reading back.
 */
#include "base/settings/Settings.h"
#include "common/ColourText.h"
#include "common/IniFile.h"
#include "common/TextFile.h"

#include <QtTest>

using namespace vantelo;

class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale decides decimal separators and date formats, so it is reset before each
    // test; the two regional tests below override it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void freshFolderGivesDefaults_data();
    void freshFolderGivesDefaults();
    void sectionsAndKeysIgnoreCase();
    void newFileFollowsWriteOrder();
    void styleOfEarlierVersions_data();
    void styleOfEarlierVersions();
    void crossedPairingOfTwoKeys();
    void roundTripThroughTheFile_data();
    void roundTripThroughTheFile();
    void codePages_data();
    void codePages();
    void colours_data();
    void colours();
    void unreadableValueKeepsTheOthers();
    void unreadableValueIsWrittenBackUntilChanged();
    void otherRegionalFormatIsRead_data();
    void otherRegionalFormatIsRead();
    void realsFollowRegionalSettings();
};

void TestSettings::freshFolderGivesDefaults_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("profile");
    QTest::newRow("RUS") << QStringLiteral("RUS") << QStringLiteral("Имя");
    QTest::newRow("ENG") << QStringLiteral("ENG") << QStringLiteral("Name");
}

void TestSettings::freshFolderGivesDefaults()
{
    QFETCH(QString, language);
    QFETCH(QString, profile);
    // An empty text is what a fresh folder gives; it must not count as a failed read.
    const auto [s, failed] = ReadSettings(QString(), Settings::defaults(language));
    QVERIFY(!failed);
    // Mass, height and activity coefficient are kept as text, so the default `1,4` keeps its comma
    // whatever the locale.
    QCOMPARE(s.mass, QStringLiteral("55"));
    QCOMPARE(s.height, QStringLiteral("160"));
    QCOMPARE(s.gender, QStringLiteral("М"));
    QCOMPARE(s.birthDate, QDate(1980, 1, 1));
    QCOMPARE(s.activityCoefficient, QStringLiteral("1,4"));
    QCOMPARE(s.profile, profile);
    QCOMPARE(s.style, QStringLiteral("CoralDark"));
    QVERIFY(s.showHints && s.checkVersion && s.biorhythms && s.breadUnits);
    QVERIFY(!s.pregnancy && !s.breastFeeding && !s.farNorth);
    QCOMPARE(s.XEvalue, 12.5);
    QCOMPARE(s.XEneed, 20.0);
    QCOMPARE(s.chartPaletteIndex, 0);
    QCOMPARE(s.chartPaletteName, QStringLiteral("Android"));
    QCOMPARE(colourToText(s.chartTitleColour), QStringLiteral("$FF0E192A"));
    QVERIFY(!s.manualNormsActive);
    // All manual norms default to 1.
    for (double norm : s.manualNorms)
        QCOMPARE(norm, 1.0);
    QCOMPARE(s.programFontFamily, QStringLiteral("calibri"));
    QCOMPARE(s.programFontSize, 12.0);
    QCOMPARE(colourToText(s.programFontColour), QStringLiteral("clBlack"));
    QVERIFY(!s.useProgramFont);
}

void TestSettings::sectionsAndKeysIgnoreCase()
{
    const QString file = QStringLiteral("[gBODY]\r\nGMASS=70\r\nggender=Ж\r\n[MANUAL]\r\nPARAM61=7\r\n");
    // The file's sections and keys are in mixed case, yet each maps onto its field; `PARAM61`
    // fills `manualNorms[61]`.
    Settings s = ReadSettings(file, Settings::defaults(QStringLiteral("ENG"))).settings;
    QCOMPARE(s.mass, QStringLiteral("70"));
    QCOMPARE(s.gender, QStringLiteral("Ж"));
    QCOMPARE(s.manualNorms[61], 7.0);

    // Writing keeps the sections and keys already there under their spelling.
    const QString written = WriteSettings(file, s);
    // Rewriting must keep the stored spelling and not add a second section spelled the program's
    // way.
    QVERIFY(written.startsWith(QStringLiteral("[gBODY]\r\nGMASS=70\r\nggender=Ж\r\n")));
    QCOMPARE(written.count(QStringLiteral("[gBODY]")), 1);
    QVERIFY(!written.contains(QStringLiteral("[GBody]"), Qt::CaseSensitive));
    QVERIFY(written.contains(QStringLiteral("PARAM61=7\r\n")));
}

void TestSettings::newFileFollowsWriteOrder()
{
    Settings defaults = Settings::defaults(QStringLiteral("ENG"));
    // Writing onto an empty text builds a whole file from the defaults.
    const QString written = WriteSettings(QString(), defaults);
    QStringList keys;
    QStringList sections;
    // `section(u'=', 0, 0)` keeps the text before the first `=`, that is the key.
    for (const QString &line : written.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(u'['))
            sections << line;
        else
            keys << line.section(u'=', 0, 0);
    }
    QCOMPARE(sections,
        (QStringList {QStringLiteral("[GBody]"), QStringLiteral("[Gperson]"), QStringLiteral("[Settings]"),
            QStringLiteral("[View]"), QStringLiteral("[Manual]"), QStringLiteral("[ProgramFont]")}));
    // Grouped by section, each section's keys in the order they are first written.
    QCOMPARE(keys.mid(0, 10).join(u' '),
        QStringLiteral("Gmass Gpheight Ggender Gdatebirth Gpregnancy Gfarnorth "
                       "Ggrudkorm GKFA XEvalue XEneed"));
    // Keys 10 to 13 span two sections: `Gprofile` is in `[Gperson]`, and the other three are in
    // `[Settings]`.
    QCOMPARE(keys.mid(10, 4).join(u' '), QStringLiteral("Gprofile Style Showhint Checkversion"));
    QCOMPARE(keys.mid(14, 5).join(u' '), QStringLiteral("Bioritms BredUnit GraphtitlecolorVer3 Graphindex GraphName"));
    // `[Manual]` opens with `Active`, followed by the numbered `paramN` keys starting at 0.
    QCOMPARE(keys.mid(19, 3).join(u' '), QStringLiteral("Active param0 param1"));
    QCOMPARE(keys.last(), QStringLiteral("programfont.usefont"));
    QVERIFY(written.endsWith(QStringLiteral("\r\n")));
}

void TestSettings::styleOfEarlierVersions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("style");
    QTest::newRow("IOS") << QStringLiteral("IOS") << QStringLiteral("CoralDark");
    QTest::newRow("MacBlue") << QStringLiteral("MacBlue") << QStringLiteral("CoralDark");
    QTest::newRow("Jet") << QStringLiteral("Jet") << QStringLiteral("Jet");
    // A known style name is matched in any letter case and returned in its canonical spelling;
    // `IOS` and `MacBlue` become `CoralDark`.
    QTest::newRow("other case") << QStringLiteral("emeraldcrystal") << QStringLiteral("EmeraldCrystal");
}

void TestSettings::styleOfEarlierVersions()
{
    QFETCH(QString, stored);
    QFETCH(QString, style);
    const Settings s
        = ReadSettings(QStringLiteral("[Settings]\r\nStyle=") + stored, Settings::defaults(QStringLiteral("ENG")))
              .settings;
    QCOMPARE(s.style, style);
}

void TestSettings::crossedPairingOfTwoKeys()
{
    Settings s = Settings::defaults(QStringLiteral("RUS"));
    s.breastFeeding = true;
    s.farNorth = false;
    const QString written = WriteSettings(QString(), s);
    // The two fields are swapped in the file: `breastFeeding` is written as `Gfarnorth` and
    // `farNorth` as `Ggrudkorm`.
    QVERIFY(written.contains(QStringLiteral("Gfarnorth=1\r\n")));
    QVERIFY(written.contains(QStringLiteral("Ggrudkorm=0\r\n")));
    // Reading uses the same swap, and `[Gbody]` matches `[GBody]` because section names ignore
    // case.
    const Settings back = ReadSettings(QStringLiteral("[Gbody]\r\nGfarnorth=0\r\nGgrudkorm=5\r\n"), s).settings;
    QVERIFY(!back.breastFeeding);
    QVERIFY(back.farNorth); // any integer other than 0 is true
}

void TestSettings::roundTripThroughTheFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("codePage"); // else written as UTF-8
    QTest::newRow("Russian name in Russian") << QStringLiteral("RUS") << QStringLiteral("Анна Петровна") << true;
    // The gender is written "М" or "Ж" in every language: Windows-1252 cannot
    // hold it, so an English settings file is UTF-8.
    QTest::newRow("accented name in English") << QStringLiteral("ENG") << QStringLiteral("Zoë Müller") << false;
    // The emoji fits no code page, so even a Russian file falls back to UTF-8.
    QTest::newRow("emoji in Russian") << QStringLiteral("RUS") << QStringLiteral("Анна 🍎") << false;
}

void TestSettings::roundTripThroughTheFile()
{
    QFETCH(QString, language);
    QFETCH(QString, profile);
    QFETCH(bool, codePage);
    Settings s = Settings::defaults(language);
    s.profile = profile;
    s.gender = QStringLiteral("Ж");
    const QString text = WriteSettings(QString(), s);
    const QByteArray bytes = encodeText(text, language);
    // A code page was used exactly when the encoded bytes differ from plain UTF-8.
    QCOMPARE(bytes != text.toUtf8(), codePage);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GrubConfig.ini"));
    QVERIFY(writeTextFile(path, text, language).ok);
    bool ok = false;
    // `ok` reports whether the file could be read at all, which is separate from the settings' own
    // failure flag.
    const Settings back = ReadSettings(readTextFile(path, language, &ok), Settings::defaults(language)).settings;
    QVERIFY(ok);
    QCOMPARE(back.profile, profile);
    QCOMPARE(back.gender, QStringLiteral("Ж"));
}

void TestSettings::codePages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Cyrillic in Windows-1251")
        << QStringLiteral("RUS") << QStringLiteral("Гречка\r\n") << QByteArray("\xc3\xf0\xe5\xf7\xea\xe0\r\n");
    QTest::newRow("accents in Windows-1252") << QStringLiteral("ENG") << QStringLiteral("Crème brûlée")
                                             << QByteArray("Cr\xe8me br\xfbl\xe9"
                                                           "e");
    QTest::newRow("Cyrillic in English: UTF-8")
        << QStringLiteral("ENG") << QStringLiteral("Борщ") << QStringLiteral("Борщ").toUtf8();
    // ASCII text is the same in every encoding used here.
    QTest::newRow("plain ASCII") << QStringLiteral("RUS") << QStringLiteral("Oats 100") << QByteArray("Oats 100");
}

void TestSettings::codePages()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeText(text, language), bytes);
    QCOMPARE(decodeText(bytes, language), text);
    // A file from an installation in the other language that wrote UTF-8.
    QCOMPARE(decodeText(text.toUtf8(), language == u"RUS" ? QStringLiteral("ENG") : QStringLiteral("RUS")), text);
}

void TestSettings::colours_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("clBlack is 0") << 0x00000000u << QStringLiteral("clBlack");
    QTest::newRow("opaque black") << 0xFF000000u << QStringLiteral("clScrollBar");
    QTest::newRow("red") << 0x000000FFu << QStringLiteral("clRed");
    QTest::newRow("title colour") << 0xFF0E192Au << QStringLiteral("$FF0E192A");
    QTest::newRow("small number") << 0x0000ABCDu << QStringLiteral("$0000ABCD");
}

void TestSettings::colours()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    // Each value must survive a round trip through its text form.
    QCOMPARE(colourToText(value), text);
    QCOMPARE(colourFromText(text), std::optional<quint32>(value));
    // Parsing ignores letter case and also accepts the plain decimal number.
    QCOMPARE(colourFromText(text.toLower()), std::optional<quint32>(value));
    QCOMPARE(colourFromText(QString::number(value)), std::optional<quint32>(value));
}

void TestSettings::unreadableValueKeepsTheOthers()
{
    const QString file = QStringLiteral("[GBody]\r\nGmass=80\r\nGpheight=190\r\nGgender=Ж\r\nGdatebirth=not a date\r\n"
                                        "Gpregnancy=1\r\nGKFA=2,5\r\nXEvalue=ten\r\n[Gperson]\r\nGprofile=Anna\r\n"
                                        "[Settings]\r\nStyle=Jet\r\n[Manual]\r\nActive=1\r\nparam61=3,5\r\n");
    // Two values are unreadable: the birth date and `XEvalue`. The read reports failure but
    // carries on.
    const auto [s, failed] = ReadSettings(file, Settings::defaults(QStringLiteral("ENG")));
    QVERIFY(failed);
    QCOMPARE(s.mass, QStringLiteral("80"));
    QCOMPARE(s.gender, QStringLiteral("Ж"));
    QCOMPARE(s.birthDate, QDate(1980, 1, 1)); // the unreadable keys keep their defaults
    QCOMPARE(s.XEvalue, 12.5);
    QVERIFY(s.pregnancy); // every key after them is read
    // `GKFA` is kept as the stored text `2,5`, while `param61=3,5` is parsed as the real 3.5.
    QCOMPARE(s.activityCoefficient, QStringLiteral("2,5"));
    QCOMPARE(s.profile, QStringLiteral("Anna"));
    QCOMPARE(s.style, QStringLiteral("Jet"));
    QVERIFY(s.manualNormsActive);
    QCOMPARE(s.manualNorms[61], 3.5);
    // One entry for each of the two unreadable keys.
    QCOMPARE(s.unread.size(), 2);
}

// Until its value changes, an unreadable key is written back as it was
// stored; once it changes, the new value is written.
void TestSettings::unreadableValueIsWrittenBackUntilChanged()
{
    const QString file = QStringLiteral("[GBody]\r\nGdatebirth=31/07/1990 x\r\nXEvalue=ten\r\n");
    Settings s = ReadSettings(file, Settings::defaults(QStringLiteral("ENG"))).settings;
    s.showHints = false;
    // Only `showHints` changed, so both unreadable raw values must come back unchanged.
    QString written = WriteSettings(file, s);
    QVERIFY2(written.contains(QStringLiteral("Gdatebirth=31/07/1990 x\r\n")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("XEvalue=ten\r\n")));
    QVERIFY(written.contains(QStringLiteral("Showhint=0\r\n")));

    s.XEvalue = 10;
    // Writing onto the previous output: `XEvalue` now has a real value and is replaced.
    written = WriteSettings(written, s);
    QVERIFY(written.contains(QStringLiteral("XEvalue=10\r\n")));
    QVERIFY(written.contains(QStringLiteral("Gdatebirth=31/07/1990 x\r\n")));
    // After that write, `unread` keeps only the birth date, so `WriteSettings` drops an entry once
    // its key is written from the field.
    QCOMPARE(s.unread.size(), 1);
}

// A file written under one regional format and read under the other keeps
// every value: reals take "." or ",", dates their usual forms.
void TestSettings::otherRegionalFormatIsRead_data()
{
    QTest::addColumn<QLocale>("readerLocale");
    QTest::addColumn<QString>("file");
    const QString russian
        = QStringLiteral("[GBody]\r\nGmass=70,5\r\nGdatebirth=31.07.1990\r\nXEvalue=12,5\r\nXEneed=17,5\r\n"
                         "[Gperson]\r\nGprofile=Anna\r\n[Manual]\r\nparam3=0,3\r\nparam61=2,25\r\n");
    const QString english
        = QStringLiteral("[GBody]\r\nGmass=70.5\r\nGdatebirth=1990-07-31\r\nXEvalue=12.5\r\nXEneed=17.5\r\n"
                         "[Gperson]\r\nGprofile=Anna\r\n[Manual]\r\nparam3=0.3\r\nparam61=2.25\r\n");
    QTest::newRow("Russian file, English reader") << QLocale(QLocale::English, QLocale::UnitedStates) << russian;
    QTest::newRow("English file, Russian reader") << QLocale(QLocale::Russian, QLocale::Russia) << english;
}

void TestSettings::otherRegionalFormatIsRead()
{
    QFETCH(QLocale, readerLocale);
    QFETCH(QString, file);
    // Reading happens under the other region's locale, so neither the separator nor the date form
    // matches the locale.
    QLocale::setDefault(readerLocale);
    const auto [s, failed] = ReadSettings(file, Settings::defaults(QStringLiteral("ENG")));
    QVERIFY(!failed);
    QCOMPARE(s.birthDate, QDate(1990, 7, 31));
    QCOMPARE(s.XEvalue, 12.5);
    QCOMPARE(s.XEneed, 17.5);
    QCOMPARE(s.profile, QStringLiteral("Anna"));
    QCOMPARE(s.manualNorms[3], 0.3);
    QCOMPARE(s.manualNorms[61], 2.25);
    // The mass stays as stored text; `realFromText` accepts either separator, so `70,5` and `70.5`
    // both give 70.5.
    QCOMPARE(realFromText(s.mass), std::optional<double>(70.5));
}

void TestSettings::realsFollowRegionalSettings()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Settings s = Settings::defaults(QStringLiteral("RUS"));
    s.XEvalue = 12.5;
    // The sum is 0.30000000000000004 in binary floating point; written to 15 significant digits it
    // becomes `0,3`.
    s.manualNorms[3] = 0.1 + 0.2;
    s.birthDate = QDate(1990, 7, 31);
    const QString written = WriteSettings(QString(), s);
    // Under the Russian locale reals are written with a comma and dates as `dd.MM.yyyy`.
    QVERIFY2(written.contains(QStringLiteral("XEvalue=12,5\r\n")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("param3=0,3\r\n"))); // 15 significant digits
    QVERIFY(written.contains(QStringLiteral("Gdatebirth=31.07.1990\r\n")));
    const Settings back = ReadSettings(written, Settings::defaults(QStringLiteral("RUS"))).settings;
    QCOMPARE(back.XEvalue, 12.5);
    QCOMPARE(back.birthDate, QDate(1990, 7, 31));
}

// These tests build no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
