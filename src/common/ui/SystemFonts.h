#pragma once

#include <QStringList>

class QComboBox;

namespace vantelo {

// The families as the font lists show them: a name equal to the one before it
// without regard to case is skipped, the rest sorted by character codes.
QStringList listedFontFamilies(const QStringList &families);

// The font families installed on the system, listed so.
QStringList systemFontFamilies();

// Fills a font list with them and selects "Calibri", or nothing when it is
// not installed.
void ListSystemFonts(QComboBox &list);

} // namespace vantelo
