#include "diary/MenuFile.h"

#include "base/texts/Texts.h"
#include "common/SafeName.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantelo {

namespace {
const QString kMarker = QStringLiteral("VanteloMenu");
const QString kExtension = QStringLiteral(".csv");
constexpr int kUnsafeNameText = 1548;
constexpr int kUnreadableFileText = 1549;
constexpr int kUndeletableFileText = 1550;
} // namespace

QStringList textLines(const QString &text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = unified.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString menuFileText(const std::vector<MenuItem> &items)
{
    QString text = kMarker + QStringLiteral("\r\n");
    for (const MenuItem &item : items)
        text += item.time + QStringLiteral("\r\n") + item.product + QStringLiteral("\r\n") + item.mass
            + QStringLiteral("\r\n");
    return text;
}

std::vector<MenuItem> parseMenuFile(const QString &text)
{
    const QStringList lines = textLines(text);
    std::vector<MenuItem> items;
    for (qsizetype line = 1; line < lines.size(); line += 3)
        items.push_back({lines.value(line), lines.value(line + 1), lines.value(line + 2)});
    return items;
}

QStringList MenuStore::names() const
{
    QStringList names;
    const QStringList files = QDir(m_folder.path(u"menu")).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (file.endsWith(kExtension))
            names << file.chopped(kExtension.size());
    }
    return names;
}

QString MenuStore::path(const QString &name, QString *error) const
{
    if (!isSafeFileName(name)) {
        *error = m_texts.TextByNumber(kUnsafeNameText).arg(name);
        return {};
    }
    return m_folder.path(QStringLiteral("menu/") + name + kExtension);
}

QString MenuStore::load(const QString &name, std::vector<MenuItem> &items) const
{
    QString error;
    const QString file = path(name, &error);
    if (file.isEmpty())
        return error;
    bool ok = false;
    const QString text = readTextFile(file, m_languageCode, &ok);
    if (!ok)
        return m_texts.TextByNumber(kUnreadableFileText).arg(QDir::toNativeSeparators(file));
    items = parseMenuFile(text);
    return {};
}

QString MenuStore::save(const QString &name, const std::vector<MenuItem> &items) const
{
    QString error;
    const QString file = path(name, &error);
    if (file.isEmpty())
        return error;
    return writeTextFile(file, menuFileText(items), m_languageCode).error;
}

QString MenuStore::remove(const QString &name) const
{
    QString error;
    const QString file = path(name, &error);
    if (file.isEmpty())
        return error;
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return m_texts.TextByNumber(kUndeletableFileText).arg(QDir::toNativeSeparators(file));
    return {};
}

} // namespace vantelo
