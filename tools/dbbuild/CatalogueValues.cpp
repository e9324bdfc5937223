#include "CatalogueValues.h"

#include <cmath>

namespace dbbuild {

namespace {

struct SourceField {
    const char *column;
    int field; // 1-based position in ABBREV.txt
    double factor; // source unit to catalogue unit
};

// Copper is mg in the source and µg in the catalogue; beta-carotene is µg in
// the source and mg in the catalogue. All other units agree.
constexpr SourceField kFields[] = {
    {"Water", 3, 1},
    {"Kilocalorie", 4, 1},
    {"Protein", 5, 1},
    {"Oil", 6, 1},
    {"Carbohydrate", 8, 1},
    {"PishVol", 9, 1},
    {"Monosahar", 10, 1},
    {"Ca", 11, 1},
    {"Fe", 12, 1},
    {"Mg", 13, 1},
    {"P", 14, 1},
    {"K", 15, 1},
    {"Na", 16, 1},
    {"Zn", 17, 1},
    {"Cu", 18, 1000},
    {"Mn", 19, 1},
    {"Se", 20, 1},
    {"VitC", 21, 1},
    {"VitB1", 22, 1},
    {"VitB2", 23, 1},
    {"Niacin", 24, 1},
    {"PantKisl", 25, 1},
    {"VitB6", 26, 1},
    {"Folati", 27, 1},
    {"Holin", 31, 1},
    {"VitB12", 32, 1},
    {"VitA", 34, 1},
    {"Bkarotin", 37, 0.001},
    {"VitE", 41, 1},
    {"VitK", 42, 1},
    {"NJK", 43, 1},
    {"MNJK", 44, 1},
    {"PNJK", 45, 1},
};

// Removes the binary noise of a unit conversion (0.016 × 1000 is not 16 in
// floating point) without touching the source's own digits.
double tidy(double value)
{
    return std::round(value * 1e9) / 1e9;
}

} // namespace

NutrientValues catalogueValues(const UsdaFood &food, ProteinSource protein)
{
    NutrientValues values;
    for (const SourceField &field : kFields) {
        if (const auto &value = food.abbrev[size_t(field.field)])
            values.insert(QString::fromLatin1(field.column), tidy(*value * field.factor));
    }
    const auto measured = [&](const char *column) { return values.contains(QString::fromLatin1(column)); };
    const auto value = [&](const char *column) { return values.value(QString::fromLatin1(column)); };

    if (measured("Protein") && protein != ProteinSource::Unknown)
        values.insert(
            protein == ProteinSource::Animal ? QStringLiteral("JivBel") : QStringLiteral("RastBel"), value("Protein"));
    if (measured("Carbohydrate") && measured("PishVol") && measured("Monosahar")) {
        const double polysaccharides = tidy(value("Carbohydrate") - value("PishVol") - value("Monosahar"));
        if (polysaccharides >= 0)
            values.insert(QStringLiteral("Polisahar"), polysaccharides);
    }
    return values;
}

} // namespace dbbuild
