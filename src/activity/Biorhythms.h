#pragma once

#include <QDateTime>

#include <array>

namespace vantelo {

// The three biorhythm curves of a date of birth: 21 daily points from ten
// days before to ten days after the moment, in percent.
struct Biorhythms {
    static constexpr int kPoints = 21;
    static constexpr int kToday = 10; // the point of the moment itself
    struct Curve {
        int legendText; // 164, 165, 166
        std::array<double, kPoints> values {};
    };
    qint64 days = 0; // whole calendar days between the date of birth and the moment
    std::array<QDateTime, kPoints> moments;
    std::array<Curve, 3> curves;
};

// The periods in days, as given (not 23, 28 and 33).
inline constexpr long double kBiorhythmPeriods[3] = {23.688437L, 28.426125L, 33.163812L};

// Computed in long double and stored as double. A date of birth in the
// future counts its distance like one in the past.
Biorhythms computeBiorhythms(QDate birthDate, const QDateTime &now);

} // namespace vantelo
