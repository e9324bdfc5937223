#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vantelo {

// A settings file of sections and keys, as the Windows profile-string
// functions keep it: "[Section]" lines, "Key=Value" lines, CR LF line ends.
// Section and key names are matched without regard to case; a section or key
// keeps the spelling under which it was first written, and a new one is
// added at the end of the file or of its section. Values are text; the
// typed helpers read and write them in the user's regional formats.
class IniFile {
public:
    static IniFile parse(const QString &text);
    QString toText() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    // Typed writing: "1"/"0"; general form with up to 15 significant digits
    // and the regional decimal separator; the regional short date.
    void setBool(const QString &section, const QString &key, bool value);
    void setReal(const QString &section, const QString &key, double value);
    void setDate(const QString &section, const QString &key, QDate value);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Section *findSection(const QString &name) const;

    std::vector<Section> m_sections;
};

// Typed reading of a value; nothing when the text is not of the type.
std::optional<bool> boolFromText(const QString &text); // any integer other than 0 is true
std::optional<double> realFromText(const QString &text); // "." or "," as the decimal separator
// The regional short date, else "dd.MM.yyyy", else "yyyy-MM-dd".
std::optional<QDate> dateFromText(const QString &text);
QString realToText(double value);
QString dateToText(QDate value);

} // namespace vantelo
