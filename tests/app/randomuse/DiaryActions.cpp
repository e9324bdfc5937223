/*
 * Random user steps on the diary grid of the nutrition tab: adding and saving entries, deleting
 * them by icon or by popup menu, editing, clicking cells and switching the date. Each step keeps
 * the m_expected model in step with the screen: the diary entries, the pending edit, the mass
 * shown when the edit began, and a flag that the diary was refreshed. Grid rows are mapped back to
 * model entries by their shown time, product and mass, so that a step acts on the same entry that
 * the program acts on. Wherever the program should hold an entry's time in the time box, that is
 * checked.
 */
#include "RandomUser.h"

#include "GridReading.h"
#include "UserSteps.h"
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

std::optional<ModelEntry> RandomUser::entryOfRow(int row)
{
    const QList<QStringList> rows = gridTexts(*control<QTableWidget>(window(), "StringGridEatDay"));
    // The last kSummaryRows rows hold totals rather than entries; rows outside the entry range,
    // including −1, map to no entry.
    const int entryRows = rows.isEmpty() ? 0 : int(rows.size()) - kSummaryRows;
    if (row < 0 || row >= entryRows)
        return std::nullopt;
    const QStringList shown = rows[row].mid(0, 3);
    // Identical rows are told apart by position: the nth identical row is matched with the nth
    // matching model entry.
    int earlierAlike = 0;
    for (int other = 0; other < row; ++other)
        earlierAlike += rows[other].mid(0, 3) == shown ? 1 : 0;
    const QTime time = QTime::fromString(shown[0], u"hh:mm"_s);
    const double grams = QLocale().toDouble(shown[2]);
    for (const ModelEntry &entry : m_expected.diary.dayEntries(m_expected.profile, m_expected.diaryDate)) {
        // earlierAlike is counted down only for entries that match, thanks to short-circuit
        // evaluation; with two identical rows, row 1 skips the first match and returns the second.
        if (entry.time == time && entry.product == shown[1] && entry.grams == grams && earlierAlike-- == 0)
            return entry;
    }
    // A row with no matching model entry means the grid shows something the model never added.
    problem(u"row %1 shows an entry the user never made"_s.arg(row));
    return std::nullopt;
}

void RandomUser::addEntry(const QTime &time, const QString &product, double grams)
{
    m_expected.diary.add({m_expected.profile, m_expected.diaryDate, time, product, grams, 0});
}

void RandomUser::addOrSave()
{
    showDiary();
    const int mass = control<QSpinBox>(window(), "SpinBoxProduct")->value();
    const QTime time = control<QTimeEdit>(window(), "TimeEditProduct")->time();
    std::optional<QTime> savedAt;
    if (m_expected.edited) {
        // The edit keeps the entry's day and minute, and its stored mass
        // unless the user changed the mass shown.
        ModelEntry saved = *m_expected.edited;
        saved.product = m_expected.currentProduct;
        // The spin box can only show a clamped whole number, so an unchanged box keeps the stored
        // grams; for example, 1500 g is shown as 1000 and still saved as 1500.
        saved.grams = mass == m_expected.massAtEditStart ? saved.grams : mass;
        note(u"saves the edit: %1 %2 g"_s.arg(hhmm(saved.time), QString::number(saved.grams)));
        // Removing and then adding the entry moves it to its new state under the same day and
        // time.
        m_expected.diary.remove(saved.sequence);
        m_expected.diary.add(saved);
        m_expected.edited.reset();
        savedAt = saved.time;
    } else if (!m_expected.currentProduct.isEmpty()) {
        note(u"%1 %2 g at %3"_s.arg(m_expected.currentProduct).arg(mass).arg(hhmm(time)));
        addEntry(time, m_expected.currentProduct, mass);
    } else {
        note(u"with no product"_s);
    }
    // The model is updated before Button2 is clicked, so that later checks compare against the
    // state after the click.
    click(window(), "Button2");
    m_expected.diaryRefreshed = true;
    if (savedAt)
        expectEntryTime(*savedAt);
}

void RandomUser::expectEntryTime(const QTime &time)
{
    if (const QTime shown = control<QTimeEdit>(window(), "TimeEditProduct")->time(); shown != time)
        problem(u"the entry time shows %1, not %2"_s.arg(hhmm(shown), hhmm(time)));
}

