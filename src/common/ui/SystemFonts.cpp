#include "common/ui/SystemFonts.h"

#include <QComboBox>
#include <QFontDatabase>

#include <algorithm>

namespace vantelo {

QStringList systemFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (families.isEmpty() || families.last().compare(family, Qt::CaseInsensitive) != 0)
            families << family;
    }
    std::sort(families.begin(), families.end()); // by character codes
    return families;
}

void ListSystemFonts(QComboBox &list)
{
    list.clear();
    list.addItems(systemFontFamilies());
    list.setCurrentIndex(list.findText(QStringLiteral("Calibri")));
}

} // namespace vantelo
