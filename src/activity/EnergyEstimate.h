#pragma once

#include <QString>

namespace vantelo {

class Texts;

// Energy spent by an exercise: its rate in kilocalories per kilogram of body
// mass per hour, for the body mass and the minutes, whole kilocalories.
int energyForDuration(double rate, double bodyMassKg, int minutes);
// While an edited row is being changed its own rate holds: the energy it had
// for its duration, scaled to the new duration (0 when it had none).
int energyForEditedDuration(double storedEnergy, double storedMinutes, int minutes);

// The share of the daily energy norm: the bar's value, kept in 0 … 100 (a
// progress bar ignores a value outside its range), and the real percent as
// its label shows it; with a norm of 0 the bar is empty and the label is
// text 31.
struct EnergyShare {
    int bar = 0;
    QString label;
};
EnergyShare energyShare(double energy, double dailyEnergyNorm, const Texts &texts);

} // namespace vantelo
