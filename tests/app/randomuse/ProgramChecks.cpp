/*
 * Compares the running program with the expectations after an action and returns one line per
 * mismatch. checkProgram first drains the error boxes and failed actions the running program
 * collected, and drops its messages. It then compares the personal database rows, the profile, the
 * date, the current product and the edit state. Last come the day, menu and recipe grids, the
 * option views and the column switches. The day grid is compared entry by entry only when the last
 * action refreshed it; otherwise only its totals and the labels that show them are checked.
 */
#include "ProgramChecks.h"

#include "Controls.h"
#include "GridReading.h"
#include "RunningProgram.h"
#include "UserSteps.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "diary/ui/DayView.h"
#include "nutrition/NutrientParameters.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {

// Text numbers of Button2's caption while adding and while an edit is open.
constexpr int kAddText = 77;
constexpr int kSaveEditText = 78;

// The column switches of each grid, for columns 0 to 7.
constexpr const char *kDiarySwitches[]
    = {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItem22", "MenuItem23", "MenuItem24", "MenuItem25", "MenuItem35"};
// Checked actions that show each sport grid column; the day and menu grids both follow
// kDiarySwitches.
constexpr const char *kExerciseSwitches[]
    = {"MenuItem16", "MenuItem17", "MenuItem18", "MenuItem19", "MenuItem20", "MenuItem21", "MenuItem36", "MenuItem37"};

QList<QStringList> itemRows(const QList<QStringList> &rows)
{
    // Drops the last kSummaryRows rows; a grid with that many rows or fewer has no item rows.
    return rows.size() > kSummaryRows ? rows.mid(0, rows.size() - kSummaryRows) : QList<QStringList>();
}

QString joined(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.join(u" | "_s);
    // "(none)" marks an empty side so the message still reads.
    return lines.isEmpty() ? u"(none)"_s : lines.join(u"; "_s);
}

// The planned portions as a grid shows them: time, product, mass, or for an
// ingredient product and mass.
QList<QStringList> shownAs(const QList<PlannedPortion> &portions, bool withTime)
{
    QList<QStringList> rows;
    for (const PlannedPortion &portion : portions)
        rows << (withTime ? QStringList {portion.time, portion.product, portion.mass}
                          : QStringList {portion.product, portion.mass});
    return rows;
}

void checkDiaryGrid(MainWindow &window, AppContext &context, const Expectations &expected, QStringList &problems)
{
    const QList<QStringList> rows = gridTexts(*control<QTableWidget>(window, "StringGridEatDay"));
    // Percentages are against the norms of the last refresh; the totals always hold.
    SummaryNorms norms {};
    // Without a refresh the norms stay zero, which turns every percent check off.
    if (expected.diaryRefreshed)
        norms = {context.dailyNorms()[kProtein], context.dailyNorms()[kFat], context.dailyNorms()[kCarbohydrate],
            context.dailyNorms()[kEnergy], context.body().XEneed};
    for (const QString &problem : summaryProblems(rows, norms))
        problems << u"day grid: "_s + problem;

    const char *labels[] = {"LabelDayProtein", "LabelDayFat", "LabelDayCarbohydrate", "LabelDayEnergy"};
    // Columns 3 to 6 feed the four day labels; each label must show the totals row's text exactly,
    // and with no rows it must read 0.
    for (int column = 3; column <= 6; ++column) {
        const QString shown = control<QLabel>(window, labels[column - 3])->text();
        const QString total = rows.isEmpty() ? u"0"_s : rows[rows.size() - kSummaryRows][column];
        if (shown != total)
            problems << u"%1 shows %2, the totals row %3"_s.arg(QLatin1String(labels[column - 3]), shown, total);
    }
    if (!expected.diaryRefreshed)
        return;
    QList<QStringList> wanted;
    for (const ModelEntry &entry : expected.diary.dayEntries(expected.profile, expected.diaryDate))
        wanted << QStringList {entry.time.toString(u"hh:mm"_s), entry.product, QLocale().toString(entry.grams)};
    QList<QStringList> shown;
    for (const QStringList &row : itemRows(rows))
        shown << row.mid(0, 2) + QStringList {QLocale().toString(QLocale().toDouble(row[2]))};
    if (shown != wanted)
        problems << u"day grid shows %1, the day holds %2"_s.arg(joined(shown), joined(wanted));
}

void checkColumns(MainWindow &window, const char *gridName, const char *const (&switches)[8], QStringList &problems)
{
    const auto *grid = control<QTableWidget>(window, gridName);
    for (int column = 0; column < 8; ++column) {
        // A checked switch means the column is shown, so a hidden column with its switch on, or a
        // shown one with it off, is a problem.
        const bool on = window.findChild<QAction *>(QLatin1String(switches[column]))->isChecked();
        if (grid->isColumnHidden(column) == on)
            problems << u"column %1 of %2 is %3 while %4 is %5"_s.arg(column).arg(QLatin1String(gridName),
                on ? u"hidden"_s : u"shown"_s, QLatin1String(switches[column]), on ? u"on"_s : u"off"_s);
    }
}

// The views the options show or hide (wherever the page they are on is).
void checkOptionViews(MainWindow &window, QStringList &problems)
{
    const struct {
        const char *view;
        const char *option;
    } views[] = {{"Chart4", "MenuItem3"}, {"Layout12", "MenuItem6"}, {"ProgressBar6", "MenuItem6"}};
    for (const auto &entry : views) {
        const bool on = window.findChild<QAction *>(QLatin1String(entry.option))->isChecked();
        // isHidden reads the widget's own flag, so the check holds even while the page with the
        // view is not on screen.
        if (control<QWidget>(window, entry.view)->isHidden() == on)
            problems << u"%1 is %2 while %3 is %4"_s.arg(QLatin1String(entry.view), on ? u"hidden"_s : u"shown"_s,
                QLatin1String(entry.option), on ? u"on"_s : u"off"_s);
    }
}

} // namespace

