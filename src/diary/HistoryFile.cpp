#include "diary/HistoryFile.h"

#include "common/NumberText.h"
#include "common/RegionalFormats.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "diary/MenuFile.h"
#include "store/DateTimeText.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vantelo {

namespace {

const QString kMarker = QStringLiteral("VanteloEatHistory");
const QString kLineEnd = QStringLiteral("\r\n");

// A date read with a two-digit year lands in the century nearest today.
QDate nearestCentury(QDate date, QDate today)
{
    const int year = date.year() % 100;
    QDate best;
    for (int century : {today.year() / 100 - 1, today.year() / 100, today.year() / 100 + 1}) {
        const QDate candidate(century * 100 + year, date.month(), date.day());
        if (candidate.isValid()
            && (!best.isValid() || std::abs(candidate.daysTo(today)) < std::abs(best.daysTo(today))))
            best = candidate;
    }
    return best;
}

// Reads moments in the user's formats, which are looked up once.
class MomentReader {
public:
    explicit MomentReader(QDate today)
        : m_today(today),
          m_fullYear(shortDateFormat()),
          m_localeDate(m_locale.dateFormat(QLocale::ShortFormat)),
          m_times {timeWithSecondsFormat(), m_locale.timeFormat(QLocale::LongFormat),
              m_locale.timeFormat(QLocale::ShortFormat)}
    {
    }

    std::optional<WallClock> read(const QString &text) const
    {
        const QString trimmed = text.trimmed();
        if (const auto day = date(trimmed))
            return WallClock {*day, QTime(0, 0)}; // midnight is written as the date alone
        // Dates may hold blanks themselves ("12 Dec 2026"): try each blank as
        // the one between the date and the time.
        for (qsizetype blank = trimmed.indexOf(u' '); blank > 0; blank = trimmed.indexOf(u' ', blank + 1)) {
            const auto day = date(trimmed.left(blank));
            if (!day)
                continue;
            if (const QTime time = timeOfDay(trimmed.mid(blank + 1)); time.isValid())
                return WallClock {*day, time};
        }
        return std::nullopt;
    }

private:
    QTime timeOfDay(const QString &text) const
    {
        const auto known = m_timesRead.constFind(text);
        if (known != m_timesRead.cend())
            return *known;
        QTime read;
        for (const QString &format : m_times) {
            read = m_locale.toTime(text, format);
            if (read.isValid())
                break;
        }
        m_timesRead.insert(text, read);
        return read;
    }

    // A file repeats each day's date for every meal: each text is read once.
    std::optional<QDate> date(const QString &text) const
    {
        const auto known = m_dates.constFind(text);
        if (known != m_dates.cend())
            return *known;
        const std::optional<QDate> read = readDate(text);
        m_dates.insert(text, read);
        return read;
    }

    std::optional<QDate> readDate(const QString &text) const
    {
        const QDate full = m_locale.toDate(text, m_fullYear);
        if (full.isValid())
            return full;
        if (!m_localeDate.contains(QStringLiteral("yyyy"))) {
            const QDate twoDigits = m_locale.toDate(text, m_localeDate);
            if (twoDigits.isValid())
                return nearestCentury(twoDigits, m_today);
        }
        return std::nullopt;
    }

    QLocale m_locale;
    mutable QHash<QString, std::optional<QDate>> m_dates;
    mutable QHash<QString, QTime> m_timesRead;
    QDate m_today;
    QString m_fullYear;
    QString m_localeDate;
    QString m_times[3];
};

struct Record {
    int line = 0;
    WallClock moment;
    QString product;
    double grams = 0;
};

} // namespace

QString historyMomentText(QDate day, QTime time)
{
    const QLocale locale;
    QString text = locale.toString(day, shortDateFormat());
    if (time != QTime(0, 0))
        text += u' ' + locale.toString(time, timeWithSecondsFormat());
    return text;
}

std::optional<WallClock> parseHistoryMoment(const QString &text, QDate today)
{
    return MomentReader(today).read(text);
}

