// Every statement that runs once per day or once per row must find its rows
// through an index: on a diary of years a table scan there is what the user
// would wait for.

#include "Fixtures.h"
#include "TempAppFolder.h"
#include "store/Databases.h"

#include <QtTest>

using namespace vantelo;
using namespace vantelo::store;
using vantelo::test::TempAppFolder;

class TestQueryPlans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usesAnIndex_data();
    void usesAnIndex();
};

void TestQueryPlans::usesAnIndex_data()
{
    QTest::addColumn<bool>("personal"); // else the product database
    QTest::addColumn<QString>("sql");

    const auto personal
        = [](const char *name, const char *sql) { QTest::newRow(name) << true << QString::fromUtf8(sql); };
    const auto product
        = [](const char *name, const char *sql) { QTest::newRow(name) << false << QString::fromUtf8(sql); };

    personal("diary day",
        "Select * From Foodprofile where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = :profile)");
    personal("diary day in order",
        "Select * From Foodprofile where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = :profile) "
        "order by datetimenow");
    personal("diary entry match",
        "Select * From Foodprofile where (Productname =:s) AND (Mass = :m) And (profile = :profile) ");
    personal("diary entry delete",
        "delete From Foodprofile where (Productname =:s) AND (Mass = :m) And (datetimenow = :t ) and (id = :index) ");
    personal("last mass eaten",
        "Select Mass From Foodprofile where (Productname = :s) And (profile = :profile) order by datetimenow");
    personal("dish by name", "Select * From dish where (Name3Category =:Name3category) ");
    personal("dish delete", "delete From dish where (name3category =:Name3category)");
    personal(
        "dish list", "select name3category from Dish WHERE (name1category = :group1) AND (name2category = :group2)");
    personal("definition by name", "Select * From energydef where (Name3Category =:Name3Category) ");
    personal(
        "log history", "Select * From Zamer where (Name3category = :s) And (profile = :profile) order by datetimenow");
    personal("log day by kind",
        "Select * From Zamer where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = :profile) And (Desc1 "
        "= :mer) order by datetimenow");
    personal("log day by name",
        "Select * From Zamer where (datetimenow BETWEEN :daymestart AND :daymeend)AND( name3category = :ymia  ) And "
        "(profile = :profile)");
    personal("log entry match",
        "Select * From Zamer where (Name3category =:s) AND (Znach = :raz) And (profile = :profile) ");
    personal("log entry delete",
        "delete From Zamer where (Name3category =:s) AND (Znach = :raz) And (datetimenow = :t ) and (id = :index) ");
    personal("logged names of a kind",
        "SELECT DIstinct name3category FROM Zamer where (desc1 = :s) And (profile = :profile)  order by name3category");
    personal("last logged value",
        "Select Znach From Zamer where (Name3category = :s) And (profile = :profile) order by "
        "datetimenow desc limit 1");
    personal("day series",
        "Select Datetimenow, Znach, povtor, razmernost, desc1 From Zamer where (datetimenow BETWEEN "
        ":daymestart AND :daymeend)AND( name3category = :ymia  ) And (profile = :profile) order by "
        "datetimenow");
    personal("period entries",
        "SELECT Datetimenow, Productname, Mass FROM Foodprofile WHERE (datetimenow BETWEEN "
        ":daymestart AND :daymeend) AND (profile = :profile) ORDER BY datetimenow");
    product("catalogue product by name", "SELECT * FROM maintabl WHERE Name3category = :s");
    product("catalogue list",
        "select name3category from maintabl WHERE (name1category = :group1) AND (name2category = :group2)");
    product("catalogue second level",
        "SELECT DISTINCT Name2category FROM maintabl WHERE Name1category = :s ORDER BY Name2category");
    product("built-in definition by name", "SELECT * FROM EnergyDef WHERE Name3category = :s");
    product("measures by name", "SELECT * FROM Meri WHERE NameCategory = :s");
}

void TestQueryPlans::usesAnIndex()
{
    QFETCH(bool, personal);
    QFETCH(QString, sql);

    TempAppFolder app;
    Databases db {AppFolder(app.path())};
    db.OpenDatabases(QStringLiteral("ENG"));
    const QStringList details = test::queryPlan(personal ? db.personal() : db.product(), sql);
    const QString text = details.join(u"; ");
    QVERIFY2(!details.isEmpty(), qPrintable(sql));
    for (const QString &detail : std::as_const(details)) {
        QVERIFY2(!detail.startsWith(u"SCAN"), qPrintable(QStringLiteral("table scan: ") + text));
        if (sql.contains(u"order by", Qt::CaseInsensitive) && !sql.contains(u"DISTINCT"))
            QVERIFY2(!detail.contains(u"TEMP B-TREE"), qPrintable(QStringLiteral("sorts its result: ") + text));
    }
}

QTEST_GUILESS_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
