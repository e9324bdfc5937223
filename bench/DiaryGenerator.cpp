#include "DiaryGenerator.h"

#include "store/NutrientColumns.h"

#include <QDateTime>

#include <random>

namespace vantelo::bench {

namespace {

QStringList catalogueNames(store::Connection &product)
{
    auto query = product.prepare(QStringLiteral("SELECT Name3category FROM maintabl ORDER BY rowid"));
    QStringList names;
    while (query.next())
        names << query.text(0);
    return names;
}

// The catalogue's favourites of a household: a few hundred products make up
// most of what anybody eats.
QStringList everydayProducts(const QStringList &catalogue, std::mt19937 &random, int count)
{
    QStringList products;
    std::uniform_int_distribution<qsizetype> pick(0, catalogue.size() - 1);
    for (int i = 0; i < count; ++i)
        products << catalogue[pick(random)];
    return products;
}

void insertDishes(store::Connection &personal, const QStringList &names, std::mt19937 &random)
{
    QString columns;
    QString markers;
    const QStringList &nutrients = store::distinctNutrientColumns();
    for (qsizetype i = 0; i < nutrients.size(); ++i) {
        columns += QStringLiteral(", \"%1\"").arg(nutrients[i]);
        markers += QStringLiteral(", :c%1").arg(i);
    }
    auto insert = personal.prepare(QStringLiteral("INSERT INTO Dish (Name1category, Name2category, Name3category%1) "
                                                  "VALUES (:n1, :n2, :n3%2)")
                                       .arg(columns, markers));
    std::uniform_real_distribution<double> amount(0, 30);
    for (qsizetype d = 0; d < names.size(); ++d) {
        insert.bind(u"n1", QStringLiteral("My dishes"))
            .bind(u"n2", QStringLiteral("Kitchen %1").arg(d % 12))
            .bind(u"n3", names[d]);
        for (qsizetype i = 0; i < nutrients.size(); ++i)
            insert.bind(QStringLiteral("c%1").arg(i), amount(random));
        insert.execute();
    }
}

} // namespace

GeneratedCounts generateDiary(store::Databases &databases, const DiaryShape &shape)
{
    std::mt19937 random(shape.seed);
    GeneratedCounts counts;
    store::Connection &personal = databases.personal();
    personal.executeScript(QStringLiteral("BEGIN"));

    QStringList dishes;
    for (int d = 0; d < shape.dishes; ++d)
        dishes << QStringLiteral("Home dish %1").arg(d + 1, 3, 10, QLatin1Char('0'));
    insertDishes(personal, dishes, random);
    counts.dishes = int(dishes.size());

    auto definition = personal.prepare(QStringLiteral(
        "INSERT INTO EnergyDef (Name1category, Name2category, Name3category, Razmernost, kkalperkghour, desc1) "
        "VALUES ('My sport', 'Own', :n, 'min', :met, :kind)"));
    for (int d = 0; d < shape.definitions; ++d) {
        definition.bind(u"n", QStringLiteral("Own activity %1").arg(d + 1)).bind(u"met", 3.0 + d % 8);
        definition.bind(u"kind", d % 4 == 0 ? QStringLiteral("mer") : QStringLiteral("upr")).execute();
    }
    counts.definitions = shape.definitions;

    const QStringList catalogue = catalogueNames(databases.product());
    const QStringList everyday = everydayProducts(catalogue, random, 400);
    const QStringList profiles {shape.mainProfile, QStringLiteral("Boris"), QStringLiteral("Vera")};
    auto entry = personal.prepare(QStringLiteral(
        "Insert into Foodprofile (Datetimenow, Productname, Mass, profile) Values ( :t , :s , :m , :p )"));
    auto log = personal.prepare(
        QStringLiteral("Insert into Zamer (Datetimenow, Name3category, Znach, povtor, rashod, razmernost, profile, "
                       "desc1, desc2, desc3) "
                       "Values ( :t , :s , :result , :pov, :ras, :razm,  :p, :desc1, :tiag, :dur )"));

    // Meals: breakfast, lunch, dinner and snacks, at their usual hours.
    const int mealHours[] = {8, 13, 19, 11, 16, 21};
    std::uniform_int_distribution<int> minute(0, 59);
    std::uniform_int_distribution<int> mealPick(0, 5);
    std::uniform_int_distribution<qsizetype> everydayPick(0, everyday.size() - 1);
    std::uniform_int_distribution<qsizetype> cataloguePick(0, catalogue.size() - 1);
    std::uniform_int_distribution<qsizetype> dishPick(0, dishes.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::lognormal_distribution<double> grams(4.6, 0.6); // around 100 g
    std::normal_distribution<double> bodyMass(68, 4);

    const QDate firstDay = shape.lastDay.addYears(-shape.years).addDays(1);
    for (QDate day = firstDay; day <= shape.lastDay; day = day.addDays(1)) {
        for (int p = 0; p < profiles.size(); ++p) {
            // The other two profiles keep a short diary on one day in ten.
            if (p > 0 && percent(random) >= 10)
                continue;
            const int entries = p == 0 ? shape.entriesPerDay : shape.entriesPerDay / 4;
            for (int e = 0; e < entries; ++e) {
                const int roll = percent(random);
                const QString product = roll < 5 ? dishes[dishPick(random)]
                    : roll < 85                  ? everyday[everydayPick(random)]
                                                 : catalogue[cataloguePick(random)];
                const QDateTime moment(day, QTime(mealHours[mealPick(random)], minute(random), minute(random)));
                entry.bindDateTime(u"t", moment)
                    .bind(u"s", product)
                    .bind(u"m", double(std::clamp(qRound(grams(random) / 5) * 5, 5, 1000)))
                    .bind(u"p", profiles[p])
                    .execute();
                ++counts.diaryEntries;
            }
        }
        for (int r = 0; r < shape.logRowsPerDay; ++r) {
            const bool measurement = r == 0;
            log.bindDateTime(u"t", QDateTime(day, QTime(7 + r * 3, minute(random))))
                .bind(u"s", measurement ? QStringLiteral("Body weight") : QStringLiteral("Own activity %1").arg(2 + r))
                .bind(u"result", measurement ? std::round(bodyMass(random) * 10) / 10 : double(20 + percent(random)))
                .bind(u"pov", measurement ? 0.0 : double(percent(random) % 30))
                .bind(u"ras", measurement ? 0.0 : double(100 + percent(random) * 3))
                .bind(u"razm", measurement ? QStringLiteral("kg") : QStringLiteral("min"))
                .bind(u"p", shape.mainProfile)
                .bind(u"desc1", measurement ? QStringLiteral("mer") : QStringLiteral("upr"))
                .bind(u"tiag", measurement ? QStringLiteral("0") : QString::number(percent(random)))
                .bind(u"dur", measurement ? QStringLiteral("0") : QString::number(20 + percent(random) % 40))
                .execute();
            ++counts.logEntries;
        }
    }
    personal.executeScript(QStringLiteral("COMMIT"));
    return counts;
}

} // namespace vantelo::bench
