#include "diary/ui/MenuController.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "common/ui/SymbolButton.h"
#include "diary/MenuGrid.h"
#include "diary/ui/DayView.h"
#include "diary/ui/EntryGrid.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

namespace vantelo {

namespace {
constexpr int kDeleteColumn = kEntryGridDeleteColumn;
constexpr int kSavedText = 702;
constexpr int kAppliedText = 704;
constexpr int kBadItemText = 1551;
constexpr int kMenuPage = 1;
constexpr int kRecipePage = 2;
} // namespace

MenuController::MenuController(AppContext &context, MainWindow &window)
    : QObject(&window),
      m_context(context),
      m_window(window),
      m_grid(newEntryGrid("StringGridmenu")),
      m_name(named("ComboEdit2", new QComboBox))
{
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setMinimumWidth(220);

    auto *apply = symbolButton("Button29", "⇩");
    auto *remove = symbolButton("Button32", "✖");
    auto *saveButton = symbolButton("Button33", "✓");
    auto *clearButton = symbolButton("Button52", "⌫");
    auto *bar = new QHBoxLayout;
    bar->addWidget(named("Label29", new QLabel));
    bar->addWidget(m_name, 1);
    bar->addWidget(saveButton);
    bar->addWidget(remove);
    bar->addWidget(clearButton);
    bar->addSpacing(12);
    bar->addWidget(apply);
    NutritionPage &page = *window.nutritionPage();
    page.menusArea()->content()->addLayout(bar);
    page.menusArea()->content()->addWidget(m_grid);

    QWidget *main = &window;
    const auto guard = [&](auto handler) { return guarded(context, main, std::move(handler)); };
    connect(m_name, &QComboBox::activated, this, guard([this] { load(); }));
    connect(saveButton, &QPushButton::clicked, this, guard([this] { save(); }));
    connect(remove, &QPushButton::clicked, this, guard([this] { removeMenu(); }));
    connect(clearButton, &QPushButton::clicked, this, guard([this] { clear(); }));
    connect(apply, &QPushButton::clicked, this, guard([this] { MenuController::apply(); }));
    connect(page.addToMenu, &QPushButton::clicked, this, guard([this] { addCurrentProduct(); }));
    connect(m_grid, &QTableWidget::cellClicked, this, guard([this](int row, int column) {
        m_selectedRow = row;
        if (column == kDeleteColumn)
            deleteRow(row);
    }));
    connect(m_grid, &QTableWidget::customContextMenuRequested, this,
        guard([this](const QPoint &position) { showContextMenu(position); }));
    connect(window.menus().menuGridPopup->findChild<QAction *>(QStringLiteral("MenuItem29")), &QAction::triggered, this,
        guard([this] { deleteRow(m_selectedRow); }));
    // The menu page shows its own add button in the day page's place.
    connect(page.subTabs(), &QTabWidget::currentChanged, this, [this](int index) {
        NutritionPage &nutrition = *m_window.nutritionPage();
        nutrition.addToMenu->setVisible(index == kMenuPage);
        if (index != kRecipePage)
            nutrition.addToRecipe->hide();
        if (index == kMenuPage)
            nutrition.addEntry->hide();
    });
}

MenuStore MenuController::store() const
{
    return MenuStore(m_context.folder(), m_context.LanguageCode(), m_context.texts());
}

bool MenuController::isItemRow(int row) const
{
    return row >= 0 && row < int(m_items.size());
}

void MenuController::listMenus()
{
    const QString typed = m_name->currentText();
    m_name->clear();
    m_name->addItems(store().names());
    m_name->setEditText(typed);
}

void MenuController::showItems()
{
    const std::vector<QStringList> rows = menuGridRows(m_context.databases(), m_items, m_context.body().XEvalue,
        m_context.body().XEneed, m_context.dailyNorms(), m_context.texts());
    showEntryRows(*m_grid, rows, int(m_items.size()));
}

void MenuController::load()
{
    const QString name = m_name->currentText();
    if (name.isEmpty())
        return;
    std::vector<MenuItem> items;
    const QString error = store().load(name, items);
    if (!error.isEmpty()) {
        m_context.showError(&m_window, error);
        return;
    }
    m_items = std::move(items);
    showItems();
}

void MenuController::save()
{
    const QString name = m_name->currentText();
    if (name.isEmpty() || m_items.empty())
        return;
    const QString error = store().save(name, m_items);
    if (!error.isEmpty()) {
        m_context.showError(&m_window, error);
        return;
    }
    m_context.showMessage(m_context.TextByNumber(kSavedText));
    // The field keeps the saved name, so the next save writes the same menu.
    listMenus();
    m_name->setEditText(name);
}

void MenuController::removeMenu()
{
    const QString name = m_name->currentText();
    if (name.isEmpty())
        return;
    const QString error = store().remove(name);
    if (!error.isEmpty()) {
        m_context.showError(&m_window, error);
        return;
    }
    m_name->clear();
    m_name->setEditText(QString());
    listMenus();
    m_items.clear();
    showItems();
}

void MenuController::addCurrentProduct()
{
    const QString product = m_context.currentProduct();
    if (product.isEmpty())
        return;
    const NutritionPage &page = *m_window.nutritionPage();
    m_items.push_back({page.entryTime()->time().toString(QStringLiteral("hh:mm")), product, page.portionMass->text()});
    showItems();
}

void MenuController::deleteRow(int row)
{
    if (!isItemRow(row))
        return;
    m_items.erase(m_items.begin() + row);
    m_selectedRow = -1;
    showItems();
}

void MenuController::clear()
{
    m_items.clear();
    m_grid->setRowCount(0);
}

void MenuController::apply()
{
    if (m_items.empty())
        return;
    const MenuApplied applied = applyMenu(
        m_context.databases(), m_context.CurrentProfile(), m_window.nutritionPage()->diaryDate()->date(), m_items);
    if (applied.badItem != 0) {
        m_context.showError(&m_window, m_context.TextByNumber(kBadItemText).arg(applied.badItem));
        return;
    }
    m_context.showMessage(m_context.TextByNumber(kAppliedText));
    m_window.dayView()->refresh();
}

void MenuController::showContextMenu(const QPoint &position)
{
    m_selectedRow = m_grid->rowAt(position.y());
    QMenu *popup = m_window.menus().menuGridPopup;
    popup->findChild<QAction *>(QStringLiteral("MenuItem29"))->setEnabled(isItemRow(m_selectedRow));
    popup->popup(m_grid->viewport()->mapToGlobal(position));
}

} // namespace vantelo
