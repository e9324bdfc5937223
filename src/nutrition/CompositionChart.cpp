#include "nutrition/CompositionChart.h"

#include <QRegularExpression>

#include "base/texts/Texts.h"
#include "common/NumberText.h"

#include <algorithm>

namespace vantelo {

namespace {

constexpr int kPortionCompositionText = 7;
constexpr int kShareOfNormsText = 6;

struct MainNorm {
    int x;
    int parameter;
    int labelText;
};
constexpr MainNorm kMainNorms[] = {{1, kProtein, 85}, {2, kFat, 86}, {3, kCarbohydrate, 87}, {4, kEnergy, 4}};

} // namespace

CompositionChartData compositionChart(ProductChartMode mode, const QString &productName,
    const std::optional<store::ProductValues> &product, double grams, const DailyNorms &norms, double XEvalue,
    const Texts &texts)
{
    CompositionChartData chart;
    const auto value = [&](int parameter) { return product->perHundredGrams[size_t(parameter)]; };

    if (mode == ProductChartMode::Composition) {
        chart.title = productName + u' ' + texts.TextByNumber(kPortionCompositionText);
        chart.pie = true;
        chart.legendVisible = true;
        if (product) {
            chart.points = {{texts.TextByNumber(1), grams * value(kProtein) / 100, 0},
                {texts.TextByNumber(2), grams * value(kFat) / 100, 1},
                {texts.TextByNumber(3), grams * value(kCarbohydrate) / 100, 2}};
        }
        return chart;
    }

    chart.title = productName + u' ' + texts.TextByNumber(kShareOfNormsText);
    chart.axisTitle = QStringLiteral("%");
    // The title's text without its leading dash: "% of daily norm".
    chart.seriesName = texts.TextByNumber(kShareOfNormsText).remove(QRegularExpression(QStringLiteral("^[—–-]\\s*")));
    if (mode == ProductChartMode::MainNorms) {
        if (product) {
            for (const MainNorm &main : kMainNorms) {
                const double norm = norms[size_t(main.parameter)];
                if (norm == 0)
                    continue;
                const double share = grams * value(main.parameter) / 100 / norm * 100;
                chart.points.push_back(
                    {texts.TextByNumber(main.labelText) + u' ' + fixedText(share, 3) + u'%', share, main.x});
            }
        }
        double largest = 0;
        for (const ChartPoint &point : chart.points)
            largest = std::max(largest, point.value);
        chart.axisMaximum = 2.5 * largest;
        return chart;
    }

    chart.legendVisible = true;
    if (!product)
        return chart;
    for (int parameter = 0; parameter <= kLastParameter; ++parameter) {
        const bool breadUnits = parameter == kBreadUnits;
        const double perHundred = value(breadUnits ? kCarbohydrate : parameter);
        const double norm = norms[size_t(parameter)];
        if (perHundred == 0 || norm == 0 || (breadUnits && XEvalue == 0))
            continue;
        const double share = breadUnits ? grams * perHundred / XEvalue / norm : grams * perHundred / norm;
        chart.points.push_back(
            {QStringLiteral("% ") + texts.TextByNumber(nameTextNumber(parameter)), share, int(chart.points.size())});
    }
    return chart;
}

} // namespace vantelo
