#pragma once

#include "nutrition/NutrientParameters.h"
#include "store/ProductLookup.h"

#include <optional>
#include <vector>

namespace vantelo {

class Texts;

// What a portion of the current product contributes, as the chart beside the
// catalogue shows it.
enum class ProductChartMode {
    MainNorms = 0, // bars: protein, fat, carbohydrate and energy as % of their norms
    Composition = 1, // pie: grams of protein, fat and carbohydrate in the portion
    AllNorms = 3, // bars: every parameter the product has, as % of its norm
};

struct ChartPoint {
    QString label;
    double value = 0;
    int x = 0; // the bar's position (mode 0: 1 to 4; mode 3: 0, 1, 2, … without gaps)
};

struct CompositionChartData {
    QString title;
    bool pie = false;
    std::vector<ChartPoint> points;
    QString axisTitle; // "%" for the bar modes
    QString seriesName; // what the bars measure, as the legend names them
    std::optional<double> axisMaximum; // mode 0: 2.5 × the largest bar
    bool legendVisible = false;
};

CompositionChartData compositionChart(ProductChartMode mode, const QString &productName,
    const std::optional<store::ProductValues> &product, double grams, const DailyNorms &norms, double XEvalue,
    const Texts &texts);

} // namespace vantelo
