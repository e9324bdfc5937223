/*
 * Tests the history CSV round trip. exportHistory writes a heading of a tag line and the profile
 * name, then three lines per entry: moment, product name and grams. importHistory reads such text
 * into a chosen profile and reports inserted, skipped and bad lines. The Fixture writes
 * Foodprofile rows by SQL, reads a profile's rows back in stored order, and exports through
 * historyFileName into a history subfolder. Moments follow the default locale's short date format,
 * so tests set that locale, and kToday is passed to the import for reading two-digit years.
 */
#include "Fixtures.h"
#include "TempAppFolder.h"
#include "common/TextFile.h"
#include "diary/HistoryFile.h"
#include "diary/MenuFile.h"
#include "store/DateTimeText.h"

#include <QFile>
#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

namespace {

// A fixed "today" keeps two-digit-year parsing the same whatever day the tests run.
const QDate kToday(2026, 12, 12);

struct Fixture {
    TempAppFolder app;
    store::Databases db {AppFolder(app.path())};

    Fixture() { db.OpenDatabases(QStringLiteral("ENG")); }
    void eat(QDate day, QTime time, const QString &product, double grams, const QString &profile)
    {
        // Rows go in by SQL rather than through FoodDiary, so the export sees exactly these
        // values, milliseconds included.
        db.personal()
            .prepare(QStringLiteral("INSERT INTO Foodprofile (Datetimenow, Productname, Mass, profile) VALUES (:t, :s, "
                                    ":m, :p)"))
            .bind(u"t", store::dateTimeToText(day, time))
            .bind(u"s", product)
            .bind(u"m", grams)
            .bind(u"p", profile)
            .execute();
    }
    // The profile's entries, one line each, in stored order.
    QStringList entries(const QString &profile)
    {
        // Ordering by id after time keeps identical meals in a stable order, so two profiles'
        // lists compare line by line.
        auto query = db.personal().prepare(QStringLiteral(
            "SELECT Datetimenow, Productname, Mass FROM Foodprofile WHERE profile = :p ORDER BY Datetimenow, id"));
        query.bind(u"p", profile);
        QStringList lines;
        while (query.next())
            lines << query.text(0) + u'|' + query.text(1) + u'|' + QString::number(query.real(2), 'g', 17);
        return lines;
    }
    QString exported(const QString &profile, QDate first, QDate last)
    {
        const QString path = app.filePath(QStringLiteral("history/") + historyFileName(profile, first, last));
        const QString error = exportHistory(db, profile, first, last, path, QStringLiteral("ENG"));
        // On failure the error text is returned in place of the file content, so a comparison
        // fails with the message in view.
        return error.isEmpty() ? readTextFile(path, QStringLiteral("ENG")) : error;
    }
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void roundTrip_data();
    void roundTrip();
    void emptyRangeWritesTheHeadingOnly();
    void badRecordsImportNothing_data();
    void badRecordsImportNothing();
    void failedInsertImportsNothing();
    void twoDigitYearsOfEarlierFiles();
    void clockChangeKeepsItsDigits();
    void failedExportKeepsTheOldFile();
};

void TestHistory::roundTrip_data()
{
    // Each locale writes moments in its own short format, and the round trip must hold for every
    // one of them.
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("C (dates with blanks)") << QLocale::c();
}

// Exported, imported into an empty profile, imported again: the same entries
// to the second, nothing doubled, other profiles untouched.
void TestHistory::roundTrip()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    Fixture f;
    const QDate day(2026, 3, 1);
    const QString anna = QStringLiteral("Anna");
    f.eat(day, QTime(0, 0), QStringLiteral("Carrots, raw"), 150, anna);
    // The last half-second of the day and a Cyrillic name test both the day's edge and non-ASCII
    // text through the file.
    f.eat(day, QTime(23, 59, 59, 500), QStringLiteral("Гречка (гречневая крупа), варёная"), 70.25, anna);
    f.eat(day.addDays(1), QTime(8, 15, 42), QStringLiteral("Home dish, with \"quotes\""), 1234.5, anna);
    f.eat(day.addDays(1), QTime(12, 0, 0), QStringLiteral("Tea"), 200, anna); // two identical meals
    f.eat(day.addDays(1), QTime(12, 0, 0), QStringLiteral("Tea"), 200, anna);
    f.eat(day.addDays(1), QTime(9, 0), QStringLiteral("Bread"), 50, anna);
    // Vera's identical meal must be neither exported with Anna's nor affected by the import into
    // Boris.
    f.eat(day.addDays(1), QTime(9, 0), QStringLiteral("Bread"), 50, QStringLiteral("Vera"));

