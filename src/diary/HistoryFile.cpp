#include "diary/HistoryFile.h"

#include "common/NumberText.h"
#include "common/RegionalFormats.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "diary/MenuFile.h"
#include "store/DateTimeText.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace vantelo {

namespace {

const QString kMarker = QStringLiteral("VanteloEatHistory");
const QString kLineEnd = QStringLiteral("\r\n");

// The short date format as the user's locale gives it (perhaps "yy").
QString localeShortDate()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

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

std::optional<QDate> parseDate(const QString &text, QDate today)
{
    const QLocale locale;
    const QDate full = locale.toDate(text, shortDateFormat());
    if (full.isValid())
        return full;
    const QString shortFormat = localeShortDate();
    if (!shortFormat.contains(QStringLiteral("yyyy"))) {
        const QDate twoDigits = locale.toDate(text, shortFormat);
        if (twoDigits.isValid())
            return nearestCentury(twoDigits, today);
    }
    return std::nullopt;
}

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
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const auto day = parseDate(datePart, today);
    if (!day)
        return std::nullopt;
    if (blank < 0)
        return WallClock {*day, QTime(0, 0)};
    const QString timePart = trimmed.mid(blank + 1);
    const QLocale locale;
    for (const QString &format :
        {timeWithSecondsFormat(), locale.timeFormat(QLocale::LongFormat), locale.timeFormat(QLocale::ShortFormat)}) {
        const QTime time = locale.toTime(timePart, format);
        if (time.isValid())
            return WallClock {*day, time};
    }
    return std::nullopt;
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
    std::vector<Record> records;
    for (qsizetype first = 2; first < lines.size(); first += 3) {
        const int lineNumber = int(first + 1);
        const auto moment = parseHistoryMoment(lines.value(first), today);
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

    // How many entries of each key the profile holds already, so that a file
    // read twice adds nothing and two identical meals in it stay two.
    auto existing = databases.personal().prepare(
        QStringLiteral("SELECT count(*) FROM Foodprofile WHERE Productname = :s AND profile = :profile AND "
                       "Datetimenow BETWEEN :from AND :to AND Mass = :m"));
    struct KeyCount {
        int stored = 0; // in the profile before the import
        int skipped = 0;
    };
    QHash<QString, KeyCount> keys;
    FoodDiary diary(databases, profile);
    store::Transaction transaction(databases.personal());
    for (const Record &record : records) {
        const QString second = store::dateTimeToText(record.moment.day, record.moment.time).left(19);
        const QString key = second + u'\n' + record.product + u'\n' + QString::number(record.grams, 'g', 17);
        auto found = keys.find(key);
        if (found == keys.end()) {
            // Counted once, before this import adds any entry of the key.
            existing.bind(u"s", record.product)
                .bind(u"profile", profile)
                .bind(u"from", second + QStringLiteral(".000"))
                .bind(u"to", second + QStringLiteral(".999"))
                .bind(u"m", record.grams);
            found = keys.insert(key, {existing.next() ? int(existing.integer(0)) : 0, 0});
            existing.reset();
        }
        if (found->skipped < found->stored) {
            ++found->skipped;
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
