#pragma once

#include <QStringList>

#include <vector>

class QTableWidget;

namespace vantelo {

// The grid of portions shared by the day view and the menu page: nine
// columns (time, product, mass, protein, fat, carbohydrate, energy, bread
// units, a delete icon), read-only, whole rows selected.
inline constexpr int kEntryGridDeleteColumn = 8;
QTableWidget *newEntryGrid(const char *name);

// Shows the rows: the first `itemRows` with a delete icon, the summary rows
// below them in bold.
void showEntryRows(QTableWidget &grid, const std::vector<QStringList> &rows, int itemRows);

} // namespace vantelo
