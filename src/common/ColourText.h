#pragma once

#include <QString>

#include <optional>

namespace vantelo {

// A colour is a 32-bit ARGB number. As text it is the first name of the
// colour table whose number equals it ("clBlack" for 0), otherwise "$" and
// eight upper-case hexadecimal digits. Reading accepts a name, a
// "$"-hexadecimal number or a decimal number.
QString colourToText(quint32 argb);
std::optional<quint32> colourFromText(const QString &text);

} // namespace vantelo
