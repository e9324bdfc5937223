/*
 * Ties the nutrition tab's diary grid to the food diary. refresh rebuilds the grid from dayGrid
 * for the page's date and keeps the stored entry behind each entry row in m_entries, so row
 * indexes map back to entries. Clicks, the context menu and its actions record m_selectedRow and
 * then edit or delete through it. addOrSave inserts a new entry or, while m_edited holds one,
 * replaces it. setEditing is where edit mode changes, switching the add button's text and noting
 * the spin value; each write ends with refresh, so grid and totals match the database.
 */
#include "diary/ui/DayView.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/NumberText.h"
#include "common/ui/Card.h"
#include "diary/FoodDiary.h"
#include "diary/ui/EntryGrid.h"
#include "nutrition/ui/CatalogueController.h"
#include "nutrition/ui/NutritionPage.h"
#include "store/DateTimeText.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

#include <algorithm>

namespace vantelo {

namespace {

constexpr int kAddText = 77;
constexpr int kSaveEditText = 78;
constexpr int kBreadUnitColumn = 7;

// A bar of the share of a daily norm, full at the norm, with the amount and
// the norm written on it.
void showShareOfNorm(QProgressBar &bar, double amount, double norm)
{
    // A zero or negative norm shows an empty bar instead of dividing by it.
    const double percent = norm > 0 ? amount / norm * 100 : 0;
    // Clamped to 0–100 and rounded to the nearest: 49.6 percent shows 50 and 180 percent a full
    // bar.
    bar.setValue(int(std::clamp(percent, 0.0, 100.0) + 0.5));
    bar.setFormat(fixedText(amount, 4) + QStringLiteral(" / ") + fixedText(norm, 4));
}

} // namespace

DayView::DayView(AppContext &context, MainWindow &window)
    : QObject(&window), m_context(context), m_window(window), m_grid(newEntryGrid("StringGridEatDay"))
{
    NutritionPage &page = *window.nutritionPage();
    page.diaryArea()->content()->addWidget(m_grid);

    QWidget *main = &window;
    connect(m_grid, &QTableWidget::cellClicked, this,
        guarded(context, main, [this](int row, int column) { cellClicked(row, column); }));
    connect(m_grid, &QTableWidget::customContextMenuRequested, this,
        guarded(context, main, [this](const QPoint &position) { showContextMenu(position); }));
    connect(page.addEntry, &QPushButton::clicked, this, guarded(context, main, [this] { addOrSave(); }));
    connect(&page, &NutritionPage::diaryDateChanged, this, guarded(context, main, [this] {
        // The edited entry belongs to the day that was shown.
        cancelEdit();
        refresh();
    }));
    // Choosing the nutrition tab or its diary page shows the day afresh (the
    // tabs switch during start-up too, before there is a diary to show).
    connect(window.tabs(), &QTabWidget::currentChanged, this, guarded(context, main, [this](int index) {
        if (m_context.StartupDone() && m_window.tabs()->widget(index) == m_window.nutritionPage())
            refresh();
    }));
    connect(page.subTabs(), &QTabWidget::currentChanged, this, guarded(context, main, [this](int index) {
        // Index 0 is the diary sub-tab, where the add button is made visible before the day is
        // shown.
        if (m_context.StartupDone() && index == 0) {
            m_window.nutritionPage()->addEntry->show();
            refresh();
        }
    }));
    // A product chosen in the catalogue ends any edit, so the next press inserts rather than
    // replaces.
    connect(window.catalogueController(), &CatalogueController::productSelected, this, [this] { cancelEdit(); });
    const MainMenus &menus = window.menus();
    connect(menus.diaryGridPopup->findChild<QAction *>(QStringLiteral("MenuItem7")), &QAction::triggered, this,
        guarded(context, main, [this] { editRow(m_selectedRow); }));
    connect(menus.diaryGridPopup->findChild<QAction *>(QStringLiteral("MenuItem9")), &QAction::triggered, this,
        guarded(context, main, [this] {
            deleteRow(m_selectedRow);
            // Resetting the selection makes a repeated action find no entry row.
            m_selectedRow = -1;
        }));
}

bool DayView::isEntryRow(int row) const
{
    // Only rows backed by an entry count; the summary rows below them and the -1 of a miss give
    // false.
    return row >= 0 && row < int(m_entries.size());
}

FoodDiary DayView::diary() const
{
    // A new FoodDiary per call picks up the profile current at that moment.
    return FoodDiary(m_context.databases(), m_context.CurrentProfile());
}

void DayView::refresh()
{
    const FoodDiary::Grid grid = diary().dayGrid(m_window.nutritionPage()->diaryDate()->date(),
        m_context.body().XEvalue, m_context.body().XEneed, m_context.dailyNorms(), m_context.texts());
    // m_entries is replaced together with the grid rows so row indexes stay aligned.
    m_entries = grid.entries;
    showEntryRows(*m_grid, grid.rows, grid.entryRows());
    showDayTotals(grid);
}

void DayView::showDayTotals(const FoodDiary::Grid &grid)
{
    NutritionPage &page = *m_window.nutritionPage();
    QLabel *const values[] = {page.dayProtein, page.dayFat, page.dayCarbohydrate, page.dayEnergy};
    const int totalsRow = grid.entryRows();
    // The summary row follows the entry rows; a day without one shows "0" in each label and zero
    // bread units.
    const bool hasTotals = totalsRow < int(grid.rows.size());
    // Grid columns 3 to 6 (protein, fat, carbohydrate, energy) map onto the four labels in order.
    for (int column = 3; column <= 6; ++column)
        values[column - 3]->setText(hasTotals ? grid.rows[size_t(totalsRow)][column] : QStringLiteral("0"));

    double breadUnits = 0;
    if (hasTotals)
        parseNumber(grid.rows[size_t(totalsRow)][kBreadUnitColumn], &breadUnits);
    showShareOfNorm(*page.dayBreadUnits, breadUnits, m_context.body().XEneed);
}

void DayView::addOrSave()
{
    const QString product = m_context.currentProduct();
    const NutritionPage &page = *m_window.nutritionPage();
    if (m_edited) {
        // The edited entry keeps its day and its time to the minute; the
        // mass is the stored one unless the user changed the spin box.
        const FoodDiary::Entry &entry = *m_edited;
        const QDateTime stored = store::dateTimeFromText(entry.moment).value_or(QDateTime());
        // The stored time is cut to the minute, so seconds are dropped on save.
        const QTime minute(stored.time().hour(), stored.time().minute());
        // The spin box holds whole grams: an entry of 12.5 g loads as 13 and keeps 12.5 if
        // untouched, while changing it to 14 stores 14.
        const double grams
            = page.portionMass->value() == m_editedSpinValue ? entry.grams : double(page.portionMass->value());
        diary().replaceEntry(entry, QDateTime(stored.date(), minute), product, grams);
        page.entryTime()->setTime(minute);
        // The edit ends before refresh, so the button text returns to adding.
        setEditing(std::nullopt);
    } else if (!product.isEmpty()) {
        diary().insertEntry(
            QDateTime(page.diaryDate()->date(), page.entryTime()->time()), product, page.portionMass->value());
    }
    refresh();
}

void DayView::deleteRow(int row)
{
    if (!isEntryRow(row))
        return;
    // Copied, because refresh below replaces m_entries.
    const FoodDiary::Entry entry = m_entries[size_t(row)];
    if (diary().deleteEntry(entry)) {
        // After a successful delete the time input takes the deleted entry's minute, so an entry
        // added next lands at the same time.
        if (const auto stored = store::dateTimeFromText(entry.moment))
            m_window.nutritionPage()->entryTime()->setTime(QTime(stored->time().hour(), stored->time().minute()));
    }
    // Entries are matched by id, so deleting the edited entry also ends its edit.
    if (m_edited && m_edited->id == entry.id)
        cancelEdit();
    refresh();
}

void DayView::editRow(int row)
{
    if (!isEntryRow(row))
        return;
    NutritionPage &page = *m_window.nutritionPage();
    m_selectedRow = row;
    const FoodDiary::Entry &entry = m_entries[size_t(row)];
    m_context.setCurrentProduct(entry.product);
    // The spin box takes the mass rounded to whole grams.
    page.portionMass->setValue(qRound(entry.grams));
    if (const auto stored = store::dateTimeFromText(entry.moment))
        page.entryTime()->setTime(QTime(stored->time().hour(), stored->time().minute()));
    // Called after the spin box is set, so m_editedSpinValue records the loaded mass that
    // addOrSave compares against.
    setEditing(entry);
    m_window.catalogueController()->drawChart();
}

void DayView::cancelEdit()
{
    setEditing(std::nullopt);
}

void DayView::setEditing(std::optional<FoodDiary::Entry> edited)
{
    m_edited = std::move(edited);
    m_editedSpinValue = m_window.nutritionPage()->portionMass->value();
    m_window.nutritionPage()->addEntry->setText(m_context.TextByNumber(m_edited ? kSaveEditText : kAddText));
}

void DayView::cellClicked(int row, int column)
{
    m_selectedRow = row;
    // Only a click on the delete column of an entry row deletes; any other click just selects.
    if (column == kDeleteColumn && isEntryRow(row))
        deleteRow(row);
}

void DayView::showContextMenu(const QPoint &position)
{
    // rowAt gives -1 below the last row, which disables both actions.
    m_selectedRow = m_grid->rowAt(position.y());
    QMenu *popup = m_window.menus().diaryGridPopup;
    for (const char *item : {"MenuItem7", "MenuItem9"})
        popup->findChild<QAction *>(QString::fromLatin1(item))->setEnabled(isEntryRow(m_selectedRow));
    // The position is in viewport coordinates and is mapped to the screen for the popup.
    popup->popup(m_grid->viewport()->mapToGlobal(position));
}

} // namespace vantelo
