#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace dbbuild {

// The USDA National Nutrient Database for Standard Reference, Release 21, as
// far as the catalogue uses it. Fields are "^"-separated, texts between "~",
// and an empty field is a value that was not measured.
inline constexpr int kAbbrevFields = 51;

struct UsdaFood {
    QString number; // NDB_No, five digits
    QString group; // FdGrp_Cd, four digits
    QString longDescription;
    // ABBREV.txt fields by their 1-based position; unset where not measured.
    std::array<std::optional<double>, kAbbrevFields + 1> abbrev;
};

struct UsdaWeight {
    double amount = 0;
    QString measure; // "cup", "tbsp", "cup, chopped" …
    double grams = 0;
};

struct UsdaSource {
    std::vector<UsdaFood> foods; // in NDB_No order
    QHash<QString, size_t> foodIndex;
    QHash<QString, std::vector<UsdaWeight>> weights;

    const UsdaFood &food(const QString &number) const; // throws when absent
};

// Reads ABBREV.txt, FOOD_DES.txt and WEIGHT.txt from a folder; throws
// std::runtime_error naming the file and line of any fault.
UsdaSource readUsdaSource(const QString &folder);

} // namespace dbbuild
