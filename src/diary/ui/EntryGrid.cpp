/*
 * Creates and fills the read-only nine-column grid of portions. newEntryGrid sets table behaviour,
 * the bread-unit column width and an empty header for the delete column. showEntryRows replaces
 * all rows from string lists, right-aligning the columns from mass on, bolding the summary rows
 * and giving only item rows a delete icon.
 */
#include "diary/ui/EntryGrid.h"

#include "common/ui/DeleteIcon.h"
#include "common/ui/Named.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vantelo {

namespace {
constexpr int kRowHeight = 21;
constexpr int kBreadUnitColumn = 7;
} // namespace

QTableWidget *newEntryGrid(const char *name)
{
    // Zero rows at first; showEntryRows sets the count.
    auto *grid = named(name, new QTableWidget(0, 9));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // With a custom policy the grid emits customContextMenuRequested instead of showing a default
    // menu.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The other columns are sized from their headers once the texts are set.
    grid->setColumnWidth(kBreadUnitColumn, 74);
    grid->setHorizontalHeaderItem(
        kEntryGridDeleteColumn, new QTableWidgetItem(QString())); // the icon column has no title
    return grid;
}

void showEntryRows(QTableWidget &grid, const std::vector<QStringList> &rows, int itemRows)
{
    // Dropping to zero rows first discards every old item before the new count is set.
    grid.setRowCount(0);
    grid.setRowCount(int(rows.size()));
    // The icon is built on the first call and shared by every later call and grid.
    static const QIcon icon = deleteIcon();
    for (int row = 0; row < int(rows.size()); ++row) {
        const QStringList &cells = rows[size_t(row)];
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Rows at or past itemRows are the summary rows.
            if (row >= itemRows) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            grid.setItem(row, column, item);
        }
        if (row < itemRows) {
            auto *remove = new QTableWidgetItem(icon, QString());
            remove->setFlags(Qt::ItemIsEnabled); // clicked, never selected
            grid.setItem(row, kEntryGridDeleteColumn, remove);
        }
    }
}

} // namespace vantelo
