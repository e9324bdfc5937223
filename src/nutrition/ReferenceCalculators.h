#pragma once

#include "nutrition/DailyNormsCalculator.h"

#include <array>
#include <optional>

namespace vantelo {

// The reference estimates of the norms window: basal metabolism by three
// formulas and by lean mass, the body-fat share from the waist, and the
// body-mass index.
inline constexpr std::array<double, 7> kExtraActivityFactors = {1.2, 1.375, 1.14625, 1.55, 1.6375, 1.725, 1.9};

struct ReferenceEstimates {
    double harrisBenedict = 0; // kcal a day
    double mifflinStJeor = 0;
    double simplifiedHarris = 0;
    // Nothing where the waist formula leaves its range (a negative share):
    // neither the share nor the lean-mass estimate built on it has a value.
    std::optional<int> bodyFatPercent;
    std::optional<double> katchMcArdle;
    double bodyMassIndex = 0;
};

// `activityItem` is the chosen activity level 0..6, or -1 (factor 0). With
// no sex chosen the sex-dependent estimates are nothing.
std::optional<ReferenceEstimates> referenceEstimates(const BodyProfile &body, int activityItem, double waistCm);

// The energy shares of protein, fat and carbohydrate of the manual norms,
// relative to the smallest of them.
struct EnergyRatio {
    double protein = 0;
    double fat = 0;
    double carbohydrate = 0;
};
EnergyRatio energyRatio(double proteinGrams, double fatGrams, double carbohydrateGrams);

} // namespace vantelo