QString historyFileName(const QString &profile, QDate first, QDate last)
{
    const QLocale locale;
    QString name = profile + locale.toString(first, shortDateFormat()) + u'-' + locale.toString(last, shortDateFormat())
        + QStringLiteral(".csv");
    for (QChar &c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'.';
    }
    return name;
}

QString exportHistory(store::Databases &databases, const QString &profile, QDate first, QDate last, const QString &path,
    const QString &languageCode)
{
    const store::DateTimeRange range = store::periodRange(first, last);
    auto rows = databases.personal().prepare(
        QStringLiteral("Select * From Foodprofile where (datetimenow BETWEEN :daymestart AND :daymeend) AND (Profile = "
                       ":profile) order by datetimenow"));
    rows.bindDateTime(u"daymestart", range.first).bindDateTime(u"daymeend", range.last).bind(u"profile", profile);
    QString text = kMarker + kLineEnd + profile + kLineEnd;
    while (rows.next()) {
        const QString stored = rows.text(u"Datetimenow");
        const auto day = store::dateFromText(stored);
        const QTime time = QTime::fromString(stored.mid(11, 8), QStringLiteral("HH:mm:ss"));
        if (!day || !time.isValid())
            continue;
        text += historyMomentText(*day, time) + kLineEnd + rows.text(u"Productname") + kLineEnd
            + generalText(rows.real(u"Mass")) + kLineEnd;
    }
    return writeTextFile(path, text, languageCode).error;
}

HistoryImport importHistory(store::Databases &databases, const QString &profile, const QString &text, QDate today)
{
    HistoryImport result;
    const QStringList lines = textLines(text);
    const MomentReader moments(today);
    std::vector<Record> records;
    for (qsizetype first = 2; first < lines.size(); first += 3) {
        const int lineNumber = int(first + 1);
        const auto moment = moments.read(lines.value(first));
        const QString product = lines.value(first + 1);
        double grams = 0;
        const bool complete = first + 2 < lines.size();
        if (!complete || !moment || product.trimmed().isEmpty()
            || !parseNumber(lines.value(first + 2).trimmed(), &grams) || !std::isfinite(grams) || grams < 0) {
            result.badLines << lineNumber;
            continue;
        }
        records.push_back({lineNumber, *moment, product, grams});
    }
    if (!result.badLines.isEmpty())
        return result;

    // How many entries of each key (moment to the second, product, mass) the
    // profile holds on the file's days, read in one pass, so that a file read
    // twice adds nothing and two identical meals in it stay two.
    const auto keyOf = [](const QString &second, const QString &product, double grams) {
        return second + u'\n' + product + u'\n' + QString::number(grams, 'g', 17);
    };
    QHash<QString, int> stored;
    if (!records.empty()) {
        QDate first = records.front().moment.day;
        QDate last = first;
        for (const Record &record : records) {
            first = std::min(first, record.moment.day);
            last = std::max(last, record.moment.day);
        }
        const store::DateTimeRange range = store::periodRange(first, last);
        auto existing = databases.personal().prepare(
            QStringLiteral("SELECT substr(Datetimenow, 1, 19), Productname, Mass FROM Foodprofile WHERE profile = "
                           ":profile AND Datetimenow BETWEEN :from AND :to"));
        existing.bind(u"profile", profile).bindDateTime(u"from", range.first).bindDateTime(u"to", range.last);
        while (existing.next())
            ++stored[keyOf(existing.text(0), existing.text(1), existing.real(2))];
    }

    FoodDiary diary(databases, profile);
    store::Transaction transaction(databases.personal());
    for (const Record &record : records) {
        const QString second = store::dateTimeToText(record.moment.day, record.moment.time).left(19);
        const auto already = stored.find(keyOf(second, record.product, record.grams));
        if (already != stored.end() && *already > 0) {
            --*already;
            ++result.skipped;
            continue;
        }
        diary.insertEntry(record.moment.day, record.moment.time, record.product, record.grams);
        ++result.inserted;
    }
    transaction.commit();
    return result;
}

} // namespace vantelo
