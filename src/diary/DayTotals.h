#pragma once

#include "nutrition/NutrientParameters.h"
#include "store/Databases.h"
#include "store/NutrientColumns.h"

#include <QDate>

namespace vantelo {

// What one profile ate on one day, totalled for every nutrient column: each
// diary entry of the day contributes its mass × the product's value per
// 100 g / 100, the product valued as the user's dish of that name if there
// is one, else as the catalogue product; a product in neither adds nothing.
// Each entry's product is read once, whatever the number of columns asked.
class DayTotals : public DayConsumption
{
public:
    static constexpr QStringView kDayEntriesSql
        = u"Select * From Foodprofile where (datetimenow BETWEEN :daymestart AND :daymeend) And (profile = :profile)";

    DayTotals(store::Databases &databases, const QString &profile, QDate day, double XEvalue);

    // The day's total of a parameter; for bread units, the carbohydrate total
    // divided by the grams of carbohydrate per bread unit (0 while that is 0).
    double total(int parameter) const override;
    int entryCount() const { return m_entries; }

private:
    std::array<double, store::kColumnParameterCount> m_columns{};
    double m_XEvalue;
    int m_entries = 0;
};

} // namespace vantelo
