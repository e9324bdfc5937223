#pragma once

#include <span>

class QTableWidget;

namespace vantelo {

// The pixel width of a column's header text in the font the header draws it
// in: the header's own font (which a look or the program font may have
// changed), unless the column's header item carries a font of its own.
int headerTextWidth(const QTableWidget &grid, int column);

// Columns 0 up to margins.size() - 1 each take their header text's width
// plus their margin, and never less than a value of the grid ("1234.56")
// takes, so a short header does not cut its figures; the other columns keep
// their widths.
void fitColumnsToHeaders(QTableWidget &grid, std::span<const int> margins);

} // namespace vantelo
