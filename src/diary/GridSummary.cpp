#include "diary/GridSummary.h"

#include "base/texts/Texts.h"
#include "common/NumberText.h"

#include <array>
#include <cmath>

namespace vantelo {

namespace {
constexpr int kTotalsText = 148;
constexpr int kPercentText = 186;
constexpr int kNoNormText = 31;
constexpr int kColumns = 8; // time, product, mass, protein, fat, carbohydrate, energy, bread units
} // namespace

void appendSummaryRows(std::vector<QStringList> &rows, const DailyNorms &norms, double XEneed, const Texts &texts)
{
    if (rows.empty())
        return;
    QStringList totals {QString(), texts.TextByNumber(kTotalsText)};
    std::array<double, kColumns> sums {};
    for (int column = 2; column < kColumns; ++column) {
        for (const QStringList &row : rows) {
            double value = 0;
            if (parseNumber(row.value(column), &value) && std::isfinite(value))
                sums[size_t(column)] += value;
        }
        totals << generalText(sums[size_t(column)]);
    }
    rows.push_back(totals);

    const double columnNorms[] = {norms[kProtein], norms[kFat], norms[kCarbohydrate], norms[kEnergy], XEneed};
    QStringList percent {QString(), texts.TextByNumber(kPercentText), QString()};
    for (int column = 3; column < kColumns; ++column) {
        const double norm = columnNorms[column - 3];
        percent << (norm != 0 ? fixedText(sums[size_t(column)] / norm * 100, 4) + u'%'
                              : texts.TextByNumber(kNoNormText));
    }
    rows.push_back(percent);
}

} // namespace vantelo
