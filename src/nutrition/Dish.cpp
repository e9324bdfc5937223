#include "nutrition/Dish.h"

#include "store/NutrientColumns.h"
#include "store/ProductLookup.h"

namespace vantelo {

namespace {

QString insertDishSql()
{
    QString columns;
    QString markers;
    for (int parameter = 0; parameter < store::kColumnParameterCount; ++parameter) {
        columns += (parameter ? QStringLiteral(",") : QString()) + store::quotedNutrientColumn(parameter);
        markers += (parameter ? QStringLiteral(", ") : QString()) + QStringLiteral(":p%1").arg(parameter);
    }
    return QStringLiteral(
        "Insert into Dish (Name1category, Name2category, Name3category, %1) Values ( :Name1category , "
        ":Name2category , :Name3category , %2 )")
        .arg(columns, markers);
}

} // namespace

void insertDish(store::Databases &databases, const Tmyproduct &dish)
{
    static const QString sql = insertDishSql();
    store::Transaction transaction(databases.personal());
    deleteDish(databases, dish.name3category);
    auto insert = databases.personal().prepare(sql);
    insert.bind(u"Name1category", dish.name1category)
        .bind(u"Name2category", dish.name2category)
        .bind(u"Name3category", dish.name3category);
    for (int parameter = 0; parameter < store::kColumnParameterCount; ++parameter)
        insert.bind(QStringLiteral("p%1").arg(parameter), dish.paramvalues[size_t(parameter)]);
    insert.execute();
    transaction.commit();
}

void deleteDish(store::Databases &databases, const QString &name)
{
    databases.personal()
        .prepare(QStringLiteral("delete From dish where (name3category =:Name3category)"))
        .bind(u"Name3category", name)
        .execute();
}

bool loadComposition(store::Databases &databases, const QString &name, Tmyproduct &dish)
{
    if (name.isEmpty())
        return false;
    const auto product = store::ProductLookup(databases).find(name);
    if (!product)
        return false;
    std::copy(product->perHundredGrams.begin(), product->perHundredGrams.end(), dish.paramvalues.begin());
    return true;
}

} // namespace vantelo
