#pragma once

#include "nutrition/Catalogue.h"
#include "nutrition/CompositionChart.h"

#include <QObject>

namespace vantelo {

class AppContext;
class MainWindow;
class DishWindow;
class NutritionPage;

// The catalogue side of the nutrition tab: category boxes, type-ahead
// search, favourites, the choice of a product with its last portion and the
// composition chart.
class CatalogueController : public QObject {
    Q_OBJECT

public:
    CatalogueController(AppContext &context, MainWindow &window);

    // The category boxes and the product list from scratch.
    void fillCategories();
    void fillLevel2();
    void fillProducts();
    void runSearch();
    // Reads the favourites files; a failure leaves that list empty.
    void loadFavourites();

    // The user picked a name in the product list.
    void selectProduct(const QString &name);
    void drawChart();
    ProductChartMode chartMode() const { return m_mode; }

Q_SIGNALS:
    // A product was chosen in the catalogue (the diary ends an edit).
    void productSelected(const QString &name);

private:
    void typeAheadTick();
    DishWindow *dishWindow();
    void showFavourites();
    void recallPortionMass();
    void setMode(ProductChartMode mode);

    AppContext &m_context;
    MainWindow &m_window;
    NutritionPage &m_page;
    Catalogue m_catalogue;
    QString m_lastSearchText;
    ProductChartMode m_mode = ProductChartMode::Composition;
    bool m_dishWindowConnected = false;
};

} // namespace vantelo
