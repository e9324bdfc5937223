#include "store/DateTimeText.h"

#include <QtTest>

using namespace vantelo::store;

class TestDateTimeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void rejects_data();
    void rejects();
    void rangeLimits();
};

void TestDateTimeText::roundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("milliseconds") << QDateTime(QDate(2026, 3, 5), QTime(8, 30, 0, 250))
                                  << QStringLiteral("2026-03-05 08:30:00.250");
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0))
                              << QStringLiteral("2026-12-31 00:00:00.000");
    QTest::newRow("last millisecond") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                      << QStringLiteral("2024-02-29 23:59:59.999");
    QTest::newRow("early year") << QDateTime(QDate(987, 1, 2), QTime(3, 4, 5, 6))
                                << QStringLiteral("0987-01-02 03:04:05.006");
}

void TestDateTimeText::roundTrip()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, text);
    QCOMPARE(dateTimeToText(value), text);
    QCOMPARE(dateTimeFromText(text), std::optional<QDateTime>(value));
}

void TestDateTimeText::rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("date only") << QStringLiteral("2026-03-05");
    QTest::newRow("no such day") << QStringLiteral("2026-02-30 10:00:00.000");
    QTest::newRow("hour 24") << QStringLiteral("2026-02-03 24:00:00.000");
    QTest::newRow("two-digit milliseconds") << QStringLiteral("2026-02-03 10:00:00.25");
    QTest::newRow("letters") << QStringLiteral("2026-0x-03 10:00:00.000");
    QTest::newRow("trailing text") << QStringLiteral("2026-02-03 10:00:00.000 UTC");
}

void TestDateTimeText::rejects()
{
    QFETCH(QString, text);
    QVERIFY(!dateTimeFromText(text).has_value());
}

void TestDateTimeText::rangeLimits()
{
    const DateTimeRange day = dayRange(QDate(2026, 3, 29));
    QCOMPARE(dateTimeToText(day.first), QStringLiteral("2026-03-29 00:00:00.000"));
    QCOMPARE(dateTimeToText(day.last), QStringLiteral("2026-03-29 23:59:59.999"));
    const DateTimeRange period = periodRange(QDate(2026, 1, 1), QDate(2026, 1, 7));
    QCOMPARE(dateTimeToText(period.first), QStringLiteral("2026-01-01 00:00:00.000"));
    QCOMPARE(dateTimeToText(period.last), QStringLiteral("2026-01-07 23:59:59.999"));
}

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_datetimetext.moc"