QStringList checkProgram(RunningProgram &running, const Expectations &expected)
{
    QStringList problems;
    // std::exchange empties the collected lists, so each box or failed action is reported once, by
    // the first check after it.
    for (const QString &error : std::exchange(running.errors, {}))
        problems << u"error box: "_s + error;
    for (const RunningProgram::ActionError &error : std::exchange(running.actionErrors, {}))
        problems << u"action failed over %1: %2"_s.arg(error.window, error.message);
    // Messages are dropped too, so a confirmation an action reads is one shown since the last
    // check.
    running.messages.clear();

    AppContext &context = running.program().context();
    MainWindow &window = running.mainWindow();
    // Reads every profile's rows from the personal database in the app folder, so entries of other
    // profiles and days are compared as well.
    for (const QString &difference :
        expected.diary.differences(readStoredEntries(context.folder().path(u"Dezororuvpers.sqlite3"_s))))
        problems << u"database: "_s + difference;
    if (context.CurrentProfile() != expected.profile)
        problems << u"the profile is \"%1\", not \"%2\""_s.arg(context.CurrentProfile(), expected.profile);
    if (const QDate shown = control<QDateEdit>(window, "DateEditProduct")->date(); shown != expected.diaryDate)
        problems << u"the diary date is %1, not %2"_s.arg(
            shown.toString(Qt::ISODate), expected.diaryDate.toString(Qt::ISODate));
    if (context.currentProduct() != expected.currentProduct)
        problems << u"the current product is \"%1\", not \"%2\""_s.arg(
            context.currentProduct(), expected.currentProduct);
    const bool editing = expected.edited.has_value();
    // An edit must be open exactly when the expectations hold an edited entry, and Button2's
    // caption must match that state.
    if (window.dayView()->isEditing() != editing)
        problems << (editing ? u"the edit has ended"_s : u"an edit is still open"_s);
    if (control<QPushButton>(window, "Button2")->text() != context.TextByNumber(editing ? kSaveEditText : kAddText))
        problems << u"Button2 reads \"%1\""_s.arg(control<QPushButton>(window, "Button2")->text());

    checkDiaryGrid(window, context, expected, problems);

    const QList<QStringList> menuRows = gridTexts(*control<QTableWidget>(window, "StringGridmenu"));
    // The menu grid gets all-zero norms, so only its totals are checked, not its percentages.
    for (const QString &problem : summaryProblems(menuRows, {}))
        problems << u"menu grid: "_s + problem;
    QList<QStringList> menuItems;
    for (const QStringList &row : itemRows(menuRows))
        menuItems << row.mid(0, 3);
    if (menuItems != shownAs(expected.menu, true))
        problems << u"menu grid shows %1, not %2"_s.arg(joined(menuItems), joined(shownAs(expected.menu, true)));

    const auto *ingredients = control<QTableWidget>(window, "StringGridRecept");
    QList<QStringList> shownIngredients;
    // Every row of the recipe grid is read as an ingredient, its columns 0 and 1 being product and
    // mass.
    for (int row = 0; row < ingredients->rowCount(); ++row)
        shownIngredients << QStringList {ingredients->item(row, 0)->text(), ingredients->item(row, 1)->text()};
    if (shownIngredients != shownAs(expected.ingredients, false))
        problems << u"ingredients are %1, not %2"_s.arg(
            joined(shownIngredients), joined(shownAs(expected.ingredients, false)));
    if (const QString name = control<QComboBox>(window, "ComboEditRecept")->currentText(); name != expected.recipeName)
        problems << u"the recipe name reads \"%1\", not \"%2\""_s.arg(name, expected.recipeName);

    checkOptionViews(window, problems);
    checkColumns(window, "StringGridEatDay", kDiarySwitches, problems);
    // The menu grid follows the diary grid's switches.
    checkColumns(window, "StringGridmenu", kDiarySwitches, problems);
    checkColumns(window, "StringGridsport", kExerciseSwitches, problems);
    return problems;
}

} // namespace vantelo::test
