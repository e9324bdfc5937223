#include "nutrition/ui/CompositionChartView.h"

#include "common/NumberText.h"

#include <QCursor>
#include <QToolTip>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

namespace vantelo {

namespace {
// More bars than this and their names no longer fit under them.
constexpr int kNamedBars = 8;
} // namespace

CompositionChartView::CompositionChartView(QWidget *parent)
    : QChartView(parent), m_pie(new QPieSeries), m_bars(new QBarSeries)
{
    setObjectName(QStringLiteral("Chart1"));
    setRenderHint(QPainter::Antialiasing);
    m_pie->setObjectName(QStringLiteral("Series1"));
    m_bars->setObjectName(QStringLiteral("Series3"));
    chart()->addSeries(m_pie);
    chart()->addSeries(m_bars);
    m_pie->setVisible(false);
    m_bars->setVisible(false);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->legend()->setAlignment(Qt::AlignRight);
    connect(m_bars, &QBarSeries::hovered, this, [this](bool over, int index, QBarSet *set) {
        if (over && index >= 0 && index < m_barNames.size())
            QToolTip::showText(
                QCursor::pos(), m_barNames[index] + QStringLiteral(": ") + fixedText(set->at(index), 3), this);
        else
            QToolTip::hideText();
    });
}

void CompositionChartView::setColours(const ChartColours &colours)
{
    m_colours = colours;
    recolour();
}

// Every series in the palette at each draw, so a redraw never falls back to
// the chart theme's colours.
void CompositionChartView::recolour()
{
    const QList<QPieSlice *> slices = m_pie->slices();
    for (int i = 0; i < int(slices.size()); ++i)
        slices[i]->setColor(m_colours.seriesColour(i));
    for (QBarSet *set : m_bars->barSets())
        set->setColor(m_colours.seriesColour(0));
    chart()->setTitleBrush(m_colours.title);
}

void CompositionChartView::show(const CompositionChartData &content)
{
    QChart *c = chart();
    m_pie->clear();
    m_bars->clear();
    m_barNames.clear();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(content.title);
    m_pie->setVisible(content.pie);
    m_bars->setVisible(!content.pie);
    // The legend names the slices, or what the bars of every parameter
    // measure; each bar names itself on its axis or when the pointer rests on it.
    c->legend()->setVisible(content.legendVisible);

    if (content.pie) {
        for (const ChartPoint &point : content.points) {
            QPieSlice *slice = m_pie->append(point.label, point.value);
            // A slice of nothing keeps its place and legend entry but draws
            // no border line across the pie.
            if (point.value == 0)
                slice->setBorderWidth(0);
        }
        recolour();
        return;
    }

    auto *set = new QBarSet(content.seriesName);
    for (const ChartPoint &point : content.points) {
        set->append(point.value);
        m_barNames << point.label;
    }
    m_bars->append(set);
    recolour();
    auto *names = new QBarCategoryAxis;
    names->append(m_barNames);
    names->setLabelsVisible(m_barNames.size() <= kNamedBars);
    auto *shares = new QValueAxis;
    shares->setTitleText(content.axisTitle);
    // The axis is given its range: a bar series does not widen an axis whose
    // minimum was set, so without a maximum the plot would stay empty.
    double largest = 0;
    for (const ChartPoint &point : content.points)
        largest = std::max(largest, point.value);
    shares->setRange(
        0, content.axisMaximum && *content.axisMaximum > 0 ? *content.axisMaximum : std::max(largest, 1.0));
    c->addAxis(names, Qt::AlignBottom);
    c->addAxis(shares, Qt::AlignLeft);
    m_bars->attachAxis(names);
    m_bars->attachAxis(shares);
    if (!content.axisMaximum)
        shares->applyNiceNumbers();
}

} // namespace vantelo
