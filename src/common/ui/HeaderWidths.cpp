#include "common/ui/HeaderWidths.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace vantelo {

namespace {
constexpr int kCellPadding = 16; // the cell's margins and the grid lines
} // namespace

int headerTextWidth(const QTableWidget &grid, int column)
{
    const QHeaderView &header = *grid.horizontalHeader();
    header.ensurePolished(); // a look's style sheet sets the font when the header is polished
    QFont font = header.font();
    const QVariant own = grid.model()->headerData(column, Qt::Horizontal, Qt::FontRole);
    if (own.canConvert<QFont>())
        font = own.value<QFont>().resolve(font);
    const QString text = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return QFontMetrics(font).horizontalAdvance(text);
}

void fitColumnsToHeaders(QTableWidget &grid, std::span<const int> margins)
{
    const int figureWidth = QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("1234.56")) + kCellPadding;
    for (int column = 0; column < int(margins.size()) && column < grid.columnCount(); ++column)
        grid.setColumnWidth(column, std::max(headerTextWidth(grid, column) + margins[size_t(column)], figureWidth));
}

} // namespace vantelo
