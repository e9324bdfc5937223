/*
 * Test helpers that insert a product row with chosen nutrient columns, and that return SQLite's
 * query plan for a statement.
 */
#include "Fixtures.h"

namespace vantelo::test {

void addProduct(store::Connection &db, const QString &table, const QString &name,
    std::initializer_list<std::pair<const char *, double>> values, const QString &category1, const QString &category2)
{
    QString columns = QStringLiteral("Name1category, Name2category, Name3category");
    QString markers = QStringLiteral(":c1, :c2, :name");
    // Each value adds a quoted column and a numbered marker. For example, {{"Kcal", 50}} appends
    // ", \"Kcal\"" and ", :v0".
    int index = 0;
    for (const auto &value : values) {
        columns += QStringLiteral(", \"%1\"").arg(QLatin1String(value.first));
        markers += QStringLiteral(", :v%1").arg(index++);
    }
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, markers));
    insert.bind(u"c1", category1).bind(u"c2", category2).bind(u"name", name);
    // The counter restarts so the names bound here match the markers built above, in the same
    // order.
    index = 0;
    for (const auto &value : values)
        insert.bind(QStringLiteral("v%1").arg(index++), value.second);
    insert.execute();
}

QStringList queryPlan(store::Connection &db, const QString &sql)
{
    auto plan = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    // Every parameter is bound to an empty text so EXPLAIN can run; only the plan's "detail"
    // column is collected.
    for (const QString &parameter : plan.parameterNames())
        plan.bind(parameter, QString());
    QStringList details;
    while (plan.next())
        details << plan.text(u"detail");
    return details;
}

} // namespace vantelo::test
