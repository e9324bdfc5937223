#include "common/NumberText.h"

#include <QLocale>

#include <cmath>

namespace vantelo {

namespace {

QLocale regional()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

double roundToSignificant(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    const int magnitude = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const double scale = std::pow(10.0, digits - magnitude);
    return std::round(value * scale) / scale;
}

} // namespace

QString fixedText(double value, int significantDigits)
{
    return fixedText(value, significantDigits, 1);
}

QString fixedText(double value, int significantDigits, int decimals)
{
    double rounded = roundToSignificant(value, significantDigits);
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    return regional().toString(rounded, 'f', decimals);
}

QString generalText(double value)
{
    return regional().toString(value, 'g', 15);
}

bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    const double parsed = regional().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = parsed;
    return ok;
}

} // namespace vantelo
