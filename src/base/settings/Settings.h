#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <array>

namespace vantelo {

// The settings of the active profile as "GrubConfig.ini" keeps them. The
// defaults are those of a fresh installation.
struct Settings {
    static constexpr int kParameterCount = 62;
    static const QStringList kStyles; // the seven style names
    static constexpr QStringView kDefaultStyle = u"CoralDark";

    // Gbody
    QString mass = QStringLiteral("55"); // kg, as the field shows it
    QString height = QStringLiteral("160"); // cm
    QString gender = QStringLiteral("М"); // "М" or "Ж"
    QDate birthDate {1980, 1, 1};
    bool pregnancy = false;
    bool breastFeeding = false; // key "Gfarnorth"
    bool farNorth = false; // key "Ggrudkorm"
    QString activityCoefficient = QStringLiteral("1,4");
    double XEvalue = 12.5;
    double XEneed = 20;
    // Gperson
    QString profile; // "Имя" or "Name" by language
    // Settings
    QString style = kDefaultStyle.toString();
    bool showHints = true;
    bool checkVersion = true;
    // View
    quint32 chartTitleColour = 0xFF0E192A;
    int chartPaletteIndex = 0;
    QString chartPaletteName = QStringLiteral("Android");
    bool biorhythms = true;
    bool breadUnits = true;
    // Manual
    bool manualNormsActive = false;
    std::array<double, kParameterCount> manualNorms = filled(1.0);
    // ProgramFont
    quint32 programFontColour = 0; // "clBlack"
    double programFontSize = 12;
    QString programFontFamily = QStringLiteral("calibri");
    bool useProgramFont = false;

    // Keys whose stored text could not be read (another regional format, a
    // hand edit): the text as stored and the text of the default they got.
    // Until the value changes from that default, the stored text is written
    // back, so a later fix of the regional settings finds it again.
    struct UnreadValue {
        QString stored;
        QString defaultText;
    };
    QHash<QString, UnreadValue> unread; // by "section/key" in lower case

    static Settings defaults(const QString &languageCode);

    // The coefficients of the activity groups, item 0 to 4 of their list.
    static const QStringList kActivityCoefficients;

private:
    static std::array<double, kParameterCount> filled(double value)
    {
        std::array<double, kParameterCount> values {};
        values.fill(value);
        return values;
    }
};

// Every key is read on its own: a value that is not of its type keeps its
// starting value and is remembered in `unread`; the others are read all the
// same.
struct SettingsReadResult {
    Settings settings;
    bool failed = false; // some value was unreadable: the user is told "Loading ini file fail"
};

// Reads the file's text over the given starting values (a missing key keeps
// its starting value).
SettingsReadResult ReadSettings(const QString &fileText, Settings start);
// Writes every key into the file's existing text, in the fixed write order;
// keys and sections already there keep their place and spelling. A key in
// `unread` whose value was changed since is taken out of it.
QString WriteSettings(const QString &fileText, Settings &settings);

} // namespace vantelo
