#include "common/NumberText.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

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
    // The program's own number texts (digits, a sign, the decimal separator)
    // are read directly; anything else goes through the locale.
    const QChar separator = QLocale().decimalPoint().front();
    char plain[32];
    qsizetype length = 0;
    bool simple = !text.isEmpty() && text.size() < qsizetype(sizeof plain);
    for (qsizetype i = 0; simple && i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            plain[length++] = char(c.unicode());
        else if (c == separator)
            plain[length++] = '.';
        else if (c == u'-' && i == 0)
            plain[length++] = '-';
        else
            simple = false;
    }
    if (simple) {
        plain[length] = '\0';
        char *end = nullptr;
        const double parsed = std::strtod(plain, &end);
        if (end == plain + length) {
            if (value)
                *value = parsed;
            return true;
        }
    }
    bool ok = false;
    const double parsed = regional().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = parsed;
    return ok;
}

} // namespace vantelo
