#include "store/DateTimeText.h"

#include <QTimeZone>

namespace vantelo::store {

namespace {

// Reads a fixed-width run of digits; -1 when any character is not a digit.
int digits(QStringView text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QString dateTimeToText(const QDateTime &value)
{
    // The wall-clock reading as given, never converted: a limit built in UTC
    // (see periodRange) writes the same digits as a local diary moment.
    return dateTimeToText(value.date(), value.time());
}

QString dateTimeToText(QDate d, QTime t)
{
    // Written digit by digit: this runs for every date-time bound.
    char16_t text[23];
    const auto put = [&text](int at, int number, int width) {
        for (int i = width - 1; i >= 0; --i, number /= 10)
            text[at + i] = char16_t(u'0' + number % 10);
    };
    put(0, d.year(), 4);
    text[4] = u'-';
    put(5, d.month(), 2);
    text[7] = u'-';
    put(8, d.day(), 2);
    text[10] = u' ';
    put(11, t.hour(), 2);
    text[13] = u':';
    put(14, t.minute(), 2);
    text[16] = u':';
    put(17, t.second(), 2);
    text[19] = u'.';
    put(20, t.msec(), 3);
    return QString(reinterpret_cast<const QChar *>(text), 23);
}

std::optional<QDate> dateFromText(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDateTime> dateTimeFromText(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 16 || text[4] != u'-' || text[7] != u'-' || (text[10] != u' ' && text[10] != u'T')
        || text[13] != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    int second = 0;
    int msec = 0;
    qsizetype end = 16;
    if (text.size() > 16) {
        if (text[16] != u':')
            return std::nullopt;
        second = digits(text, 17, 2);
        end = 19;
        if (text.size() > 19) {
            if (text[19] != u'.' || text.size() != 23)
                return std::nullopt;
            msec = digits(text, 20, 3);
            end = 23;
        }
    }
    if (end != text.size() || year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

DateTimeRange dayRange(QDate day)
{
    return periodRange(day, day);
}

DateTimeRange periodRange(QDate firstDay, QDate lastDay)
{
    // Built in UTC, which has no daylight-saving gaps, so a local midnight that
    // a clock change skips still gives the limit "00:00:00.000".
    return {QDateTime(firstDay, QTime(0, 0), QTimeZone::utc()),
        QDateTime(lastDay, QTime(23, 59, 59, 999), QTimeZone::utc())};
}

} // namespace vantelo::store
