#pragma once

#include "activity/DaySeries.h"

#include <QtCharts/QChartView>

class QBarSeries;
class QLineSeries;

namespace vantelo {

// The chart of one logged name over the chart period, one point a day, as
// bars (chart kind 0) or a line (kind 2). The day axis names a readable
// subset of the days ("dd.mm"), however long the period.
class LogChartView : public QChartView {
    Q_OBJECT

public:
    static constexpr int kBars = 0;
    static constexpr int kLines = 2;

    LogChartView(const char *name, const char *barSeriesName, const char *lineSeriesName, QWidget *parent = nullptr);

    void show(const QString &title, const DaySeries &series, int chartKind);
    // No name to show: no series, no title, no axis title.
    void clear();
    bool hasTitle() const;

    QBarSeries *bars() const { return m_bars; }
    QLineSeries *line() const { return m_line; }

private:
    QBarSeries *m_bars;
    QLineSeries *m_line;
};

} // namespace vantelo
