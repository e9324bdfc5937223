#pragma once

#include "recipes/Ingredient.h"

#include <QString>

#include <vector>

namespace vantelo {

// The text formats of a recipe's Sostav.csv and Act.csv. Lines end in CR LF;
// LF alone reads too, and the last line end starts no further line.

// Sostav.csv: three lines per ingredient (name, mass, mass as shown); a last
// group with fewer lines reads as empty cells.
std::vector<Ingredient> readIngredients(const QString &text);
// A line break inside a cell would shift every later ingredient by a line,
// so it is written as a space.
QString writeIngredients(const std::vector<Ingredient> &ingredients);

// Act.csv: the instruction text, one line of the file per line of the text.
QString readInstructions(const QString &text);
QString writeInstructions(const QString &instructions);

} // namespace vantelo
