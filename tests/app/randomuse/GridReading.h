#pragma once

#include <QStringList>

#include <array>

class QTableWidget;

namespace vantelo::test {

// The cell texts of columns 0 to 7 of every row of a day or menu grid.
QList<QStringList> gridTexts(const QTableWidget &grid);

// The norms the percent row divides by: protein, fat, carbohydrate, energy
// and the daily bread units.
using SummaryNorms = std::array<double, 5>;

// What is wrong with the two summary rows under a grid's item rows, one line
// per problem: every total of columns 2 to 7 must be the sum of the item
// rows' cells as shown, every percentage that total against its norm as far
// as the rounding of the cells goes. A grid without rows has no summary.
QStringList summaryProblems(const QList<QStringList> &rows, const SummaryNorms &norms);

} // namespace vantelo::test
