#pragma once

#include "common/ui/ChartPalettes.h"

#include "activity/DaySeries.h"

#include <QtCharts/QChartView>

#include <optional>

class QAreaSeries;
class QLineSeries;

namespace vantelo {

// The chart of one logged name over the chart period, one point a day, as
// bars (chart kind 0) or a line (kind 2). The day axis names a readable
// subset of the days ("dd.mm"), however long the period. The bars are one
// filled outline rather than an item per bar, and a period of more days than
// the chart has pixels is drawn in groups of days that keep each group's
// extremes, so ten years draw at once.
class LogChartView : public QChartView {
    Q_OBJECT

public:
    static constexpr int kBars = 0;
    static constexpr int kLines = 2;

    // `normSeriesName`: a chart that can show a norm as a level line beside
    // the values (the statistics chart).
    LogChartView(const char *name, const char *barSeriesName, const char *lineSeriesName,
        const char *normSeriesName = nullptr, QWidget *parent = nullptr);

    void show(const QString &title, const DaySeries &series, int chartKind, std::optional<double> norm = std::nullopt);
    // The title's colour and the palette: the values in its first colour,
    // the norm in its second; kept for every later draw.
    void setColours(const ChartColours &colours);
    // No name to show: no series, no title, no axis title.
    void clear();
    bool hasTitle() const;

    // The bars' outline: four points a bar (up, across, down) while they
    // stand apart.
    QAreaSeries *bars() const { return m_bars; }
    QLineSeries *barOutline() const { return m_barOutline; }
    QLineSeries *line() const { return m_line; }
    QLineSeries *normLine() const { return m_norm; }

private:
    ChartColours m_colours;
    QLineSeries *m_barOutline;
    QAreaSeries *m_bars;
    QLineSeries *m_line;
    QLineSeries *m_norm = nullptr;
};

} // namespace vantelo
