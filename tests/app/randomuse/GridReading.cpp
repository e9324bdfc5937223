/*
 * Reads the cell texts of a grid widget and checks its last two rows, a totals row and a percent
 * row, against the item rows above them. gridTexts turns the widget into rows of eight strings,
 * using an empty string where a cell has no item. summaryProblems then works only on those strings
 * and parses numbers with the default locale. Each total must match the sum of the parsed item
 * cells almost exactly. Each percentage may stray from the exact one only by the rounding a shown
 * cell can carry.
 */
#include "GridReading.h"

#include <QLocale>
#include <QTableWidget>

#include <cmath>

namespace vantelo::test {

namespace {

// Cells read per row: columns 0 to 7.
constexpr int kColumns = 8;
// Columns from 2 on are summed, but column 2 has no percentage; columns 3 to 7 map to norms 0 to
// 4.
constexpr int kFirstSummed = 2;
constexpr int kFirstPercent = 3;

// Parses with the current default locale, so the decimal separator must be that locale's; empty or
// other text gives nullopt.
std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The error a cell rounded to 4 significant digits, then written with one
// decimal, may carry.
double roundingOf(double value)
{
    // Half a unit in the fourth significant digit, plus half a unit of the one shown decimal, plus
    // slack for float error. Example: 123.4 has floor(log10) 2, so 0.5 × 10^-1 = 0.05, and the
    // bound is 0.1 plus 1e-9; zero gets only 0.05.
    const double magnitude = std::abs(value);
    const double significant = magnitude > 0 ? 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) - 3) : 0;
    return significant + 0.05 + 1e-9;
}

} // namespace

QList<QStringList> gridTexts(const QTableWidget &grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kColumns; ++column) {
            const QTableWidgetItem *item = grid.item(row, column);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

QStringList summaryProblems(const QList<QStringList> &rows, const SummaryNorms &norms)
{
    // No rows means no summary to check.
    if (rows.isEmpty())
        return {};
    // One or two rows cannot hold an item row above both summary rows.
    if (rows.size() < 3)
        return {QStringLiteral("%1 rows: no item row above the two summary rows").arg(rows.size())};
    const QList<QStringList> items = rows.mid(0, rows.size() - 2);
    const QStringList &totals = rows[rows.size() - 2];
    const QStringList &percent = rows[rows.size() - 1];
    QStringList problems;
    for (int column = kFirstSummed; column < kColumns; ++column) {
        double sum = 0;
        for (const QStringList &item : items) {
            const std::optional<double> value = number(item[column]);
            if (!value)
                problems << QStringLiteral("item cell \"%1\" of column %2 is no number").arg(item[column]).arg(column);
            else if (std::isfinite(*value))
                sum += *value;
        }
        const std::optional<double> total = number(totals[column]);
        // The tolerance is 1e-9 relative, but at least 1e-9 absolute, so a zero sum needs a total
        // within 1e-9 of zero.
        if (!total || std::abs(*total - sum) > 1e-9 * std::max(1.0, std::abs(sum))) {
            problems << QStringLiteral("total \"%1\" of column %2 is not the rows' sum %3")
                            .arg(totals[column])
                            .arg(column)
                            .arg(sum, 0, 'g', 15);
            // A wrong total skips the percent check, which would otherwise be judged against it.
            continue;
        }
        if (column < kFirstPercent)
            continue;
        const double norm = norms[size_t(column - kFirstPercent)];
        // A zero norm turns that column's percent check off; the value-initialised norms passed
        // for the menu grid turn all of them off.
        if (norm == 0)
            continue;
        const QString cell = percent[column];
        // The cell must end in a percent sign; only the text before it is parsed.
        const std::optional<double> shown = cell.endsWith(u'%') ? number(cell.chopped(1)) : std::nullopt;
        // Example: total 45 against norm 90 expects 50; roundingOf(50) is 0.005 + 0.05, so a shown
        // value within about 0.055 of 50 passes.
        const double expected = *total / norm * 100;
        if (!shown || std::abs(*shown - expected) > roundingOf(expected))
            problems << QStringLiteral("percent \"%1\" of column %2 is not %3 of the norm %4")
                            .arg(cell)
                            .arg(column)
                            .arg(expected, 0, 'g', 6)
                            .arg(norm, 0, 'g', 6);
    }
    return problems;
}

} // namespace vantelo::test
