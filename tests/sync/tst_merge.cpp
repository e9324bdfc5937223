/*
 * Tests merging a downloaded copy of the personal SQLite database into the local one under either
 * conflict policy. Fixture copies the shipped empty database into a temporary app folder, opens
 * the original and the copy, and fills them with rows written as a table name followed by an SQL
 * tuple. The merge runs with the copy reopened read-only, and the local rows are read back in the
 * same textual form through SQLite's quote(). The rows are sorted, so comparisons ignore row order
 * but still tell NULLs, numbers and texts apart. Further tests check that an added dish keeps
 * every column, that a failed merge leaves the local file unchanged, and that the merge's look-ups
 * use indexes.
 */
#include "Fixtures.h"
#include "TempAppFolder.h"
#include "store/NutrientColumns.h"
#include "sync/DatabaseMerge.h"

#include <QFile>
#include <QtTest>

using namespace vantelo;
using vantelo::test::TempAppFolder;

// Registered so ConflictPolicy can be a column of test data.
Q_DECLARE_METATYPE(vantelo::ConflictPolicy)

namespace {

const QStringList kTables
    = {QStringLiteral("Foodprofile"), QStringLiteral("Zamer"), QStringLiteral("Dish"), QStringLiteral("EnergyDef")};

// The columns a fixture row names, per table; the others stay NULL. A row is
// written as the table and an SQL tuple, "Foodprofile ('2026-03-01 08:00:00.000',
// 'Tea', 200.0, 'Anna')", and read back in the same form with quote().
QStringList fixtureColumns(const QString &table)
{
    // Fixture tuples must list their values in this column order, since add inserts them under
    // exactly these names.
    static const QMap<QString, QStringList> columns = {
        {QStringLiteral("Foodprofile"),
            {QStringLiteral("Datetimenow"), QStringLiteral("Productname"), QStringLiteral("Mass"),
                QStringLiteral("profile")}},
        {QStringLiteral("Zamer"),
            {QStringLiteral("Datetimenow"), QStringLiteral("Name3category"), QStringLiteral("Znach"),
                QStringLiteral("profile"), QStringLiteral("desc2"), QStringLiteral("desc3")}},
        {QStringLiteral("Dish"),
            {QStringLiteral("Name3category"), QStringLiteral("Protein"), QStringLiteral("Kilocalorie")}},
        {QStringLiteral("EnergyDef"),
            {QStringLiteral("Name3category"), QStringLiteral("Razmernost"), QStringLiteral("kkalperkghour")}},
    };
    // A table not listed here gives no columns.
    return columns.value(table);
}

// Every column of a table, the local id too.
QStringList allColumns(store::Connection &db, const QString &table)
{
    auto info = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    QStringList columns;
    while (info.next())
        columns << info.text(0);
    return columns;
}

// The table's rows in the given columns as "<table> (<quoted values>)",
// sorted: NULLs, numbers and texts told apart, row order ignored.
QStringList rows(store::Connection &db, const QString &table, const QStringList &columns)
{
    QStringList values;
    for (const QString &column : columns)
        values << QStringLiteral("quote(\"%1\")").arg(column);
    auto query
        = db.prepare(QStringLiteral("SELECT '%1 (' || %2 || ')' FROM %1").arg(table, values.join(u" || ', ' || ")));
    QStringList result;
    while (query.next())
        result << query.text(0);
    // Sorting turns each table into a multiset, so the merge may reorder rows without failing a
    // comparison.
    result.sort();
    return result;
}

QStringList fixtureRows(store::Connection &db)
{
    QStringList result;
    for (const QString &table : kTables)
        result += rows(db, table, fixtureColumns(table));
    return result;
}

// Takes every column, the local id included, so even a row deleted and reinserted with the same
// values shows up as a change.
QStringList everyValue(store::Connection &db)
{
    QStringList result;
    for (const QString &table : kTables)
        result += rows(db, table, allColumns(db, table));
    return result;
}

// A local personal database and a downloaded copy, both made from the shipped
// empty one.
struct Fixture {
    TempAppFolder app;
    store::Connection local;
    store::Connection downloaded;