    const QString name = historyFileName(QStringLiteral("Anna"), day, day.addDays(1));
    QVERIFY2(!name.contains(u'/') && !name.contains(u'\\') && name.endsWith(QStringLiteral(".csv")), qPrintable(name));
    QVERIFY2(name.contains(QStringLiteral("2026")), qPrintable(name)); // a four-digit year
    const QString text = f.exported(QStringLiteral("Anna"), day, day.addDays(1));
    QVERIFY2(text.startsWith(QStringLiteral("VanteloEatHistory\r\nAnna\r\n")), qPrintable(text));
    // Two heading lines and three lines for each of Anna's six entries: 2 + 18 = 20.
    QCOMPARE(textLines(text).size(), 2 + 3 * 6);

    // The text names Anna, yet the rows land under Boris, the profile passed to the import.
    HistoryImport result = importHistory(f.db, QStringLiteral("Boris"), text, kToday);
    QVERIFY(result.badLines.isEmpty());
    QCOMPARE(result.inserted, 6);
    QStringList expected = f.entries(QStringLiteral("Anna"));
    // The file keeps whole seconds, so 23:59:59.500 is expected back as 23:59:59.000.
    for (QString &line : expected)
        line.replace(QStringLiteral(":59.500|"), QStringLiteral(":59.000|")); // to the second
    QCOMPARE(f.entries(QStringLiteral("Boris")), expected);

    // All six rows count as already present on the second import, both identical teas included, so
    // none is inserted.
    result = importHistory(f.db, QStringLiteral("Boris"), text, kToday);
    QCOMPARE(result.inserted, 0);
    QCOMPARE(result.skipped, 6);
    QCOMPARE(f.entries(QStringLiteral("Boris")).size(), 6);
    QCOMPARE(f.entries(QStringLiteral("Vera")).size(), 1);
}

void TestHistory::emptyRangeWritesTheHeadingOnly()
{
    Fixture f;
    QCOMPARE(f.exported(QStringLiteral("Anna"), QDate(2020, 1, 1), QDate(2020, 1, 2)),
        QStringLiteral("VanteloEatHistory\r\nAnna\r\n"));
}

void TestHistory::badRecordsImportNothing_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QList<int>>("badLines");
    const QString good = QStringLiteral("01/03/2026 08:00:00\r\nTea\r\n200\r\n");
    QTest::newRow("31 February") << good + QStringLiteral("31/02/2026 08:00:00\r\nTea\r\n200\r\n") << QList<int> {6};
    QTest::newRow("not a moment") << QStringLiteral("abc\r\nTea\r\n200\r\n") + good << QList<int> {3};
    QTest::newRow("nan") << good + QStringLiteral("01/03/2026\r\nTea\r\nnan\r\n") << QList<int> {6};
    QTest::newRow("negative") << good + QStringLiteral("01/03/2026\r\nTea\r\n-5\r\n") << QList<int> {6};
    QTest::newRow("empty name") << good + QStringLiteral("01/03/2026\r\n\r\n200\r\n") << QList<int> {6};
    QTest::newRow("last line missing") << good + QStringLiteral("01/03/2026\r\nTea\r\n") << QList<int> {6};
    QTest::newRow("blank line inside") << QStringLiteral("01/03/2026 08:00:00\r\n\r\nTea\r\n200\r\n") + good
                                       << QList<int> {3, 6, 9};
    // The UK default set in init() does not read this US short date, so the record counts as bad.
    QTest::newRow("another locale") << QStringLiteral("3/1/26 8:00:00 AM\r\nTea\r\n200\r\n") << QList<int> {3};
}

