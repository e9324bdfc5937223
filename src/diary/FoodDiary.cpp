#include "diary/FoodDiary.h"

#include "base/texts/Texts.h"
#include "common/NumberText.h"
#include "diary/DayTotals.h"
#include "diary/GridSummary.h"
#include "store/DateTimeText.h"
#include "store/ProductLookup.h"

#include <QHash>

namespace vantelo {

namespace {

const QString kInsertSql
    = QStringLiteral("Insert into Foodprofile (Datetimenow, Productname, Mass, profile) Values ( :t , :s , :m , :p )");
const QString kDeleteSql = QStringLiteral(
    "delete From Foodprofile where (Productname =:s) AND (Mass = :m) And (datetimenow = :t ) and (id = :index) ");

// "hh:mm" of a stored date-time, read straight from its text form.
QString timeOfDay(const QString &stored)
{
    return stored.mid(11, 5);
}

// The nutrient cells of an entry row (columns 3 to 7).
QStringList nutrientCells(const std::optional<store::ProductValues> &product, double grams, double XEvalue)
{
    if (!product)
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            XEvalue != 0 ? fixedText(0, 3) : QStringLiteral("0")};
    const auto amount = [&](int parameter) { return grams * product->perHundredGrams[size_t(parameter)] / 100; };
    // A dish's protein is shown to 3 significant digits, everything else to 4.
    const int proteinDigits = product->source == store::ProductValues::Source::Dish ? 3 : 4;
    return {fixedText(amount(kProtein), proteinDigits), fixedText(amount(kFat), 4), fixedText(amount(kCarbohydrate), 4),
        fixedText(amount(kEnergy), 4),
        XEvalue != 0 ? fixedText(amount(kCarbohydrate) / XEvalue, 4) : QStringLiteral("0")};
}

} // namespace

void FoodDiary::insertEntry(const QDateTime &moment, const QString &product, double grams)
{
    insertEntry(moment.date(), moment.time(), product, grams);
}

void FoodDiary::insertEntry(QDate day, QTime time, const QString &product, double grams)
{
    m_databases.personal()
        .prepare(kInsertSql)
        .bind(u"t", store::dateTimeToText(day, time))
        .bind(u"s", product)
        .bind(u"m", grams)
        .bind(u"p", m_profile)
        .execute();
}

FoodDiary::Grid FoodDiary::dayGrid(
    QDate day, double XEvalue, double XEneed, const DailyNorms &norms, const Texts &texts)
{
    Grid grid;
    const store::DateTimeRange range = store::dayRange(day);
    auto entries = m_databases.personal().prepare(
        DayTotals::kDayEntriesSql.toString() + QStringLiteral(" order by datetimenow"));
    entries.bindDateTime(u"daymestart", range.first).bindDateTime(u"daymeend", range.last).bind(u"profile", m_profile);
    const int moment = entries.columnIndex(u"Datetimenow");
    const int product = entries.columnIndex(u"Productname");
    const int mass = entries.columnIndex(u"Mass");
    const int id = entries.columnIndex(u"id");

    store::ProductLookup lookup(m_databases, {kProtein, kFat, kCarbohydrate, kEnergy});
    QHash<QString, std::optional<store::ProductValues>> products; // each product read once
    while (entries.next()) {
        const QString name = entries.text(product);
        auto found = products.find(name);
        if (found == products.end())
            found = products.insert(name, lookup.find(name));
        const double grams = entries.real(mass);
        const QString stored = entries.text(moment);
        grid.entries.push_back({entries.integer(id), stored, name, grams});
        grid.rows.push_back(
            QStringList {timeOfDay(stored), name, generalText(grams)} + nutrientCells(*found, grams, XEvalue));
    }
    appendSummaryRows(grid.rows, norms, XEneed, texts);
    return grid;
}

bool FoodDiary::deleteEntry(const Entry &entry)
{
    return m_databases.personal()
               .prepare(kDeleteSql)
               .bind(u"s", entry.product)
               .bind(u"m", entry.grams)
               .bind(u"t", entry.moment)
               .bind(u"index", entry.id)
               .execute()
        > 0;
}

void FoodDiary::replaceEntry(const Entry &entry, const QDateTime &moment, const QString &product, double grams)
{
    store::Transaction transaction(m_databases.personal());
    deleteEntry(entry);
    insertEntry(moment, product, grams);
    transaction.commit();
}

} // namespace vantelo
