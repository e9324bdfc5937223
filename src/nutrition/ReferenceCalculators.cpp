#include "nutrition/ReferenceCalculators.h"

#include <algorithm>
#include <cmath>

namespace vantelo {

std::optional<ReferenceEstimates> referenceEstimates(const BodyProfile &body, int activityItem, double waistCm)
{
    const bool male = body.sex == BodyProfile::kMale;
    if (!male && body.sex != BodyProfile::kFemale)
        return std::nullopt;
    const double factor = activityItem >= 0 && activityItem < int(kExtraActivityFactors.size())
        ? kExtraActivityFactors[size_t(activityItem)]
        : 0;
    const double w = body.mass;
    const double h = body.height;
    const double a = body.age;

    ReferenceEstimates e;
    e.harrisBenedict = (male ? 66.47 + 13.75 * w + 5 * h - 4.74 * a : 655.1 + 9.6 * w + 1.85 * h - 4.68 * a) * factor;
    e.mifflinStJeor = (9.99 * w + 6.25 * h - 4.92 * a + (male ? 5 : -161)) * factor;
    e.simplifiedHarris = (male ? 66 + 13.7 * w + 5 * h - 6.8 * a : 665 + 9.6 * w + 1.8 * h - 4.7 * a) * factor;

    const double waistInches = waistCm / 2.54;
    const double pounds = w / 0.45359237;
    int bodyFatPercent = 0;
    if (pounds > 0) {
        const double fraction = (4.15 * waistInches - 0.082 * pounds - (male ? 98.42 : 76.76)) / pounds;
        bodyFatPercent = int(std::trunc(fraction * 100));
    }
    if (bodyFatPercent >= 0) {
        e.bodyFatPercent = bodyFatPercent;
        e.katchMcArdle = (370 + 21.6 * (100 - bodyFatPercent) * w / 100) * factor;
    }
    e.bodyMassIndex = h > 0 ? w * 10000 / (h * h) : 0;
    return e;
}

EnergyRatio energyRatio(double proteinGrams, double fatGrams, double carbohydrateGrams)
{
    double p = proteinGrams * 4.1;
    double f = fatGrams * 9.3;
    double c = carbohydrateGrams * 4.1;
    double divisor = std::min({p, f, c});
    if (divisor == 0)
        divisor = std::min(p, f);
    if (divisor != 0) {
        p /= divisor;
        f /= divisor;
        c /= divisor;
    }
    return {p, f, c};
}

} // namespace vantelo
