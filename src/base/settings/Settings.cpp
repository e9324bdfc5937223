#include "base/settings/Settings.h"

#include "common/ColourText.h"
#include "common/IniFile.h"

#include <functional>

namespace vantelo {

const QStringList Settings::kStyles = {QStringLiteral("CoralCrystal"), QStringLiteral("CoralDark"),
    QStringLiteral("Diamond"), QStringLiteral("EmeraldCrystal"), QStringLiteral("EmeraldDark"), QStringLiteral("Jet"),
    QStringLiteral("Sterling")};

const QStringList Settings::kActivityCoefficients = {
    QStringLiteral("1,4"), QStringLiteral("1,6"), QStringLiteral("1,9"), QStringLiteral("2,2"), QStringLiteral("2,5")};

Settings Settings::defaults(const QString &languageCode)
{
    Settings settings;
    settings.profile = languageCode == u"ENG" ? QStringLiteral("Name") : QStringLiteral("Имя");
    return settings;
}

namespace {

// One key of the file: where it lives and how its value is read into and
// written from the settings. The table's order is the write order.
struct Key {
    QString section;
    QString name;
    // Reads the text into the settings; false when the text is not of the type.
    std::function<bool(const QString &, Settings &)> read;
    std::function<void(IniFile &, const QString &, const QString &, const Settings &)> write;
};

template<typename T> bool assign(std::optional<T> value, T &target)
{
    if (value)
        target = *value;
    return value.has_value();
}

Key text(const char *section, const char *name, QString Settings::*member)
{
    return {QString::fromLatin1(section), QString::fromLatin1(name),
        [member](const QString &value, Settings &s) {
            s.*member = value;
            return true;
        },
        [member](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
            file.setValue(sec, key, s.*member);
        }};
}

Key boolean(const char *section, const char *name, bool Settings::*member)
{
    return {QString::fromLatin1(section), QString::fromLatin1(name),
        [member](const QString &value, Settings &s) { return assign(boolFromText(value), s.*member); },
        [member](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
            file.setBool(sec, key, s.*member);
        }};
}

Key real(const char *section, const char *name, double Settings::*member)
{
    return {QString::fromLatin1(section), QString::fromLatin1(name),
        [member](const QString &value, Settings &s) { return assign(realFromText(value), s.*member); },
        [member](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
            file.setReal(sec, key, s.*member);
        }};
}

Key colour(const char *section, const char *name, quint32 Settings::*member)
{
    return {QString::fromLatin1(section), QString::fromLatin1(name),
        [member](const QString &value, Settings &s) { return assign(colourFromText(value), s.*member); },
        [member](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
            file.setValue(sec, key, colourToText(s.*member));
        }};
}

Key manualNorm(int parameter)
{
    return {QStringLiteral("Manual"), QStringLiteral("param%1").arg(parameter),
        [parameter](const QString &value, Settings &s) {
            return assign(realFromText(value), s.manualNorms[size_t(parameter)]);
        },
        [parameter](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
            file.setReal(sec, key, s.manualNorms[size_t(parameter)]);
        }};
}

const std::vector<Key> &keys()
{
    static const std::vector<Key> table = [] {
        std::vector<Key> list = {
            text("GBody", "Gmass", &Settings::mass),
            text("GBody", "Gpheight", &Settings::height),
            text("Gbody", "Ggender", &Settings::gender),
            {QStringLiteral("Gbody"), QStringLiteral("Gdatebirth"),
                [](const QString &value, Settings &s) { return assign(dateFromText(value), s.birthDate); },
                [](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
                    file.setDate(sec, key, s.birthDate);
                }},
            boolean("Gbody", "Gpregnancy", &Settings::pregnancy),
            boolean("Gbody", "Gfarnorth", &Settings::breastFeeding),
            boolean("Gbody", "Ggrudkorm", &Settings::farNorth),
            text("Gbody", "GKFA", &Settings::activityCoefficient),
            text("Gperson", "Gprofile", &Settings::profile),
            {QStringLiteral("Settings"), QStringLiteral("Style"),
                [](const QString &value, Settings &s) {
                    // Styles of earlier versions ("MacBlue", "IOS") are no longer there.
                    s.style = Settings::kDefaultStyle.toString();
                    for (const QString &style : Settings::kStyles) {
                        if (style.compare(value, Qt::CaseInsensitive) == 0)
                            s.style = style;
                    }
                    return true;
                },
                [](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
                    file.setValue(sec, key, s.style);
                }},
            boolean("Settings", "Showhint", &Settings::showHints),
            boolean("Settings", "Checkversion", &Settings::checkVersion),
            boolean("View", "Bioritms", &Settings::biorhythms),
            boolean("View", "BredUnit", &Settings::breadUnits),
            colour("View", "GraphtitlecolorVer3", &Settings::chartTitleColour),
            {QStringLiteral("View"), QStringLiteral("Graphindex"),
                [](const QString &value, Settings &s) {
                    bool ok = false;
                    const int index = value.trimmed().toInt(&ok);
                    if (ok)
                        s.chartPaletteIndex = index;
                    return ok;
                },
                [](IniFile &file, const QString &sec, const QString &key, const Settings &s) {
                    file.setValue(sec, key, QString::number(s.chartPaletteIndex));
                }},
            text("View", "GraphName", &Settings::chartPaletteName),
            boolean("Manual", "Active", &Settings::manualNormsActive),
            real("Gbody", "XEvalue", &Settings::XEvalue),
            real("Gbody", "XEneed", &Settings::XEneed),
        };
        for (int parameter = 0; parameter < Settings::kParameterCount; ++parameter)
            list.push_back(manualNorm(parameter));
        list.push_back(colour("ProgramFont", "programfont.programfontcolor", &Settings::programFontColour));
        list.push_back(real("ProgramFont", "programfont.programfont.Size", &Settings::programFontSize));
        list.push_back(text("ProgramFont", "programfont.programfont.family", &Settings::programFontFamily));
        list.push_back(boolean("ProgramFont", "programfont.usefont", &Settings::useProgramFont));
        return list;
    }();
    return table;
}

} // namespace

namespace {

QString keyId(const Key &key)
{
    return (key.section + u'/' + key.name).toLower();
}

// The text the key's current value is written as.
QString writtenText(const Key &key, const Settings &settings)
{
    IniFile scratch;
    key.write(scratch, key.section, key.name, settings);
    return scratch.value(key.section, key.name).value_or(QString());
}

} // namespace

SettingsReadResult ReadSettings(const QString &fileText, Settings start)
{
    const IniFile file = IniFile::parse(fileText);
    SettingsReadResult result {std::move(start), false};
    result.settings.unread.clear();
    for (const Key &key : keys()) {
        const auto value = file.value(key.section, key.name);
        if (value && !key.read(*value, result.settings)) {
            result.failed = true;
            result.settings.unread.insert(keyId(key), {*value, writtenText(key, result.settings)});
        }
    }
    return result;
}

QString WriteSettings(const QString &fileText, Settings &settings)
{
    IniFile file = IniFile::parse(fileText);
    for (const Key &key : keys()) {
        const auto unread = settings.unread.constFind(keyId(key));
        if (unread != settings.unread.cend()) {
            if (writtenText(key, settings) == unread->defaultText) {
                file.setValue(key.section, key.name, unread->stored);
                continue;
            }
            settings.unread.erase(unread);
        }
        key.write(file, key.section, key.name, settings);
    }
    return file.toText();
}

} // namespace vantelo
