#include "UsdaSource.h"

#include <QFile>

#include <stdexcept>

namespace dbbuild {

namespace {

[[noreturn]] void fail(const QString &file, int line, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what).toStdString());
}

// The records of a file, each as its list of fields with the text quotes
// removed.
std::vector<QStringList> readRecords(const QString &path, int expectedFields)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    std::vector<QStringList> records;
    int lineNumber = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        ++lineNumber;
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.isEmpty())
            continue;
        QStringList fields = QString::fromLatin1(line).split(u'^');
        if (fields.size() != expectedFields)
            fail(path, lineNumber, QStringLiteral("%1 fields, %2 expected").arg(fields.size()).arg(expectedFields));
        for (QString &field : fields) {
            if (field.size() >= 2 && field.startsWith(u'~') && field.endsWith(u'~'))
                field = field.mid(1, field.size() - 2);
        }
        records.push_back(std::move(fields));
    }
    return records;
}

double number(const QString &field, const QString &path, int record)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok)
        fail(path, record, QStringLiteral("\"%1\" is not a number").arg(field));
    return value;
}

} // namespace

const UsdaFood &UsdaSource::food(const QString &number) const
{
    const auto found = foodIndex.constFind(number);
    if (found == foodIndex.constEnd())
        throw std::runtime_error(QStringLiteral("no USDA food %1").arg(number).toStdString());
    return foods[*found];
}

UsdaSource readUsdaSource(const QString &folder)
{
    UsdaSource source;
    const QString descriptions = folder + QStringLiteral("/FOOD_DES.txt");
    int record = 0;
    for (const QStringList &fields : readRecords(descriptions, 14)) {
        ++record;
        UsdaFood food;
        food.number = fields[0];
        food.group = fields[1];
        food.longDescription = fields[2];
        if (source.foodIndex.contains(food.number))
            fail(descriptions, record, QStringLiteral("food %1 listed twice").arg(food.number));
        source.foodIndex.insert(food.number, source.foods.size());
        source.foods.push_back(std::move(food));
    }

    const QString abbrev = folder + QStringLiteral("/ABBREV.txt");
    record = 0;
    for (const QStringList &fields : readRecords(abbrev, kAbbrevFields)) {
        ++record;
        const auto found = source.foodIndex.constFind(fields[0]);
        if (found == source.foodIndex.constEnd())
            fail(abbrev, record, QStringLiteral("food %1 has no description").arg(fields[0]));
        UsdaFood &food = source.foods[*found];
        // Fields 2 and 48, 50 are texts; the rest are numbers or empty.
        for (int field = 3; field <= kAbbrevFields; ++field) {
            if (field == 48 || field == 50 || fields[field - 1].isEmpty())
                continue;
            food.abbrev[size_t(field)] = number(fields[field - 1], abbrev, record);
        }
    }

    const QString weights = folder + QStringLiteral("/WEIGHT.txt");
    record = 0;
    for (const QStringList &fields : readRecords(weights, 7)) {
        ++record;
        source.weights[fields[0]].push_back(
            {number(fields[2], weights, record), fields[3], number(fields[4], weights, record)});
    }
    return source;
}

} // namespace dbbuild
