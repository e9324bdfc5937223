/*
 * Fills the personal database with a synthetic diary drawn from one std::mt19937 seeded by the
 * shape. It writes user dishes with random nutrient values first, then own activity definitions.
 * Then, for each day of the period, it writes meal entries per profile and log rows of
 * measurements and exercise. Product and activity names are read from the product database's
 * catalogue and its built-in "upr" and "mer" definitions. Every write to the personal database
 * runs between one BEGIN and COMMIT. Values come from that single generator in a fixed order of
 * draws, so reordering, adding or dropping a draw changes every later row for the same seed.
 */
#include "DiaryGenerator.h"

#include "store/NutrientColumns.h"

#include <QDateTime>

#include <array>
#include <random>

namespace vantelo::bench {

namespace {

// Every catalogue name, in rowid order, so index picks land on the same names from run to run;
// duplicate names are kept.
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
    // Picks are drawn with replacement, so a name can appear twice and then weighs double in the
    // later 80% draws.
    QStringList products;
    std::uniform_int_distribution<qsizetype> pick(0, catalogue.size() - 1);
    for (int i = 0; i < count; ++i)
        products << catalogue[pick(random)];
    return products;
}

void insertDishes(store::Connection &personal, const QStringList &names, std::mt19937 &random)
{
    // Each nutrient i adds a quoted column and a marker :ci, so two columns A and B give `, "A",
    // "B"` and `, :c0, :c1`.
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
    // Every nutrient of every dish gets an independent uniform amount from 0 to 30.
    std::uniform_real_distribution<double> amount(0, 30);
    for (qsizetype d = 0; d < names.size(); ++d) {
        insert.bind(u"n1", QStringLiteral("My dishes"))
            .bind(u"n2", QStringLiteral("Kitchen %1").arg(d % 12))
            .bind(u"n3", names[d]);
        for (qsizetype i = 0; i < nutrients.size(); ++i)
            insert.bind(QStringLiteral("c%1").arg(i), amount(random));
        // One prepared statement serves every dish, and all of its parameters are rebound before
        // each execute.
        insert.execute();
    }
}

// A definition the log refers to: its name, unit and energy rate.
struct Definition {
    QString name;
    QString unit;
    // Multiplied by body mass and by the minutes divided by 60 to give an exercise's energy.
    double rate = 0;
};

// The built-in definitions of a kind, in the order they were shipped.
std::vector<Definition> builtInDefinitions(store::Connection &product, const QString &kind)
{
    auto query = product.prepare(QStringLiteral(
        "SELECT Name3category, Razmernost, kkalperkghour FROM EnergyDef WHERE desc1 = :kind ORDER BY rowid"));
    query.bind(u"kind", kind);
    std::vector<Definition> definitions;
    while (query.next())
        definitions.push_back({query.text(0), query.text(1), query.real(2)});
    return definitions;
}

// The three measurements the diary's owners take, in the catalogue's language:
// body mass, waist and resting pulse are its 1st, 5th and 13th measurements.
struct Measurements {
    Definition bodyMass;
    Definition waist;
    Definition pulse;
};
Measurements builtInMeasurements(store::Connection &product)
{
    const std::vector<Definition> all = builtInDefinitions(product, QStringLiteral("mer"));
    // at() throws std::out_of_range when the catalogue has fewer than 13 definitions of kind
    // "mer".
    return {all.at(0), all.at(4), all.at(12)};
}

} // namespace

