#include "common/IniFile.h"

#include "common/NumberText.h"
#include "common/RegionalFormats.h"

#include <QLocale>

namespace vantelo {

namespace {

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::parse(const QString &text)
{
    IniFile file;
    Section *current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            current = const_cast<Section *>(file.findSection(name));
            if (!current) {
                file.m_sections.push_back({name, {}});
                current = &file.m_sections.back();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals <= 0)
            continue; // not a key line: the profile functions skip it too
        const QString key = line.left(equals).trimmed().toString();
        const QString value = line.mid(equals + 1).trimmed().toString();
        const auto existing = std::find_if(
            current->entries.begin(), current->entries.end(), [&](const Entry &entry) { return same(entry.key, key); });
        if (existing == current->entries.end())
            current->entries.push_back({key, value});
    }
    return file;
}

QString IniFile::toText() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const Entry &entry : section.entries)
            text += entry.key + u'=' + entry.value + QStringLiteral("\r\n");
    }
    return text;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (same(section.name, name))
            return &section;
    }
    return nullptr;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    if (const Section *found = findSection(section)) {
        for (const Entry &entry : found->entries) {
            if (same(entry.key, key))
                return entry.value;
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    auto *found = const_cast<Section *>(findSection(section));
    if (!found) {
        m_sections.push_back({section, {}});
        found = &m_sections.back();
    }
    for (Entry &entry : found->entries) {
        if (same(entry.key, key)) {
            entry.value = value;
            return;
        }
    }
    found->entries.push_back({key, value});
}

void IniFile::setBool(const QString &section, const QString &key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::setReal(const QString &section, const QString &key, double value)
{
    setValue(section, key, realToText(value));
}

void IniFile::setDate(const QString &section, const QString &key, QDate value)
{
    setValue(section, key, dateToText(value));
}

std::optional<bool> boolFromText(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

std::optional<double> realFromText(const QString &text)
{
    // A file written under other regional settings has the other decimal
    // separator; reals are written without digit grouping, so a lone "," or
    // "." is the decimal separator either way.
    QString plain = text.trimmed();
    if (plain.count(u',') + plain.count(u'.') <= 1)
        plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (ok)
        return value;
    double regional = 0;
    return parseNumber(text, &regional) ? std::optional<double>(regional) : std::nullopt;
}

std::optional<QDate> dateFromText(const QString &text)
{
    // The regional short date first, then the two forms other regional
    // settings most often leave behind.
    const QString trimmed = text.trimmed();
    for (const QString &format : {shortDateFormat(), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QLocale().toDate(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString realToText(double value)
{
    return generalText(value);
}

QString dateToText(QDate value)
{
    return QLocale().toString(value, shortDateFormat());
}

} // namespace vantelo
