#include "nutrition/ui/MeasuresWindow.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/NumberText.h"
#include "common/ui/HeaderWidths.h"
#include "common/ui/ShowCentred.h"
#include "nutrition/ui/NutritionPage.h"

#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantelo {

namespace {
constexpr int kCaptionText = 1035;
constexpr int kRowHeight = 21;
// Grid column → Meri column.
const char *const kColumns[] = {"NameCategory", "lbig", "lsmall", "st200", "st250"};
// Added to each column's header text width: the name needs room.
constexpr int kMargins[] = {120, 20, 20, 20, 20};
} // namespace

MeasuresWindow::MeasuresWindow(AppContext &context, MainWindow &mainWindow)
    : QDialog(&mainWindow), m_context(context), m_mainWindow(mainWindow), m_grid(new QTableWidget(0, 5, this))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_grid->setObjectName(QStringLiteral("GridofMeri"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(720, 520);
    connect(m_grid, &QTableWidget::cellClicked, this,
        guarded(m_context, this, [this](int row, int column) { pick(row, column); }));
}

void MeasuresWindow::open()
{
    auto rows = m_context.databases().product().prepare(QStringLiteral("select * from Meri order by NameCategory"));
    std::vector<int> columns;
    for (const char *column : kColumns)
        columns.push_back(rows.columnIndex(QString::fromLatin1(column)));
    m_grid->setRowCount(0);
    while (rows.next()) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        for (int column = 0; column < int(columns.size()); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(rows.text(columns[size_t(column)])));
    }
    setWindowTitle(m_context.TextByNumber(kCaptionText));
    applyColumnHeaders(*this, measuresWindowHeaders(), m_context.texts());
    fitColumnsToHeaders(*m_grid, kMargins);
    // The food's name takes the room the measures leave.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    showCentred(*this);
}

void MeasuresWindow::pick(int row, int column)
{
    if (!isVisible() || column <= 0 || column >= m_grid->columnCount() || row < 0 || row >= m_grid->rowCount())
        return; // the food's name is only selected
    double grams = 0;
    const QTableWidgetItem *cell = m_grid->item(row, column);
    if (!cell || !parseNumber(cell->text(), &grams))
        return; // an empty measure: nothing to take
    m_grid->clearSelection();
    m_mainWindow.nutritionPage()->portionMass->setValue(qRound(grams));
    m_grid->setRowCount(0);
    hide();
}

} // namespace vantelo
