#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace vantelo::store {

// Parameters 0 to 60 have a column in maintabl and Dish, named here in index
// order. Parameters 10 and 57 share the column "Fitster", so the tables hold
// 60 distinct nutrient columns. Parameter 61 (bread units) has no column.
inline constexpr int kColumnParameterCount = 61;
inline constexpr std::array<const char16_t *, kColumnParameterCount> kNutrientColumns
    = {u"Protein", u"JivBel", u"RastBel", u"Oil", u"MNJK", u"PNJK", u"OMega6", u"OMega3", u"Fosfolip", u"NJK",
        u"Fitster", u"Carbohydrate", u"Polisahar", u"PishVol", u"Monosahar", u"VitC", u"VitB1", u"VitB2", u"VitB6",
        u"Niacin", u"VitB12", u"Folati", u"PantKisl", u"Biotin", u"VitA", u"Bkarotin", u"VitE", u"VitD", u"VitK", u"Ca",
        u"P", u"Mg", u"K", u"Na", u"Cl", u"Fe", u"Zn", u"J", u"Cu", u"Mn", u"Se", u"Cr", u"Mo", u"F", u"Inozit",
        u"LKart", u"Ubihinon", u"LipKisl", u"VitU", u"VitB13", u"PraamKisl", u"Holin", u"Co", u"Si", u"Indol3",
        u"Flovan", u"Izoflovan", u"Fitster", u"GlukSulf", u"Kilocalorie", u"Water"};

// The column name of a parameter 0..60.
QString nutrientColumn(int parameter);
// The same, as a quoted identifier for composing a statement. Throws
// DatabaseError for an index outside 0..60: only names from the fixed list
// are ever composed into a statement.
QString quotedNutrientColumn(int parameter);
// The 60 distinct column names, in table order (the second "Fitster" left out).
const QStringList &distinctNutrientColumns();

// The text column of WordTrans for a language code ("RUS", "ENG"), quoted;
// throws DatabaseError for a code that is not a known language.
QString quotedLanguageColumn(const QString &languageCode);
inline const QStringList kLanguageCodes = {QStringLiteral("RUS"), QStringLiteral("ENG")};

} // namespace vantelo::store
