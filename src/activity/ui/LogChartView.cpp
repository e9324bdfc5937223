#include "activity/ui/LogChartView.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace vantelo {

namespace {

// About this many day labels fit under the chart.
constexpr int kDayLabels = 8;

// Beyond this many days a point per day is more than the chart has pixels:
// the days are drawn in groups that keep what a pixel column would show.
constexpr int kDrawnGroups = 400;
// Up to this many days each bar stands apart from the next.
constexpr int kSeparateBars = 120;

int groupSize(size_t days)
{
    return std::max(1, int((days + kDrawnGroups - 1) / kDrawnGroups));
}

// The outline of the bars: a bar of 0.8 day each while they are few, else
// touching bars, one per group of days as tall as the group's tallest.
QList<QPointF> barOutlinePoints(const std::vector<double> &values)
{
    QList<QPointF> points;
    const int days = int(values.size());
    if (days <= kSeparateBars) {
        for (int i = 0; i < days; ++i) {
            const double value = values[size_t(i)];
            points << QPointF(i - 0.4, 0) << QPointF(i - 0.4, value) << QPointF(i + 0.4, value) << QPointF(i + 0.4, 0);
        }
        return points;
    }
    const int group = groupSize(values.size());
    points << QPointF(-0.5, 0);
    for (int first = 0; first < days; first += group) {
        const int last = std::min(days, first + group) - 1;
        const double tallest = *std::max_element(values.begin() + first, values.begin() + last + 1);
        points << QPointF(first - 0.5, tallest) << QPointF(last + 0.5, tallest);
    }
    points << QPointF(days - 0.5, 0);
    return points;
}

// The line through every day, or through each group's lowest and highest
// value when the days are more than the chart can show.
QList<QPointF> linePoints(const std::vector<double> &values)
{
    QList<QPointF> points;
    const int days = int(values.size());
    const int group = groupSize(values.size() * 2); // two points a group
    for (int first = 0; first < days; first += group) {
        const int last = std::min(days, first + group) - 1;
        if (first == last) {
            points << QPointF(first, values[size_t(first)]);
            continue;
        }
        const auto begin = values.begin() + first;
        const auto [low, high] = std::minmax_element(begin, values.begin() + last + 1);
        const auto lowDay = int(low - values.begin());
        const auto highDay = int(high - values.begin());
        points << QPointF(std::min(lowDay, highDay), values[size_t(std::min(lowDay, highDay))])
               << QPointF(std::max(lowDay, highDay), values[size_t(std::max(lowDay, highDay))]);
    }
    return points;
}

} // namespace

LogChartView::LogChartView(const char *name, const char *barSeriesName, const char *lineSeriesName,
    const char *normSeriesName, QWidget *parent)
    : QChartView(parent), m_barOutline(new QLineSeries), m_bars(new QAreaSeries(m_barOutline)), m_line(new QLineSeries)
{
    setObjectName(QString::fromLatin1(name));
    m_barOutline->setParent(m_bars); // an area series does not own its outline
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(260, 200);
    m_bars->setObjectName(QString::fromLatin1(barSeriesName));
    m_line->setObjectName(QString::fromLatin1(lineSeriesName));
    chart()->addSeries(m_bars);
    chart()->addSeries(m_line);
    if (normSeriesName) {
        m_norm = new QLineSeries;
        m_norm->setObjectName(QString::fromLatin1(normSeriesName));
        chart()->addSeries(m_norm);
    }
    chart()->legend()->hide();
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setColours(m_colours);
    clear();
}

void LogChartView::setColours(const ChartColours &colours)
{
    m_colours = colours;
    const QColor values = colours.seriesColour(0);
    m_line->setColor(values);
    m_bars->setColor(values);
    m_bars->setBorderColor(values);
    if (m_norm)
        m_norm->setColor(colours.seriesColour(1));
    chart()->setTitleBrush(colours.title);
}

void LogChartView::clear()
{
    m_barOutline->clear();
    m_line->clear();
    if (m_norm)
        m_norm->clear();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis *axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    chart()->setTitle(QString());
}

bool LogChartView::hasTitle() const
{
    return !chart()->title().isEmpty();
}

void LogChartView::show(const QString &title, const DaySeries &series, int chartKind, std::optional<double> norm)
{
    clear();
    chart()->setTitle(title);
    const int days = int(series.values.size());

    // Day i sits at x = i; a subset of the days names the axis.
    auto *dayAxis = new QCategoryAxis;
    dayAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int step = std::max(1, (days + kDayLabels - 1) / kDayLabels);
    for (int i = 0; i < days; i += step)
        dayAxis->append(series.first.addDays(i).toString(QStringLiteral("dd.MM")), i);
    dayAxis->setRange(-0.5, days - 0.5);
    auto *valueAxis = new QValueAxis;
    valueAxis->setTitleText(series.unit);
    const auto [lowest, highest] = std::minmax_element(series.values.begin(), series.values.end());
    const double top = std::max(days > 0 ? *highest : 0, norm.value_or(0));
    valueAxis->setRange(std::min(0.0, days > 0 ? *lowest : 0.0), top > 0 ? top : 1);
    valueAxis->applyNiceNumbers();
    chart()->addAxis(dayAxis, Qt::AlignBottom);
    chart()->addAxis(valueAxis, Qt::AlignLeft);

    const QList<QPointF> points = chartKind == kBars ? barOutlinePoints(series.values) : linePoints(series.values);
    QLineSeries *drawn = chartKind == kBars ? m_barOutline : m_line;
    drawn->replace(points);
    QAbstractSeries *attached = chartKind == kBars ? static_cast<QAbstractSeries *>(m_bars) : m_line;
    attached->attachAxis(dayAxis);
    attached->attachAxis(valueAxis);
    if (m_norm && norm && days > 0) {
        // The norm is the same every day: a level line over the period.
        m_norm->replace({QPointF(0, *norm), QPointF(days - 1, *norm)});
        m_norm->attachAxis(dayAxis);
        m_norm->attachAxis(valueAxis);
    }
}

} // namespace vantelo
