#include "activity/ui/LogChartView.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace vantelo {

namespace {

const QColor kBarColour(0x4c9ed9);
const QColor kLineColour(0x1f6f5c);
// About this many day labels fit under the chart.
constexpr int kDayLabels = 8;

} // namespace

LogChartView::LogChartView(const char *name, const char *barSeriesName, const char *lineSeriesName, QWidget *parent)
    : QChartView(parent), m_bars(new QBarSeries), m_line(new QLineSeries)
{
    setObjectName(QString::fromLatin1(name));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(260, 200);
    m_bars->setObjectName(QString::fromLatin1(barSeriesName));
    m_line->setObjectName(QString::fromLatin1(lineSeriesName));
    m_line->setColor(kLineColour);
    chart()->addSeries(m_bars);
    chart()->addSeries(m_line);
    chart()->legend()->hide();
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    clear();
}

void LogChartView::clear()
{
    m_bars->clear();
    m_line->clear();
    for (QAbstractAxis *axis : chart()->axes())
        chart()->removeAxis(axis);
    chart()->setTitle(QString());
}

bool LogChartView::hasTitle() const
{
    return !chart()->title().isEmpty();
}

void LogChartView::show(const QString &title, const DaySeries &series, int chartKind)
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
    const double top = days > 0 ? *highest : 0;
    valueAxis->setRange(std::min(0.0, days > 0 ? *lowest : 0.0), top > 0 ? top : 1);
    valueAxis->applyNiceNumbers();
    chart()->addAxis(dayAxis, Qt::AlignBottom);
    chart()->addAxis(valueAxis, Qt::AlignLeft);

    if (chartKind == kBars) {
        auto *set = new QBarSet(title);
        set->setColor(kBarColour);
        QList<qreal> values(series.values.begin(), series.values.end());
        set->append(values);
        m_bars->append(set);
        m_bars->setBarWidth(0.8);
        m_bars->attachAxis(dayAxis);
        m_bars->attachAxis(valueAxis);
    } else {
        QList<QPointF> points;
        points.reserve(days);
        for (int i = 0; i < days; ++i)
            points.append(QPointF(i, series.values[size_t(i)]));
        m_line->replace(points);
        m_line->attachAxis(dayAxis);
        m_line->attachAxis(valueAxis);
    }
}

} // namespace vantelo
