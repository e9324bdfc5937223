#include "store/Schema.h"

#include "store/NutrientColumns.h"

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

namespace {

// The category columns and the 60 nutrient columns shared by maintabl and Dish.
QString productColumnsSql()
{
    QString sql = u"Name1category TEXT, Name2category TEXT, Name3category TEXT"_s;
    for (const QString &column : distinctNutrientColumns())
        sql += u", \""_s + column + u"\" REAL"_s;
    return sql;
}

// Definitions of exercises and measurements, in both kinds of database.
const QString kEnergyDefSql = uR"(
CREATE TABLE EnergyDef (Name1category TEXT, Name2category TEXT, Name3category TEXT,
                        Razmernost TEXT, kkalperkghour REAL, desc1 TEXT);
CREATE INDEX EnergyDef_name ON EnergyDef (Name3category);
CREATE INDEX EnergyDef_categories ON EnergyDef (Name1category, Name2category);
)"_s;

} // namespace

QString productSchemaSql()
{
    return u"CREATE TABLE maintabl ("_s + productColumnsSql() + uR"();
CREATE INDEX maintabl_name ON maintabl (Name3category);
CREATE INDEX maintabl_categories ON maintabl (Name1category, Name2category);
CREATE TABLE Meri (NameCategory TEXT, st200 TEXT, st250 TEXT, lsmall TEXT, lbig TEXT);
CREATE INDEX Meri_name ON Meri (NameCategory);
)"_s + kEnergyDefSql;
}

// Every look-up that runs per day or per row has an index: the day range by
// profile and moment (holding product and mass, so a period's intake reads
// the index alone); a product or measure by name, profile and moment (mass
// history, entry matching, the merge's records); the logged names of a kind
// by profile; dishes and definitions by name.
QString personalSchemaSql()
{
    return uR"(
CREATE TABLE Foodprofile (id INTEGER PRIMARY KEY AUTOINCREMENT, Datetimenow TEXT, Productname TEXT,
                          Mass REAL, profile TEXT);
CREATE INDEX Foodprofile_day ON Foodprofile (profile, Datetimenow, Productname, Mass);
CREATE INDEX Foodprofile_product ON Foodprofile (Productname, profile, Datetimenow);
CREATE TABLE Zamer (id INTEGER PRIMARY KEY AUTOINCREMENT, Datetimenow TEXT, Name3category TEXT, Znach REAL,
                    povtor REAL, rashod REAL, razmernost TEXT, profile TEXT, desc1 TEXT, desc2 NUMERIC,
                    desc3 NUMERIC);
CREATE INDEX Zamer_day ON Zamer (profile, Datetimenow);
CREATE INDEX Zamer_name ON Zamer (Name3category, profile, Datetimenow);
CREATE INDEX Zamer_kind ON Zamer (profile, desc1, Name3category);
CREATE TABLE Dish ()"_s
        + productColumnsSql() + uR"();
CREATE INDEX Dish_name ON Dish (Name3category);
CREATE INDEX Dish_categories ON Dish (Name1category, Name2category);
)"_s + kEnergyDefSql;
}

QString languageSchemaSql()
{
    return u"CREATE TABLE WordTrans (Number INTEGER PRIMARY KEY, RUS TEXT, ENG TEXT);"_s;
}

const QStringList &productTables()
{
    static const QStringList tables = {u"maintabl"_s, u"Meri"_s, u"EnergyDef"_s};
    return tables;
}

const QStringList &personalTables()
{
    static const QStringList tables = {u"Foodprofile"_s, u"Zamer"_s, u"Dish"_s, u"EnergyDef"_s};
    return tables;
}

const QStringList &languageTables()
{
    static const QStringList tables = {u"WordTrans"_s};
    return tables;
}

} // namespace vantelo::store
