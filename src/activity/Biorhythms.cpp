/*
 * Samples three sine curves, one per period in kBiorhythmPeriods, over the 21 days around the
 * moment; each value is sin(2π·k/period)·100, with k the point's distance in days from birth, so
 * every value lies within −100 … 100.
 */
#include "activity/Biorhythms.h"

#include <cmath>
#include <cstdlib>

namespace vantelo {

Biorhythms computeBiorhythms(QDate birthDate, const QDateTime &now)
{
    constexpr long double kTwoPi = 6.283185307179586477L;
    constexpr int kLegendTexts[3] = {164, 165, 166};
    Biorhythms result;
    result.days = std::llabs(birthDate.daysTo(now.date()));
    for (int curve = 0; curve < 3; ++curve)
        result.curves[size_t(curve)].legendText = kLegendTexts[curve];
    for (int i = 0; i < Biorhythms::kPoints; ++i) {
        // At the centre point (i = kToday) k equals days; with days = 100, the first point has k =
        // 90.
        const qint64 k = result.days + i - Biorhythms::kToday;
        result.moments[size_t(i)] = now.addDays(i - Biorhythms::kToday);
        for (int curve = 0; curve < 3; ++curve) {
            result.curves[size_t(curve)].values[size_t(i)]
                = double(std::sin(kTwoPi * static_cast<long double>(k) / kBiorhythmPeriods[curve]) * 100.0L);
        }
    }
    return result;
}

} // namespace vantelo