    Fixture()
    {
        // The copy goes under SyncDownload, beside the local file in the same app folder.
        const QString copy = QStringLiteral("SyncDownload/Dezororuvpers.sqlite3");
        // Without the copy no test can run, so the whole run stops.
        if (!QFile::copy(app.filePath(QStringLiteral("Dezororuvpers.sqlite3")), app.filePath(copy)))
            qFatal("cannot copy the personal database");
        app.openForWriting(local, QStringLiteral("Dezororuvpers.sqlite3"));
        // Both are opened writable at first so fixture rows can be added to the copy as well.
        app.openForWriting(downloaded, copy);
    }

    static void add(store::Connection &db, const QStringList &fixture)
    {
        for (const QString &row : fixture) {
            // The first word names the table; the rest, the tuple, follows VALUES unchanged.
            const QString table = row.section(u' ', 0, 0);
            db.executeScript(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                 .arg(table, fixtureColumns(table).join(u", "), row.section(u' ', 1)));
        }
    }

    // As the program merges: the copy opened read-only.
    void merge(ConflictPolicy policy)
    {
        // Reopening the copy read-only means the merge can only read from it.
        downloaded.open(downloaded.path(), store::Connection::Access::ReadOnly);
        MergeDownloadedDatabase(local, downloaded, policy);
    }
};

} // namespace

class TestMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void merge_data();
    void merge();
    void addedDishCarriesEveryValue();
    void failureLeavesTheLocalFileAsItWas_data();
    void failureLeavesTheLocalFileAsItWas();
    void lookUpsUseAnIndex_data();
    void lookUpsUseAnIndex();
};

