#pragma once

#include "common/ui/ChartPalettes.h"

#include "nutrition/CompositionChart.h"

#include <QtCharts/QChartView>

class QBarSeries;
class QPieSeries;

namespace vantelo {

// The chart beside the catalogue (Chart1): a pie of the portion's grams
// (Series1) or bars of its share of the norms (Series3). Where the bars are
// too many for their names to fit under them, a bar names itself when the
// pointer rests on it.
class CompositionChartView : public QChartView {
    Q_OBJECT

public:
    explicit CompositionChartView(QWidget *parent = nullptr);

    void show(const CompositionChartData &content);

    QPieSeries *pie() const { return m_pie; }
    QBarSeries *bars() const { return m_bars; }
    // The title's colour and the palette: slices in turn, bars in the first.
    void setColours(const ChartColours &colours);

private:
    void recolour();

    ChartColours m_colours;
    QPieSeries *m_pie;
    QBarSeries *m_bars;
    QStringList m_barNames;
};

} // namespace vantelo
