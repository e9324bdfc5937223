#include "common/RegionalFormats.h"

#include <QLocale>

namespace vantelo {

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString timeWithSecondsFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    format = format.trimmed();
    if (!format.contains(QStringLiteral("ss")))
        format = QStringLiteral("HH:mm:ss");
    return format;
}

} // namespace vantelo