void TestMerge::merge_data()
{
    QTest::addColumn<QStringList>("local");
    QTest::addColumn<QStringList>("downloaded");
    QTest::addColumn<ConflictPolicy>("policy");
    QTest::addColumn<QStringList>("expected");

    // Appends the policy to the row name; both adds the same expectation under both policies.
    const auto row = [](const QString &name, ConflictPolicy policy, const QStringList &local,
                         const QStringList &downloaded, const QStringList &expected) {
        const char *suffix = policy == ConflictPolicy::KeepLocal ? ", keep local" : ", take downloaded";
        QTest::newRow(qPrintable(name + QLatin1String(suffix))) << local << downloaded << policy << expected;
    };
    const auto both = [&](const QString &name, const QStringList &local, const QStringList &downloaded,
                          const QStringList &expected) {
        row(name, ConflictPolicy::KeepLocal, local, downloaded, expected);
        row(name, ConflictPolicy::TakeDownloaded, local, downloaded, expected);
    };

    const QString tea = QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Tea', 200.0, 'Anna')");
    const QString moreTea = QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Tea', 250.0, 'Anna')");
    // A copy with nothing in it leaves the local rows as they are.
    both(QStringLiteral("empty copy"), {tea}, {}, {tea});
    const QString borisBread = QStringLiteral("Foodprofile ('2026-03-02 09:00:00.000', 'Bread', 50.0, 'Boris')");
    // A row missing locally is added, whatever profile it belongs to.
    both(QStringLiteral("entry of an unknown profile"), {tea}, {tea, borisBread}, {tea, borisBread});
    // Same product, profile and moment but another mass is a conflict, settled by the policy.
    row(QStringLiteral("other mass"), ConflictPolicy::KeepLocal, {tea}, {moreTea}, {tea});
    row(QStringLiteral("other mass"), ConflictPolicy::TakeDownloaded, {tea}, {moreTea}, {moreTea});
    both(QStringLiteral("same mass"), {tea}, {tea}, {tea});
    const QString teaLater = QStringLiteral("Foodprofile ('2026-03-01 08:00:00.001', 'Tea', 250.0, 'Anna')");
    // Moments differing by one millisecond are different keys, so both rows are kept.
    both(QStringLiteral("a millisecond apart"), {tea}, {teaLater}, {tea, teaLater});
    // Duplicate rows in the copy are both added when the local table has none.
    both(QStringLiteral("two portions into an empty diary"), {}, {tea, tea}, {tea, tea});
    const QString milk = QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Milk', 250.0, 'Anna')");
    both(QStringLiteral("identical files"), {tea, tea, milk}, {tea, tea, milk}, {tea, tea, milk});
    // The portions of a moment are compared as a whole, in any order.
    row(QStringLiteral("two portions against one"), ConflictPolicy::KeepLocal, {tea}, {tea, tea}, {tea});
    row(QStringLiteral("two portions against one"), ConflictPolicy::TakeDownloaded, {tea}, {tea, tea}, {tea, tea});
    const QString teaVera = QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Tea', 250.0, 'Vera')");
    // The profile is part of the key, so the same moment in two profiles is two records.
    both(QStringLiteral("one moment in two profiles"), {tea}, {teaVera}, {tea, teaVera});
    const QString stored = QStringLiteral("Foodprofile ('2015-06-01 12:30:45', 'Tea', NULL, NULL)");
    // A timestamp without milliseconds and NULL values are kept as written, not normalised into a
    // conflict with the local row.
    both(QStringLiteral("values as stored"), {tea}, {stored}, {tea, stored});

    const QString weight = QStringLiteral("Zamer ('2026-03-01 07:00:00.000', 'Body weight', 70.5, 'Anna', 0, 0)");
    const QString pulse = QStringLiteral("Zamer ('2026-03-01 07:00:00.000', 'Pulse', 60.0, 'Anna', 0, 0)");
    const QString newWeight
        = QStringLiteral("Zamer ('2026-03-01 07:00:00.000', 'Body weight', 71.0, 'Anna', 5, '00:30')");
    // Only the body-weight measurement conflicts; the local pulse has no counterpart and survives
    // both policies.
    row(QStringLiteral("measurement of another value"), ConflictPolicy::KeepLocal, {weight, pulse}, {newWeight},
        {weight, pulse});
    row(QStringLiteral("measurement of another value"), ConflictPolicy::TakeDownloaded, {weight, pulse}, {newWeight},
        {newWeight, pulse});

    // Dishes and definitions are keyed by name alone, so any other value of the same name
    // conflicts.
    const QString dish = QStringLiteral("Dish ('Borsch', 1.5, 60.0)");
    const QString otherDish = QStringLiteral("Dish ('Borsch', 2.0, NULL)");
    row(QStringLiteral("dish of the same name"), ConflictPolicy::KeepLocal, {dish}, {otherDish}, {dish});
    row(QStringLiteral("dish of the same name"), ConflictPolicy::TakeDownloaded, {dish}, {otherDish}, {otherDish});
    both(QStringLiteral("same dish"), {dish}, {dish}, {dish});
    const QString definition = QStringLiteral("EnergyDef ('Rowing', 'min', 7.0)");
    const QString otherDefinition = QStringLiteral("EnergyDef ('Rowing', 'min', 8.5)");
    row(QStringLiteral("definition of the same name"), ConflictPolicy::KeepLocal, {definition}, {otherDefinition},
        {definition});
    row(QStringLiteral("definition of the same name"), ConflictPolicy::TakeDownloaded, {definition}, {otherDefinition},
        {otherDefinition});
}

// Merged once, then the same copy again: the second merge changes nothing.
void TestMerge::merge()
{
    QFETCH(QStringList, local);
    QFETCH(QStringList, downloaded);
    QFETCH(ConflictPolicy, policy);
    QFETCH(QStringList, expected);
    Fixture f;
    Fixture::add(f.local, local);
    Fixture::add(f.downloaded, downloaded);

    f.merge(policy);
    // Expected rows are sorted to match the sorted read-back.
    expected.sort();
    QCOMPARE(fixtureRows(f.local), expected);
    const store::Connection::ChangeStamp merged = f.local.changeStamp();
    f.merge(policy);
    // An unchanged change stamp shows the second merge wrote nothing at all.
    QVERIFY(f.local.changeStamp() == merged);
}

