#include "diary/ui/DayView.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "common/NumberText.h"
#include "common/ui/Card.h"
#include "diary/FoodDiary.h"
#include "nutrition/ui/CatalogueController.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateEdit>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

namespace vantelo {

namespace {

constexpr int kAddText = 77;
constexpr int kSaveEditText = 78;
constexpr int kRowHeight = 21;

// A small red cross in a circle: deletes the entry of its row.
QIcon deleteIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9534f));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    return QIcon(pixmap);
}

} // namespace

DayView::DayView(AppContext &context, MainWindow &window)
    : QObject(&window), m_context(context), m_window(window), m_grid(new QTableWidget(0, 9))
{
    m_grid->setObjectName(QStringLiteral("StringGridEatDay"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setColumnWidth(kDeleteColumn, 28);
    m_grid->setHorizontalHeaderItem(kDeleteColumn, new QTableWidgetItem(QString())); // the icon column has no title
    for (int column : {0, 2, 3, 4, 5, 6, 7})
        m_grid->setColumnWidth(column, 74);

    NutritionPage &page = *window.nutritionPage();
    page.diaryArea()->content()->addWidget(m_grid);

    connect(m_grid, &QTableWidget::cellClicked, this, &DayView::cellClicked);
    connect(m_grid, &QTableWidget::customContextMenuRequested, this, &DayView::showContextMenu);
    connect(page.addEntry, &QPushButton::clicked, this, &DayView::addOrSave);
    connect(&page, &NutritionPage::diaryDateChanged, this, &DayView::refresh);
    // Choosing the nutrition tab or its diary page shows the day afresh (the
    // tabs switch during start-up too, before there is a diary to show).
    connect(window.tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (m_context.StartupDone() && m_window.tabs()->widget(index) == m_window.nutritionPage())
            refresh();
    });
    connect(page.subTabs(), &QTabWidget::currentChanged, this, [this](int index) {
        if (m_context.StartupDone() && index == 0) {
            m_window.nutritionPage()->addEntry->show();
            refresh();
        }
    });
    connect(window.catalogueController(), &CatalogueController::productSelected, this, &DayView::cancelEdit);
    const MainMenus &menus = window.menus();
    connect(menus.diaryGridPopup->findChild<QAction *>(QStringLiteral("MenuItem7")), &QAction::triggered, this,
        [this] { editRow(m_selectedRow); });
    connect(menus.diaryGridPopup->findChild<QAction *>(QStringLiteral("MenuItem9")), &QAction::triggered, this, [this] {
        deleteRow(m_selectedRow);
        m_selectedRow = -1;
    });
}

bool DayView::isEntryRow(int row) const
{
    return row >= 0 && row < m_entryRows;
}

void DayView::refresh()
{
    FoodDiary diary(m_context.databases(), m_context.CurrentProfile());
    const FoodDiary::Grid grid = diary.dayGrid(m_window.nutritionPage()->diaryDate()->date(), m_context.body().XEvalue,
        m_context.body().XEneed, m_context.dailyNorms(), m_context.texts());
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(grid.rows.size()));
    m_entryRows = grid.entryRows;
    static const QIcon icon = deleteIcon();
    for (int row = 0; row < int(grid.rows.size()); ++row) {
        const QStringList &cells = grid.rows[size_t(row)];
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row >= m_entryRows) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_grid->setItem(row, column, item);
        }
        if (row < m_entryRows) {
            auto *remove = new QTableWidgetItem(icon, QString());
            remove->setFlags(Qt::ItemIsEnabled); // clicked, never selected
            m_grid->setItem(row, kDeleteColumn, remove);
        }
    }
}

void DayView::addOrSave()
{
    if (m_editing) {
        deleteRow(m_selectedRow);
        setEditing(false);
    }
    const QString product = m_context.currentProduct();
    if (!product.isEmpty()) {
        const NutritionPage &page = *m_window.nutritionPage();
        FoodDiary(m_context.databases(), m_context.CurrentProfile())
            .insertEntry(
                QDateTime(page.diaryDate()->date(), page.entryTime()->time()), product, page.portionMass->value());
    }
    refresh();
}

void DayView::deleteRow(int row)
{
    if (!isEntryRow(row))
        return;
    const auto cell
        = [&](int column) { return m_grid->item(row, column) ? m_grid->item(row, column)->text() : QString(); };
    NutritionPage &page = *m_window.nutritionPage();
    const auto time = FoodDiary(m_context.databases(), m_context.CurrentProfile())
                          .deleteEntry(page.diaryDate()->date(), cell(0), cell(1), cell(2));
    if (time)
        page.entryTime()->setTime(*time);
    refresh();
}

void DayView::editRow(int row)
{
    if (!isEntryRow(row))
        return;
    NutritionPage &page = *m_window.nutritionPage();
    m_selectedRow = row;
    setEditing(true);
    m_context.setCurrentProduct(m_grid->item(row, 1)->text());
    double grams = 0;
    if (parseNumber(m_grid->item(row, 2)->text(), &grams))
        page.portionMass->setValue(qRound(grams));
    page.entryTime()->setTime(QTime::fromString(m_grid->item(row, 0)->text(), QStringLiteral("hh:mm")));
    m_window.catalogueController()->drawChart();
}

void DayView::cancelEdit()
{
    setEditing(false);
}

void DayView::setEditing(bool editing)
{
    m_editing = editing;
    m_window.nutritionPage()->addEntry->setText(m_context.TextByNumber(editing ? kSaveEditText : kAddText));
}

void DayView::cellClicked(int row, int column)
{
    m_selectedRow = row;
    if (column == kDeleteColumn && isEntryRow(row))
        deleteRow(row);
}

void DayView::showContextMenu(const QPoint &position)
{
    m_selectedRow = m_grid->rowAt(position.y());
    QMenu *popup = m_window.menus().diaryGridPopup;
    for (const char *item : {"MenuItem7", "MenuItem9"})
        popup->findChild<QAction *>(QString::fromLatin1(item))->setEnabled(isEntryRow(m_selectedRow));
    popup->popup(m_grid->viewport()->mapToGlobal(position));
}

} // namespace vantelo
