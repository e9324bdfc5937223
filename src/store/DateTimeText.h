#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vantelo::store {

// Date-times are kept in the databases as local-time text
// "yyyy-mm-dd hh:mm:ss.zzz". The form sorts like the moment it names, so
// equality and BETWEEN work on the text itself.
QString dateTimeToText(const QDateTime &value);
// The same from a date and a wall-clock time, which need not exist in the
// local zone (02:30 on the day the clocks go forward keeps its digits).
QString dateTimeToText(QDate date, QTime time);
// Parses the stored form; also accepts it without milliseconds or seconds and
// with a "T" between date and time. Empty when the text is not a date-time.
std::optional<QDateTime> dateTimeFromText(QStringView text);
// The calendar date of a stored date-time, read from its first ten
// characters without building a local date-time (much cheaper per row).
std::optional<QDate> dateFromText(QStringView text);

// The limits bound for a day or a period of days: from the first day's
// midnight to the last millisecond of the last day, both included.
struct DateTimeRange {
    QDateTime first;
    QDateTime last;
};
DateTimeRange dayRange(QDate day);
DateTimeRange periodRange(QDate firstDay, QDate lastDay);

} // namespace vantelo::store