void TestMerge::addedDishCarriesEveryValue()
{
    Fixture f;
    QStringList columns {QStringLiteral("Name1category"), QStringLiteral("Name2category")};
    QStringList values {QStringLiteral("'My dishes'"), QStringLiteral("'Soups'")};
    // Adds every nutrient column not already listed, each with its own value, parameter + 0.25, so
    // a dropped or shifted column would show.
    for (int parameter = 0; parameter < store::kColumnParameterCount; ++parameter) {
        if (!columns.contains(store::nutrientColumn(parameter))) {
            columns << store::nutrientColumn(parameter);
            values << QString::number(parameter + 0.25);
        }
    }
    f.downloaded.executeScript(QStringLiteral("INSERT INTO Dish (Name3category, %1) VALUES ('Borsch', %2)")
                                   .arg(columns.join(u", "), values.join(u", ")));

    f.merge(ConflictPolicy::KeepLocal);
    const QStringList added = rows(f.local, QStringLiteral("Dish"), allColumns(f.local, QStringLiteral("Dish")));
    QCOMPARE(added.size(), 1);
    // The added row must end in a distinct value from the loop, which shows its last column made
    // it across.
    QVERIFY2(added.front().endsWith(QStringLiteral(", 60.25)")), qPrintable(added.front()));
    // Whole rows, the local id included, must equal the copy's.
    QCOMPARE(added, rows(f.downloaded, QStringLiteral("Dish"), allColumns(f.downloaded, QStringLiteral("Dish"))));
}

void TestMerge::failureLeavesTheLocalFileAsItWas_data()
{
    QTest::addColumn<QString>("localScript");
    QTest::addColumn<QString>("downloadedScript");
    QTest::addColumn<QString>("cause"); // in the error's message
    // Both fail at the last table, after the others have been merged.
    const QString refuse = QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON EnergyDef WHEN "
                                          "NEW.Name3category = 'poison' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The copy holds an allowed definition before the refused one, so the abort comes partway
    // through the table.
    const QString poison = QStringLiteral("INSERT INTO EnergyDef (Name3category) VALUES ('Rowing'), ('poison');");
    QTest::newRow("refused insert") << refuse << poison << QStringLiteral("refused");
    // Without EnergyDef in the copy the merge fails there, and the table name appears in the
    // error.
    QTest::newRow("table missing in the copy")
        << QString() << QStringLiteral("DROP TABLE EnergyDef;") << QStringLiteral("EnergyDef");
}

void TestMerge::failureLeavesTheLocalFileAsItWas()
{
    QFETCH(QString, localScript);
    QFETCH(QString, downloadedScript);
    QFETCH(QString, cause);
    Fixture f;
    Fixture::add(f.local,
        {QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Tea', 200.0, 'Anna')"),
            QStringLiteral("Zamer ('2026-03-01 07:00:00.000', 'Body weight', 70.5, 'Anna', 0, 0)"),
            QStringLiteral("Dish ('Borsch', 1.5, 60.0)")});
    Fixture::add(f.downloaded,
        {QStringLiteral("Foodprofile ('2026-03-01 08:00:00.000', 'Tea', 250.0, 'Anna')"),
            QStringLiteral("Foodprofile ('2026-03-02 08:00:00.000', 'Milk', 200.0, 'Anna')"),
            QStringLiteral("Zamer ('2026-03-01 07:00:00.000', 'Body weight', 71.0, 'Anna', 0, 0)"),
            QStringLiteral("Dish ('Borsch', 2.0, 60.0)"), QStringLiteral("Dish ('Salad', 2.0, 60.0)")});
    f.downloaded.executeScript(downloadedScript);
    // Taken before the trigger is added, from every column of the local file.
    const QStringList before = everyValue(f.local);
    if (!localScript.isEmpty())
        f.local.executeScript(localScript);

    try {
        // Under TakeDownloaded the conflicting rows in the earlier tables are rewritten before the
        // failure.
        f.merge(ConflictPolicy::TakeDownloaded);
        // Reached only if no DatabaseError was thrown.
        QFAIL("the merge succeeded");
    } catch (const store::DatabaseError &error) {
        QVERIFY2(error.message().contains(cause), qPrintable(error.message()));
    }
    // A fresh connection reads what is on disk, not state held by the connection that saw the
    // failure.
    store::Connection reopened;
    f.app.openForWriting(reopened, QStringLiteral("Dezororuvpers.sqlite3"));
    QCOMPARE(everyValue(reopened), before);
}

