/*
 * Turns rates and durations into whole kilocalories and a share of the norm for the progress bar;
 * every result is truncated toward zero, not rounded.
 */
#include "activity/EnergyEstimate.h"

#include "base/texts/Texts.h"

#include <algorithm>
#include <cmath>

namespace vantelo {

namespace {
constexpr int kNoNormText = 31;
} // namespace

int energyForDuration(double rate, double bodyMassKg, int minutes)
{
    // E.g. rate 6, 70 kg, 30 minutes: 30·6·70/60 = 210.
    return int(std::trunc(minutes * rate * bodyMassKg / 60));
}

int energyForEditedDuration(double storedEnergy, double storedMinutes, int minutes)
{
    if (storedMinutes == 0)
        return 0;
    // E.g. 200 kcal stored for 40 minutes, changed to 30 minutes: 30·200/40 = 150.
    return int(std::trunc(minutes * storedEnergy / storedMinutes));
}

EnergyShare energyShare(double energy, double dailyEnergyNorm, const Texts &texts)
{
    if (dailyEnergyNorm == 0)
        return {0, texts.TextByNumber(kNoNormText)};
    const double percent = std::trunc(energy / dailyEnergyNorm * 100);
    // E.g. 2500 against a norm of 2000: percent 125, bar 100, label "125%".
    return {int(std::clamp(percent, 0.0, 100.0)), QString::number(percent, 'f', 0) + u'%'};
}

} // namespace vantelo
