#include "nutrition/ui/CatalogueController.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "nutrition/Dish.h"
#include "nutrition/ui/CompositionChartView.h"
#include "nutrition/ui/DishWindow.h"
#include "nutrition/ui/MeasuresWindow.h"
#include "nutrition/ui/NutritionPage.h"
#include "store/ProductLookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

namespace vantelo {

namespace {
constexpr int kWaterText = 167;
const QString kLastMassSql = QStringLiteral(
    "Select Mass From Foodprofile where (Productname = :s) And (profile = :profile) order by datetimenow");
} // namespace

CatalogueController::CatalogueController(AppContext &context, MainWindow &window)
    : QObject(&window),
      m_context(context),
      m_window(window),
      m_page(*window.nutritionPage()),
      m_catalogue(context.databases())
{
    QWidget *main = &window;
    connect(m_page.level1, &QComboBox::activated, this, guarded(context, main, [this] { fillLevel2(); }));
    connect(m_page.level2, &QComboBox::activated, this, guarded(context, main, [this] { fillProducts(); }));
    connect(&m_page, &NutritionPage::searchKeyReleased, m_page.searchTimer, qOverload<>(&QTimer::start));
    connect(m_page.searchTimer, &QTimer::timeout, this, guarded(context, main, [this] { typeAheadTick(); }));
    connect(m_page.water, &QPushButton::clicked, this, guarded(context, main, [this] {
        m_page.search->setText(m_context.TextByNumber(kWaterText));
        runSearch();
    }));
    connect(m_page.products, &QListWidget::itemClicked, this,
        guarded(context, main, [this](QListWidgetItem *item) { selectProduct(item->text()); }));
    connect(m_page.showFavourites, &QPushButton::clicked, this, guarded(context, main, [this] { showFavourites(); }));
    connect(m_page.addFavourite, &QPushButton::clicked, this, guarded(context, main, [this] {
        if (m_context.favourites().add(Favourites::Foods, m_context.currentProduct(), m_context.CurrentProfile()))
            showFavourites();
    }));
    connect(m_page.removeFavourite, &QPushButton::clicked, this, guarded(context, main, [this] {
        if (m_context.favourites().remove(Favourites::Foods, m_context.currentProduct(), m_context.CurrentProfile()))
            showFavourites();
    }));
    const std::pair<QPushButton *, ProductChartMode> modes[] = {{m_page.pieMode, ProductChartMode::Composition},
        {m_page.mainNormsMode, ProductChartMode::MainNorms}, {m_page.allNormsMode, ProductChartMode::AllNorms}};
    for (const auto &[button, mode] : modes)
        connect(
            button, &QPushButton::clicked, this, guarded(context, main, [this, chosen = mode] { setMode(chosen); }));
    connect(m_page.portionMass, &QSpinBox::valueChanged, this, [this] {
        if (m_context.currentProduct().isEmpty())
            return;
        try {
            drawChart();
        } catch (const std::exception &) {
            // A redraw that fails leaves the chart as it was.
        }
    });
    connect(m_page.newDish, &QPushButton::clicked, this, guarded(context, main, [this] {
        if (DishWindow *editor = dishWindow())
            editor->openNewDish();
    }));
    connect(m_page.dishFromProduct, &QPushButton::clicked, this, guarded(context, main, [this] {
        if (DishWindow *editor = dishWindow())
            editor->openFromCurrentProduct();
    }));
    connect(m_page.deleteDish, &QPushButton::clicked, this, guarded(context, main, [this] {
        try {
            vantelo::deleteDish(m_context.databases(), m_context.currentProduct());
        } catch (const std::exception &) {
            // Nothing was deleted; the catalogue is refilled all the same.
        }
        fillCategories();
    }));
    connect(m_page.openMeasures, &QPushButton::clicked, this, guarded(context, main, [this] {
        if (auto *measures = m_window.findChild<MeasuresWindow *>(QStringLiteral("TForm1")))
            measures->open();
    }));
}

DishWindow *CatalogueController::dishWindow()
{
    auto *editor = m_window.findChild<DishWindow *>(QStringLiteral("TForm3"));
    if (editor && !m_dishWindowConnected) {
        connect(editor, &DishWindow::dishSaved, this, guarded(m_context, &m_window, [this] { fillCategories(); }));
        m_dishWindowConnected = true;
    }
    return editor;
}

void CatalogueController::fillCategories()
{
    m_page.level1->clear();
    m_page.level1->addItems(m_catalogue.level1Categories());
    m_page.level1->setCurrentIndex(m_page.level1->count() > 1 ? 1 : 0);
    fillLevel2();
    fillProducts();
}

void CatalogueController::fillLevel2()
{
    m_page.level2->clear();
    const QString level1 = m_page.level1->currentText();
    if (!level1.isEmpty())
        m_page.level2->addItems(m_catalogue.level2Categories(level1));
    m_page.products->clear();
    m_page.level2->setCurrentIndex(0);
}

void CatalogueController::fillProducts()
{
    const QString level1 = m_page.level1->currentText();
    const QString level2 = m_page.level2->currentText();
    if (level1.isEmpty() || level2.isEmpty())
        return;
    m_page.products->clear();
    m_page.products->addItems(m_catalogue.productNames(level1, level2));
}

void CatalogueController::typeAheadTick()
{
    const QString text = m_page.search->text();
    if (text != m_lastSearchText) {
        m_lastSearchText = text; // still typing: wait for one more quiet tick
        return;
    }
    m_page.searchTimer->stop();
    runSearch();
}

void CatalogueController::runSearch()
{
    const QString text = m_page.search->text();
    if (!Catalogue::isSearchable(text))
        return;
    m_page.products->clear();
    m_page.products->addItems(m_catalogue.search(text));
}

void CatalogueController::loadFavourites()
{
    m_context.favourites().load();
}

void CatalogueController::showFavourites()
{
    const QStringList &names = m_context.favourites().names(Favourites::Foods);
    if (names.isEmpty())
        return;
    m_page.products->clear();
    m_page.products->addItems(names);
}

void CatalogueController::selectProduct(const QString &name)
{
    Q_EMIT productSelected(name);
    m_page.entryTime()->setTime(m_context.now().time());
    if (m_page.products->count() == 0)
        return;
    m_context.setCurrentProduct(name);
    recallPortionMass();
    drawChart();
}

void CatalogueController::recallPortionMass()
{
    auto query = m_context.databases().personal().prepare(kLastMassSql);
    query.bind(u"s", m_context.currentProduct()).bind(u"profile", m_context.CurrentProfile());
    std::optional<double> last;
    while (query.next())
        last = query.real(0);
    if (last) {
        // The chart is drawn once the product is chosen, not for every step.
        const QSignalBlocker quiet(m_page.portionMass);
        m_page.portionMass->setValue(qRound(*last));
    }
}

void CatalogueController::setMode(ProductChartMode mode)
{
    m_mode = mode;
    drawChart();
}

void CatalogueController::drawChart()
{
    if (m_page.products->count() == 0 || m_context.currentProduct().isEmpty())
        return;
    const auto product = store::ProductLookup(m_context.databases()).find(m_context.currentProduct());
    m_page.chart->show(compositionChart(m_mode, m_context.currentProduct(), product, m_page.portionMass->value(),
        m_context.dailyNorms(), m_context.body().XEvalue, m_context.texts()));
}

} // namespace vantelo