void TestMerge::lookUpsUseAnIndex_data()
{
    QTest::addColumn<QString>("sql");
    // The per-record statements as the merge composes them (value columns
    // shortened for Dish and EnergyDef), and its grouped reading of the copy.
    QTest::newRow("diary record") << QStringLiteral(
        "SELECT \"Mass\", typeof(\"Mass\") FROM Foodprofile WHERE \"Productname\" IS :k0 AND \"profile\" IS :k1 "
        "AND \"Datetimenow\" IS :k2");
    QTest::newRow("diary record delete") << QStringLiteral(
        "DELETE FROM Foodprofile WHERE \"Productname\" IS :k0 AND \"profile\" IS :k1 AND \"Datetimenow\" IS :k2");
    QTest::newRow("log record") << QStringLiteral(
        "SELECT \"Znach\", typeof(\"Znach\") FROM Zamer WHERE \"Name3category\" IS :k0 AND \"profile\" IS :k1 AND "
        "\"Datetimenow\" IS :k2");
    QTest::newRow("log record delete") << QStringLiteral(
        "DELETE FROM Zamer WHERE \"Name3category\" IS :k0 AND \"profile\" IS :k1 AND \"Datetimenow\" IS :k2");
    QTest::newRow("dish") << QStringLiteral(
        "SELECT \"Protein\", typeof(\"Protein\") FROM Dish WHERE \"Name3category\" IS :k0");
    QTest::newRow("dish delete") << QStringLiteral("DELETE FROM Dish WHERE \"Name3category\" IS :k0");
    QTest::newRow("definition") << QStringLiteral(
        "SELECT \"desc1\", typeof(\"desc1\") FROM EnergyDef WHERE \"Name3category\" IS :k0");
    QTest::newRow("definition delete") << QStringLiteral("DELETE FROM EnergyDef WHERE \"Name3category\" IS :k0");
    // A statement without WHERE reads the whole copy in key order, grouped for the merge.
    QTest::newRow("diary copy by key") << QStringLiteral(
        "SELECT \"Mass\", typeof(\"Mass\") FROM Foodprofile ORDER BY \"Productname\", \"profile\", \"Datetimenow\"");
    QTest::newRow("log copy by key") << QStringLiteral(
        "SELECT \"Znach\", typeof(\"Znach\") FROM Zamer ORDER BY \"Name3category\", \"profile\", \"Datetimenow\"");
}

// A look-up per record must not scan the table, and the copy is read in key
// order without a sort: two diaries of years merge in seconds.
void TestMerge::lookUpsUseAnIndex()
{
    QFETCH(QString, sql);
    Fixture f;
    // The detail lines of the query plan for the statement, run against the fresh local database.
    const QStringList details = test::queryPlan(f.local, sql);
    const QString text = details.join(u"; ");
    QVERIFY2(!details.isEmpty(), qPrintable(sql));
    // Full reads must use an index for every step; keyed look-ups must never start a step with
    // SCAN.
    const bool readsAll = !sql.contains(u"WHERE");
    for (const QString &detail : std::as_const(details)) {
        QVERIFY2(readsAll ? detail.contains(u"USING INDEX") : !detail.startsWith(u"SCAN"), qPrintable(text));
        // A temporary B-tree would mean a sort or grouping step, which the indexes must make
        // unnecessary.
        QVERIFY2(!detail.contains(u"TEMP B-TREE"), qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
