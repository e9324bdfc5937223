#include "common/ui/SystemFonts.h"

#include <QComboBox>
#include <QFontDatabase>

#include <algorithm>

namespace vantelo {

QStringList listedFontFamilies(const QStringList &families)
{
    QStringList listed;
    for (const QString &family : families) {
        if (listed.isEmpty() || listed.last().compare(family, Qt::CaseInsensitive) != 0)
            listed << family;
    }
    std::sort(listed.begin(), listed.end()); // by character codes
    return listed;
}

QStringList systemFontFamilies()
{
    return listedFontFamilies(QFontDatabase::families());
}

void ListSystemFonts(QComboBox &list)
{
    list.clear();
    list.addItems(systemFontFamilies());
    list.setCurrentIndex(list.findText(QStringLiteral("Calibri")));
}

} // namespace vantelo
