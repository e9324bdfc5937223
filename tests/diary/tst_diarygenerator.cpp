/*
 * Generates a small diary twice, each time into a fresh app folder. Each run checks that the rows
 * stored match the counts generateDiary returns, and that one sample day holds the expected meals
 * and Zamer rows. It also checks that every logged kind:name pair exists in an EnergyDef table.
 * The two runs share only the shape, and must leave byte-identical personal database files.
 */
#include "DiaryGenerator.h"
#include "TempAppFolder.h"
#include "store/DatabaseCounts.h"

#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

class TestDiaryGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void smallDiaryIsRealisticAndRepeatable();
};

void TestDiaryGenerator::smallDiaryIsRealisticAndRepeatable()
{
    // A small shape keeps the run short. Dishes and definitions are checked exactly against it,
    // while diary and log counts are checked against the generator's own return value.
    bench::DiaryShape shape;
    shape.years = 1;
    shape.dishes = 30;
    shape.definitions = 8;
    QList<QByteArray> files;
    for (int run = 0; run < 2; ++run) {
        // Each run gets a new empty folder, so the second run cannot see or reuse anything the
        // first one wrote.
        TempAppFolder app;
        {
            // The inner block destroys the Databases before the file is read at the end of the
            // run, so the bytes compared are those of a closed, complete file.
            store::Databases db {AppFolder(app.path())};
            db.OpenDatabases(QStringLiteral("ENG"));
            const auto counts = bench::generateDiary(db, shape);
            const auto stored = store::countPersonalRows(db.personal());
            QCOMPARE(stored.diaryEntries, counts.diaryEntries);
            QCOMPARE(stored.dishes, qint64(30));
            QCOMPARE(stored.definitions, qint64(8));
            QCOMPARE(stored.logEntries, counts.logEntries);
            // Twenty entries on each of 365 days is a floor of 7300 for the main profile alone.
            QVERIFY(counts.diaryEntries >= 365 * 20);

            // The main profile eats 20 times a day, on every day, of real products or its dishes.
            auto day = db.personal().prepare(
                QStringLiteral("SELECT count(*) FROM Foodprofile WHERE profile = 'Anna' AND Datetimenow BETWEEN "
                               "'2026-06-01 00:00:00.000' AND '2026-06-01 23:59:59.999'"));
            QVERIFY(day.next());
            QCOMPARE(day.integer(0), qint64(20));
            auto unknown = db.personal().prepare(QStringLiteral(
                "SELECT count(*) FROM Foodprofile WHERE Productname NOT IN (SELECT Name3category FROM Dish)"));
            QVERIFY(unknown.next());
            // Integer arithmetic: with 7300 entries the bar is 7300 * 8 / 10 = 5840 rows whose
            // product is not a dish name.
            QVERIFY(unknown.integer(0) > counts.diaryEntries * 8 / 10); // most are catalogue products

            // The log: the main profile weighs in, takes its pulse and exercises twice a day; the
            // others weigh in on their diary days. Every row names a definition of its own kind.
            auto logDay = db.personal().prepare(QStringLiteral(
                "SELECT desc1, count(*) FROM Zamer WHERE profile = 'Anna' AND Datetimenow BETWEEN "
                "'2026-06-01 00:00:00.000' AND '2026-06-01 23:59:59.999' GROUP BY desc1 ORDER BY desc1"));
            QStringList kinds;
            while (logDay.next())
                kinds << logDay.text(0) + u'=' + QString::number(logDay.integer(1));
            QCOMPARE(
                kinds, (QStringList {QStringLiteral("mer=3"), QStringLiteral("upr=2")})); // a Monday: the waist too
            // Anna and exactly two other profiles write to Zamer; a fourth profile, or one left
            // out, changes this count.
            auto others = db.personal().prepare(QStringLiteral("SELECT count(DISTINCT profile) FROM Zamer"));
            QVERIFY(others.next());
            QCOMPARE(others.integer(0), qint64(3));
            QStringList known;
            // Definitions can live in the product database or the personal one, so both are pooled
            // before each logged pair is looked up.
            for (store::Connection *definitions : {&db.product(), &db.personal()}) {
                auto names
                    = definitions->prepare(QStringLiteral("SELECT desc1 || ':' || Name3category FROM EnergyDef"));
                while (names.next())
                    known << names.text(0);
            }
            auto logged
                = db.personal().prepare(QStringLiteral("SELECT DISTINCT desc1 || ':' || Name3category FROM Zamer"));
            while (logged.next())
                QVERIFY2(known.contains(logged.text(0)), qPrintable(logged.text(0)));
            auto energy = db.personal().prepare(
                QStringLiteral("SELECT count(*) FROM Zamer WHERE desc1 = 'upr' AND abs(rashod - 0) < 0.001"));
            QVERIFY(energy.next());
            QCOMPARE(energy.integer(0), qint64(0)); // every exercise spent energy
        }
        QFile file(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        files << file.readAll();
    }
    // Equal bytes need a deterministic generator, down to the order in which rows are written.
    QVERIFY(files[0] == files[1]); // the same seed, the same database
}

QTEST_GUILESS_MAIN(TestDiaryGenerator)
#include "tst_diarygenerator.moc"
