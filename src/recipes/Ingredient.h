#pragma once

#include <QString>

namespace vantelo {

// One row of a recipe's ingredient list: the name of a catalogue product or
// of the user's dish, its mass in grams as typed, and the mass as the card
// shows it (the user may word it differently, "2 cups").
struct Ingredient {
    QString name;
    QString mass;
    QString shownMass;
    bool operator==(const Ingredient &) const = default;
};

} // namespace vantelo
