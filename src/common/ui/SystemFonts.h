#pragma once

#include <QStringList>

class QComboBox;

namespace vantelo {

// The font families installed on the system, each once (a name equal to the
// one before it without regard to case is skipped), in the order of their
// character codes.
QStringList systemFontFamilies();

// Fills a font list with them and selects "Calibri", or nothing when it is
// not installed.
void ListSystemFonts(QComboBox &list);

} // namespace vantelo