GeneratedCounts generateDiary(store::Databases &databases, const DiaryShape &shape)
{
    std::mt19937 random(shape.seed);
    GeneratedCounts counts;
    store::Connection &personal = databases.personal();
    // The whole generation, dishes through log, is one transaction that ends at the COMMIT below.
    personal.executeScript(QStringLiteral("BEGIN"));

    QStringList dishes;
    for (int d = 0; d < shape.dishes; ++d)
        dishes << QStringLiteral("Home dish %1").arg(d + 1, 3, 10, QLatin1Char('0'));
    insertDishes(personal, dishes, random);
    counts.dishes = int(dishes.size());

    auto definition = personal.prepare(QStringLiteral(
        "INSERT INTO EnergyDef (Name1category, Name2category, Name3category, Razmernost, kkalperkghour, desc1) "
        "VALUES ('My sport', 'Own', :n, 'min', :met, :kind)"));
    // Every fourth definition (d % 4 == 0) is a "mer", the rest "upr". The rate cycles from 3 to
    // 10, so d = 9 gives 4. With the default 40, that makes 10 "mer" and 30 "upr".
    for (int d = 0; d < shape.definitions; ++d) {
        definition.bind(u"n", QStringLiteral("Own activity %1").arg(d + 1)).bind(u"met", 3.0 + d % 8);
        definition.bind(u"kind", d % 4 == 0 ? QStringLiteral("mer") : QStringLiteral("upr")).execute();
    }
    counts.definitions = shape.definitions;

    const QStringList catalogue = catalogueNames(databases.product());
    // The 400 everyday picks take the next draws from the shared generator, after the dish
    // amounts.
    const QStringList everyday = everydayProducts(catalogue, random, 400);
    // The main profile must stay at index 0: the loops below give only index 0 a daily diary and
    // the pulse, waist and exercise rows.
    const QStringList profiles {shape.mainProfile, QStringLiteral("Boris"), QStringLiteral("Vera")};
    auto entry = personal.prepare(QStringLiteral(
        "Insert into Foodprofile (Datetimenow, Productname, Mass, profile) Values ( :t , :s , :m , :p )"));
    auto log = personal.prepare(
        QStringLiteral("Insert into Zamer (Datetimenow, Name3category, Znach, povtor, rashod, razmernost, profile, "
                       "desc1, desc2, desc3) "
                       "Values ( :t , :s , :result , :pov, :ras, :razm,  :p, :desc1, :tiag, :dur )"));
    // The load and duration strings go into desc2 and desc3. The lambda captures counts by
    // reference, so each row logged anywhere is counted.
    const auto logRow
        = [&](const QDateTime &moment, const Definition &what, double value, double repeats, double energy,
              const QString &load, const QString &duration, const QString &profile, const QString &kind) {
              log.bindDateTime(u"t", moment)
                  .bind(u"s", what.name)
                  .bind(u"result", value)
                  .bind(u"pov", repeats)
                  .bind(u"ras", energy)
                  .bind(u"razm", what.unit)
                  .bind(u"p", profile)
                  .bind(u"desc1", kind)
                  .bind(u"tiag", load)
                  .bind(u"dur", duration)
                  .execute();
              ++counts.logEntries;
          };
    const std::vector<Definition> exercises = builtInDefinitions(databases.product(), QStringLiteral("upr"));
    const Measurements measurements = builtInMeasurements(databases.product());
    std::vector<Definition> ownExercises;
    // Rebuilds the "upr" own definitions exactly as inserted above, with the same name, unit and
    // rate, so they need not be read back.
    for (int d = 0; d < shape.definitions; ++d) {
        if (d % 4 != 0)
            ownExercises.push_back({QStringLiteral("Own activity %1").arg(d + 1), QStringLiteral("min"), 3.0 + d % 8});
    }
    std::uniform_int_distribution<size_t> exercisePick(0, exercises.size() - 1);

    // Meals: breakfast, lunch, dinner and snacks, at their usual hours.
    const int mealHours[] = {8, 13, 19, 11, 16, 21};
    std::uniform_int_distribution<int> minute(0, 59);
    std::uniform_int_distribution<int> mealPick(0, 5);
    std::uniform_int_distribution<qsizetype> everydayPick(0, everyday.size() - 1);
    std::uniform_int_distribution<qsizetype> cataloguePick(0, catalogue.size() - 1);
    std::uniform_int_distribution<qsizetype> dishPick(0, dishes.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // A log-normal with mu 4.6 has its median at e^4.6, about 99.5 g.
    std::lognormal_distribution<double> grams(4.6, 0.6); // around 100 g
    std::normal_distribution<double> bodyMass(68, 4);

    // Subtracting the years and adding one day makes the period exactly `years` long, with lastDay
    // included.
    const QDate firstDay = shape.lastDay.addYears(-shape.years).addDays(1);
    for (QDate day = firstDay; day <= shape.lastDay; day = day.addDays(1)) {
        // Index 0 is always true; the entries for the other profiles are rewritten on each day
        // below.
        std::array<bool, 3> diaryDays {true, false, false};
        for (int p = 0; p < profiles.size(); ++p) {
            // The other two profiles keep a short diary on one day in ten.
            diaryDays[size_t(p)] = p == 0 || percent(random) < 10;
            if (!diaryDays[size_t(p)])
                continue;
            // Integer division: the default 20 gives the others 5 entries, and 10 would give 2.
            const int entries = p == 0 ? shape.entriesPerDay : shape.entriesPerDay / 4;
            for (int e = 0; e < entries; ++e) {
                // Rolls 0–4 take a user dish (5%), 5–84 an everyday product (80%) and 85–99 any
                // catalogue product (15%).
                const int roll = percent(random);
                const QString product = roll < 5 ? dishes[dishPick(random)]
                    : roll < 85                  ? everyday[everydayPick(random)]
                                                 : catalogue[cataloguePick(random)];
                // One of six meal hours, each equally likely, with a uniform minute and second.
                const QDateTime moment(day, QTime(mealHours[mealPick(random)], minute(random), minute(random)));
                entry.bindDateTime(u"t", moment)
                    .bind(u"s", product)
                    .bind(u"m", double(std::clamp(qRound(grams(random) / 5) * 5, 5, 1000)))
                    .bind(u"p", profiles[p])
                    .execute();
                ++counts.diaryEntries;
            }
        }
        // The log: every profile that kept its diary that day weighed in; the
        // main one also took its pulse, its waist once a week, and exercised
        // twice, now and then an exercise of its own.
        for (int p = 0; p < profiles.size(); ++p) {
            // Reads the flags set in the meal loop, so a secondary profile is weighed only on the
            // days it also ate.
            if (p > 0 && !diaryDays[size_t(p)])
                continue;
            // Drawn afresh each day and rounded to one decimal: 67.84 becomes 678.4, then 678,
            // then 67.8. The same mass feeds the exercise energy below.
            const double mass = std::round(bodyMass(random) * 10) / 10;
            // A measurement has no repeats and no energy, and "0" as load and duration.
            const auto measure = [&](const Definition &what, double value, int hour) {
                logRow(QDateTime(day, QTime(hour, minute(random))), what, value, 0, 0, QStringLiteral("0"),
                    QStringLiteral("0"), profiles[p], QStringLiteral("mer"));
            };
            measure(measurements.bodyMass, mass, 7);
            if (p > 0)
                continue;
            // Pulse lies in 55–79, and the Monday waist in 70–79.
            measure(measurements.pulse, double(55 + percent(random) % 25), 7);
            if (day.dayOfWeek() == Qt::Monday)
                measure(measurements.waist, double(70 + percent(random) % 10), 7);
            for (int hour : {10, 18}) {
                const bool own = percent(random) < 10;
                // In about one session in ten an own exercise is picked by percent modulo their
                // count; otherwise a built-in one is picked uniformly.
                const Definition &exercise = own ? ownExercises[size_t(percent(random)) % ownExercises.size()]
                                                 : exercises[size_t(exercisePick(random))];
                const int minutes = 15 + percent(random) % 60;
                // The value is 1–20, repeats 0–3, load 0–39 and minutes 15–74. Energy is rate ×
                // mass × minutes / 60, so rate 8, 68.0 kg and 30 minutes give 272.
                logRow(QDateTime(day, QTime(hour, minute(random))), exercise, double(1 + percent(random) % 20),
                    double(percent(random) % 4), exercise.rate * mass * minutes / 60,
                    QString::number(percent(random) % 40), QString::number(minutes), profiles[p],
                    QStringLiteral("upr"));
            }
        }
    }
    // Only here do the rows of the whole run become durable together.
    personal.executeScript(QStringLiteral("COMMIT"));
    return counts;
}

} // namespace vantelo::bench
