#include "store/NameLists.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace vantelo::store {

QStringList nonEmptyColumn(Statement &query)
{
    QStringList values;
    while (query.next()) {
        const QString value = query.text(0);
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

void appendMissing(QStringList &list, const QStringList &more)
{
    for (const QString &value : more) {
        if (!list.contains(value))
            list << value;
    }
}

QString containsPattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

void sortNames(QStringList &names)
{
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(
        names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace vantelo::store