void TestHistory::badRecordsImportNothing()
{
    QFETCH(QString, records);
    QFETCH(QList<int>, badLines);
    Fixture f;
    const HistoryImport result = importHistory(
        f.db, QStringLiteral("Anna"), QStringLiteral("VanteloEatHistory\r\nAnna\r\n") + records, kToday);
    QCOMPARE(result.badLines, badLines);
    // One bad record stops the whole import: not even the good records are inserted.
    QCOMPARE(result.inserted, 0);
    QVERIFY(f.entries(QStringLiteral("Anna")).isEmpty());
}

void TestHistory::failedInsertImportsNothing()
{
    Fixture f;
    // The trigger lets two inserts through and aborts the third, so the import must also undo the
    // two rows it already wrote.
    f.db.personal().executeScript(
        QStringLiteral("CREATE TRIGGER third BEFORE INSERT ON Foodprofile WHEN (SELECT count(*) FROM Foodprofile) >= 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QString text = QStringLiteral("VanteloEatHistory\r\nAnna\r\n01/03/2026\r\nA\r\n1\r\n01/03/2026\r\nB\r\n2\r\n"
                                        "01/03/2026\r\nC\r\n3\r\n");
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, importHistory(f.db, QStringLiteral("Anna"), text, kToday));
    QVERIFY(f.entries(QStringLiteral("Anna")).isEmpty());
}

void TestHistory::twoDigitYearsOfEarlierFiles()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // "M/d/yy"
    // Two-digit years are read against kToday: 15 becomes 2015 and 80 becomes 1980.
    const auto recent = parseHistoryMoment(QStringLiteral("3/7/15 8:05:00 AM"), kToday);
    QVERIFY(recent);
    QCOMPARE(recent->day, QDate(2015, 3, 7));
    QCOMPARE(recent->time, QTime(8, 5));
    // A moment without a time part parses as well.
    const auto old = parseHistoryMoment(QStringLiteral("3/7/80"), kToday);
    QVERIFY(old);
    QCOMPARE(old->day, QDate(1980, 3, 7));
    // Export writes the year in four digits even where the locale's short format uses two.
    QCOMPARE(historyMomentText(QDate(2015, 3, 7), QTime(0, 0)), QStringLiteral("3/7/2015"));
}

void TestHistory::clockChangeKeepsItsDigits()
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The scope guard restores TZ even when a check fails, so later tests do not run in the
    // changed zone.
    const auto restore = qScopeGuard([&] { qputenv("TZ", previous); });
    Fixture f;
    const QDate spring(2026, 3, 29);
    // 02:30 does not exist on that zone's spring clock-change day. The stored text must still come
    // back as 02:30, not shifted by an hour.
    f.eat(spring, QTime(2, 30), QStringLiteral("Tea"), 200, QStringLiteral("Anna"));
    const QString text = f.exported(QStringLiteral("Anna"), spring, spring);
    QCOMPARE(importHistory(f.db, QStringLiteral("Boris"), text, kToday).inserted, 1);
    QCOMPARE(f.entries(QStringLiteral("Boris")), QStringList {QStringLiteral("2026-03-29 02:30:00.000|Tea|200")});
}

void TestHistory::failedExportKeepsTheOldFile()
{
    Fixture f;
    const QString path = f.app.filePath(QStringLiteral("history/old.csv"));
    f.app.writeFile(QStringLiteral("history/old.csv"), "VanteloEatHistory\r\nAnna\r\n");
    // With the personal databases closed the export throws, and the file already at the target
    // path must keep its content.
    f.db.ClosePersonalDatabases(); // the diary cannot be read
    QVERIFY_THROWS_EXCEPTION(
        store::DatabaseError, exportHistory(f.db, QStringLiteral("Anna"), kToday, kToday, path, QStringLiteral("ENG")));
    QCOMPARE(readTextFile(path, QStringLiteral("ENG")), QStringLiteral("VanteloEatHistory\r\nAnna\r\n"));
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