void RandomUser::entryRemoved(const ModelEntry &entry)
{
    note(u"removes %1 %2 %3 g"_s.arg(hhmm(entry.time), entry.product).arg(entry.grams));
    m_expected.diary.remove(entry.sequence);
    // Deleting the entry under edit also ends the edit in the model.
    if (m_expected.edited && m_expected.edited->sequence == entry.sequence)
        m_expected.edited.reset();
    m_expected.diaryRefreshed = true;
    // After a removal, the time box is expected to show the removed entry's time.
    expectEntryTime(entry.time);
}

void RandomUser::deleteByIcon()
{
    const auto [row, entry] = pickDiaryRow();
    Q_EMIT control<QTableWidget>(window(), "StringGridEatDay")->cellClicked(row, kDeleteColumn);
    // Clicks on rows without an entry still send the icon click, but leave the model untouched.
    if (entry)
        entryRemoved(*entry);
}

QAction *RandomUser::popupCommand(QTableWidget &grid, QMenu &popup, int row, const char *item, bool forItemRow)
{
    // A row outside the grid is aimed 5 pixels above the viewport, so the menu opens without a row
    // under it.
    const int y = row >= 0 && row < grid.rowCount() ? grid.rowViewportPosition(row) + 5 : -5;
    Q_EMIT grid.customContextMenuRequested(QPoint(10, y));
    // The popup is hidden straight away; only the enabled state of its actions is read.
    popup.hide();
    auto *command = popup.findChild<QAction *>(QLatin1String(item));
    // An action has to be enabled exactly when the row holds an entry; a mismatch is reported and
    // yields nullptr.
    if (command->isEnabled() != forItemRow) {
        problem(u"%1 of %2 is %3 on row %4"_s
                    .arg(QLatin1String(item), grid.objectName(), command->isEnabled() ? u"enabled"_s : u"disabled"_s)
                    .arg(row));
        return nullptr;
    }
    return forItemRow ? command : nullptr;
}

std::pair<int, std::optional<ModelEntry>> RandomUser::pickDiaryRow()
{
    showDiary();
    // Subtracting one lets the pick fall on −1, outside the grid, as well as on summary rows.
    const int row = pick(control<QTableWidget>(window(), "StringGridEatDay")->rowCount() + 1) - 1;
    note(u"row %1"_s.arg(row));
    return {row, entryOfRow(row)};
}

void RandomUser::deleteByMenu()
{
    const auto [row, entry] = pickDiaryRow();
    auto *grid = control<QTableWidget>(window(), "StringGridEatDay");
    if (QAction *remove = popupCommand(*grid, *window().menus().diaryGridPopup, row, "MenuItem9", entry.has_value())) {
        remove->trigger();
        // Reached only when popupCommand returned the action, which requires the row to hold an
        // entry.
        entryRemoved(*entry);
    }
}

void RandomUser::editByMenu()
{
    const auto [row, entry] = pickDiaryRow();
    auto *grid = control<QTableWidget>(window(), "StringGridEatDay");
    QAction *edit = popupCommand(*grid, *window().menus().diaryGridPopup, row, "MenuItem7", entry.has_value());
    if (!edit)
        return;
    edit->trigger();
    note(u"edits %1 %2 %3 g"_s.arg(hhmm(entry->time), entry->product).arg(entry->grams));
    m_expected.edited = entry;
    m_expected.currentProduct = entry->product;
    // Clamped to the spin box's range of 1 to 1000, so 0.4 g is expected to show as 1 and 2000 g
    // as 1000.
    m_expected.massAtEditStart = std::clamp(qRound(entry->grams), 1, 1000);
    if (control<QSpinBox>(window(), "SpinBoxProduct")->value() != m_expected.massAtEditStart)
        problem(u"the edit shows another mass"_s);
    expectEntryTime(entry->time);
}

void RandomUser::clickCell()
{
    const int row = pickDiaryRow().first;
    // The column is picked below kDeleteColumn, so the click never lands on the delete icon.
    const int column = pick(kDeleteColumn);
    note(u"column %1"_s.arg(column));
    Q_EMIT control<QTableWidget>(window(), "StringGridEatDay")->cellClicked(row, column);
}

void RandomUser::switchDate()
{
    showTab(kNutritionTab);
    // Moves between four days before the program's now and one day after it.
    const QDate day = m_running.program().context().now().date().addDays(pick(6) - 4);
    note(day.toString(Qt::ISODate));
    control<QDateEdit>(window(), "DateEditProduct")->setDate(day);
    // Setting the same day again keeps any pending edit; a different day ends it, as in the
    // program.
    if (day != m_expected.diaryDate) {
        m_expected.diaryDate = day;
        m_expected.edited.reset();
        m_expected.diaryRefreshed = true;
    }
}

} // namespace vantelo::test
