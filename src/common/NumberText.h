#pragma once

#include <QString>

namespace vantelo {

// Numbers as the program writes them, with the user's regional decimal
// separator and no digit grouping.

// Rounded to at most `significantDigits` significant digits, then written
// with one decimal: fixedText(2446.85, 4) is "2447.0", fixedText(73.41, 3)
// is "73.4".
QString fixedText(double value, int significantDigits);
// Fixed with a given number of decimals after rounding to `significantDigits`.
QString fixedText(double value, int significantDigits, int decimals);
// The shortest form with up to 15 significant digits: 1234.5, 0.1, 100.
QString generalText(double value);
// Reads a number written in either form; nothing when the text is not one.
bool parseNumber(const QString &text, double *value);

} // namespace vantelo
