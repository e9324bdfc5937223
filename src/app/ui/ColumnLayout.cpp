#include "app/ui/ColumnLayout.h"

#include "app/ui/MainWindow.h"
#include "common/ui/HeaderWidths.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>

#include <span>

namespace vantelo {

namespace {

// What the square delete-icon column takes its side from.
enum class IconSide {
    DateField, // the height of the diary date field, the size the icon is drawn for
    RowHeight, // the grid's own row height
};

// A grid's headed columns, from column 0, each with the margin added to its
// header text's width; the columns after them up to the icon column keep
// their widths.
struct GridWidths {
    const char *grid;
    std::span<const int> margins;
    IconSide iconSide;
};

constexpr int kDiaryMargins[] = {20, 120, 20, 20, 20, 20, 20}; // the bread units keep their width
constexpr int kEntryMargins[] = {20, 120, 20, 20, 20, 20, 20, 20};
constexpr int kMeasurementMargins[] = {20, 120, 20, 20};
constexpr int kRecipeMargins[] = {120, 20, 120};

const GridWidths kGridWidths[] = {
    {"StringGridEatDay", kDiaryMargins, IconSide::DateField},
    {"StringGridsport", kEntryMargins, IconSide::DateField},
    {"StringGridmenu", kEntryMargins, IconSide::DateField},
    {"StringGridMeasure", kMeasurementMargins, IconSide::RowHeight},
    {"StringGridRecept", kRecipeMargins, IconSide::DateField},
};

// A grid's columns from column 0, each shown while its menu item is checked.
struct GridSwitches {
    const char *grid;
    std::span<const char *const> items;
};

constexpr const char *kDiarySwitches[]
    = {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItem22", "MenuItem23", "MenuItem24", "MenuItem25", "MenuItem35"};
constexpr const char *kExerciseSwitches[]
    = {"MenuItem16", "MenuItem17", "MenuItem18", "MenuItem19", "MenuItem20", "MenuItem21", "MenuItem36", "MenuItem37"};

const GridSwitches kGridSwitches[] = {
    {"StringGridEatDay", kDiarySwitches},
    {"StringGridmenu", kDiarySwitches},
    {"StringGridsport", kExerciseSwitches},
};

} // namespace

ColumnLayout::ColumnLayout(MainWindow &window) : QObject(&window), m_window(window)
{
    // The diary and the menu grid share their switches: each is connected once.
    for (const GridSwitches &switches : kGridSwitches) {
        for (const char *item : switches.items) {
            connect(window.findChild<QAction *>(QString::fromLatin1(item)), &QAction::triggered, this,
                &ColumnLayout::SetColumnVisibility, Qt::UniqueConnection);
        }
    }
}

void ColumnLayout::SetColumnWidths()
{
    const int dateFieldHeight = m_window.nutritionPage()->diaryDate()->sizeHint().height();
    for (const GridWidths &entry : kGridWidths) {
        auto *grid = m_window.findChild<QTableWidget *>(QString::fromLatin1(entry.grid));
        if (!grid)
            continue;
        fitColumnsToHeaders(*grid, entry.margins);
        const int side
            = entry.iconSide == IconSide::DateField ? dateFieldHeight : grid->verticalHeader()->defaultSectionSize();
        // Qt's least width follows the header font's widest letter; the icon is narrower.
        grid->horizontalHeader()->setMinimumSectionSize(side);
        grid->setColumnWidth(grid->columnCount() - 1, side);
    }
}

void ColumnLayout::SetColumnVisibility()
{
    for (const GridSwitches &entry : kGridSwitches) {
        auto *grid = m_window.findChild<QTableWidget *>(QString::fromLatin1(entry.grid));
        if (!grid)
            continue;
        for (int column = 0; column < int(entry.items.size()); ++column) {
            const auto *item = m_window.findChild<QAction *>(QString::fromLatin1(entry.items[size_t(column)]));
            grid->setColumnHidden(column, !item->isChecked());
        }
    }
}

} // namespace vantelo
