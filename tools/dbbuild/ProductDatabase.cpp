#include "ProductDatabase.h"

#include "CatalogueValues.h"
#include "CategoryLists.h"
#include "HouseholdMeasures.h"
#include "Tsv.h"
#include "UsdaSource.h"

#include "store/NutrientColumns.h"

#include <QDir>
#include <QSet>

#include <map>
#include <stdexcept>

using vantelo::store::Connection;

namespace dbbuild {

namespace {

struct FoodGroup {
    QString english;
    QString russian;
    ProteinSource protein = ProteinSource::Unknown;
};

struct CatalogueEntry {
    QString number; // the USDA food
    QString category1;
    QString category2;
    QString name;
};

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

std::map<QString, FoodGroup> readGroups(const QString &path)
{
    const TsvTable table = readTsv(path);
    const int code = table.column(QStringLiteral("FdGrp_Cd"));
    const int english = table.column(QStringLiteral("ENG"));
    const int russian = table.column(QStringLiteral("RUS"));
    const int protein = table.column(QStringLiteral("Protein"));
    std::map<QString, FoodGroup> groups;
    for (const QStringList &row : table.rows) {
        const ProteinSource source = row[protein] == u"animal" ? ProteinSource::Animal
            : row[protein] == u"plant"                         ? ProteinSource::Plant
                                                               : ProteinSource::Unknown;
        groups[row[code]] = {row[english], row[russian], source};
    }
    return groups;
}

const FoodGroup &groupOf(const std::map<QString, FoodGroup> &groups, const UsdaFood &food)
{
    const auto found = groups.find(food.group);
    if (found == groups.end())
        fail(QStringLiteral("food %1 is in the unknown group %2").arg(food.number, food.group));
    return found->second;
}

// Every USDA food under its long description, in lists split by name. The
// source describes a few foods twice alike; products are told apart by name
// alone, so a repeated description gets the food's USDA number.
std::vector<CatalogueEntry> englishCatalogue(const UsdaSource &source, const std::map<QString, FoodGroup> &groups)
{
    QSet<QString> described;
    std::vector<CatalogueEntry> entries;
    for (const auto &[code, group] : groups) {
        QStringList names;
        std::vector<const UsdaFood *> foods;
        for (const UsdaFood &food : source.foods) {
            if (food.group == code) {
                const bool repeated = described.contains(food.longDescription);
                described.insert(food.longDescription);
                names << (repeated ? QStringLiteral("%1 (USDA %2)").arg(food.longDescription, food.number)
                                   : food.longDescription);
                foods.push_back(&food);
            }
        }
        const QStringList lists = secondLevelLists(group.english, names);
        for (size_t i = 0; i < foods.size(); ++i)
            entries.push_back({foods[i]->number, group.english, lists[qsizetype(i)], names[qsizetype(i)]});
    }
    return entries;
}

// The Russian selection: every table in the folder lists USDA foods with their
// Russian category names and product name.
std::vector<CatalogueEntry> russianSelection(
    const QString &folder, const UsdaSource &source, const std::map<QString, FoodGroup> &groups)
{
    std::vector<CatalogueEntry> entries;
    QSet<QString> numbers;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString path = folder + u'/' + file;
        const TsvTable table = readTsv(path);
        const int number = table.column(QStringLiteral("NDB_No"));
        const int category1 = table.column(QStringLiteral("Name1category"));
        const int category2 = table.column(QStringLiteral("Name2category"));
        const int name = table.column(QStringLiteral("Name3category"));
        for (const QStringList &row : table.rows) {
            const UsdaFood &food = source.food(row[number]);
            if (groupOf(groups, food).russian != row[category1])
                fail(QStringLiteral("%1: food %2 belongs to \"%3\"")
                         .arg(path, row[number], groupOf(groups, food).russian));
            if (numbers.contains(row[number]))
                fail(QStringLiteral("%1: food %2 is chosen twice").arg(path, row[number]));
            numbers.insert(row[number]);
            entries.push_back({row[number], row[category1], row[category2], row[name]});
        }
    }
    return entries;
}

void requireUniqueNames(const std::vector<CatalogueEntry> &entries, const QString &language)
{
    QSet<QString> names;
    for (const CatalogueEntry &entry : entries) {
        if (names.contains(entry.name))
            fail(QStringLiteral("the %1 catalogue names two products \"%2\"").arg(language, entry.name));
        names.insert(entry.name);
    }
}

void insertProducts(Connection &db, const std::vector<CatalogueEntry> &entries, const UsdaSource &source,
    const std::map<QString, FoodGroup> &groups)
{
    const QStringList &columns = vantelo::store::distinctNutrientColumns();
    QString sql = QStringLiteral("INSERT INTO maintabl (Name1category, Name2category, Name3category");
    QString values = QStringLiteral(") VALUES (:n1, :n2, :n3");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        sql += QStringLiteral(", \"%1\"").arg(columns[i]);
        values += QStringLiteral(", :c%1").arg(i);
    }
    auto insert = db.prepare(sql + values + u')');
    for (const CatalogueEntry &entry : entries) {
        const UsdaFood &food = source.food(entry.number);
        const NutrientValues nutrients = catalogueValues(food, groupOf(groups, food).protein);
        insert.bind(u"n1", entry.category1).bind(u"n2", entry.category2).bind(u"n3", entry.name);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString parameter = QStringLiteral("c%1").arg(i);
            const auto value = nutrients.constFind(columns[i]);
            if (value == nutrients.constEnd())
                insert.bindNull(parameter);
            else
                insert.bind(parameter, *value);
        }
        insert.execute();
    }
}

