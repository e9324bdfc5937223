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
    bench::DiaryShape shape;
    shape.years = 1;
    shape.dishes = 30;
    shape.definitions = 8;
    QList<QByteArray> files;
    for (int run = 0; run < 2; ++run) {
        TempAppFolder app;
        {
            store::Databases db {AppFolder(app.path())};
            db.OpenDatabases(QStringLiteral("ENG"));
            const auto counts = bench::generateDiary(db, shape);
            const auto stored = store::countPersonalRows(db.personal());
            QCOMPARE(stored.diaryEntries, counts.diaryEntries);
            QCOMPARE(stored.dishes, qint64(30));
            QCOMPARE(stored.definitions, qint64(8));
            QCOMPARE(stored.logEntries, qint64(365 * shape.logRowsPerDay));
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
            QVERIFY(unknown.integer(0) > counts.diaryEntries * 8 / 10); // most are catalogue products
        }
        QFile file(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        files << file.readAll();
    }
    QVERIFY(files[0] == files[1]); // the same seed, the same database
}

QTEST_GUILESS_MAIN(TestDiaryGenerator)
#include "tst_diarygenerator.moc"
