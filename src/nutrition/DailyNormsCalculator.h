#pragma once

#include "nutrition/NutrientParameters.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vantelo {

// The inputs of the daily norms, as the profile tab holds them.
struct BodyProfile
{
    static inline const QString kMale = QStringLiteral("М");
    static inline const QString kFemale = QStringLiteral("Ж");

    QString sex = kMale;    // "М", "Ж", or empty when none is chosen
    double mass = 0;        // kg
    double height = 0;      // cm
    QDate birthDate;
    quint8 age = 0;         // whole years, in 8 bits as the rules count them
    QString activityCoefficient = QStringLiteral("1,4");
    bool pregnancy = false;
    bool breastFeeding = false;
    bool farNorth = false;
    QString profile;
    bool manual = false;
    double XEvalue = 12.5;
    double XEneed = 20;
};

// The norms in force and the basal metabolic rate they came from. Values
// that need a sex keep their previous state while none is chosen.
struct NormState
{
    DailyNorms norms{};
    double basalMetabolicRate = 0; // kcal a day
};

// Whole years between two moments: their difference in milliseconds divided
// by 365.25 days, kept in 8 bits (256 years read as 0).
quint8 ageInYears(const QDateTime &now, QDate birthDate);
// "1,4" → 1.4; the coefficient is written with a decimal comma.
double activityCoefficientValue(const QString &text);

// Computes every norm from the body data (its age is set from `now`); in
// manual mode the manual norms replace them all.
void ComputeDailyNorms(BodyProfile &body, const QDateTime &now, const DailyNorms &manualNorms, NormState &state);

} // namespace vantelo