// Household measures of the foods of the Russian selection, named in the
// catalogue's language.
void insertMeasures(Connection &db, const std::vector<CatalogueEntry> &selection,
    const std::vector<CatalogueEntry> &catalogue, const UsdaSource &source)
{
    QHash<QString, QString> nameOf;
    for (const CatalogueEntry &entry : catalogue)
        nameOf.insert(entry.number, entry.name);
    auto insert = db.prepare(QStringLiteral(
        "INSERT INTO Meri (NameCategory, st200, st250, lsmall, lbig) VALUES (:name, :st200, :st250, :lsmall, :lbig)"));
    for (const CatalogueEntry &entry : selection) {
        const auto measures = householdMeasures(source.weights.value(entry.number));
        if (!measures)
            continue;
        insert.bind(u"name", nameOf.value(entry.number))
            .bind(u"st200", measures->glass200)
            .bind(u"st250", measures->glass250)
            .bind(u"lsmall", measures->teaspoon)
            .bind(u"lbig", measures->tablespoon)
            .execute();
    }
}

void insertDefinitions(Connection &db, const QString &path, const QString &language)
{
    if (!QFile::exists(path))
        return;
    const TsvTable table = readTsv(path);
    const int kind = table.column(QStringLiteral("desc1"));
    const int met = table.column(QStringLiteral("MET"));
    const auto column = [&](const char *name) { return table.column(QString::fromLatin1(name) + u'_' + language); };
    const int category1 = column("Name1category");
    const int category2 = column("Name2category");
    const int name = column("Name3category");
    const int unit = column("Razmernost");
    auto insert
        = db.prepare(QStringLiteral("INSERT INTO EnergyDef (Name1category, Name2category, Name3category, "
                                    "Razmernost, kkalperkghour, desc1) VALUES (:n1, :n2, :n3, :unit, :met, :kind)"));
    for (const QStringList &row : table.rows) {
        if (row[kind] != u"upr" && row[kind] != u"mer")
            fail(QStringLiteral("%1: unknown kind \"%2\"").arg(path, row[kind]));
        insert.bind(u"n1", row[category1]).bind(u"n2", row[category2]).bind(u"n3", row[name]).bind(u"unit", row[unit]);
        insert.bind(u"kind", row[kind]);
        // Measurements have no energy rate.
        if (row[kind] == u"upr")
            insert.bind(u"met", row[met].toDouble());
        else
            insert.bindNull(u"met");
        insert.execute();
    }
}

} // namespace

void fillProduct(Connection &db, const QString &language, const QString &dataFolder)
{
    const UsdaSource source = readUsdaSource(dataFolder + QStringLiteral("/usda-sr21"));
    const auto groups = readGroups(dataFolder + QStringLiteral("/catalogue/groups.tsv"));
    const auto selection = russianSelection(dataFolder + QStringLiteral("/catalogue/russian"), source, groups);
    const auto catalogue = language == u"ENG" ? englishCatalogue(source, groups) : selection;
    requireUniqueNames(catalogue, language);

    insertProducts(db, catalogue, source, groups);
    insertMeasures(db, selection, catalogue, source);
    insertDefinitions(db, dataFolder + QStringLiteral("/catalogue/definitions.tsv"), language);
}

} // namespace dbbuild
