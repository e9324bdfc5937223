/*
 * Shows three biorhythm curves in a chart view with a shared date axis (dd.MM, five ticks) and a
 * fixed −100 to 100 percent axis. draw refills each curve from the Biorhythms moments and values,
 * names it after its legend text plus the value at kToday, and fits the date axis to the first and
 * last moment. setColours colours the curves by index and sets the title colour, independently of
 * draw.
 */
#include "activity/ui/BiorhythmChart.h"

#include "activity/Biorhythms.h"
#include "base/texts/Texts.h"
#include "common/NumberText.h"

#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace vantelo {

namespace {
constexpr int kTitleText = 162;
// Object names of the curves by index, which is also the index into Biorhythms::curves used by
// draw.
const char *const kSeriesNames[3] = {"Series8", "Series7", "Series9"};
} // namespace

BiorhythmChart::BiorhythmChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("Chart4"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(260);
    chart()->setBackgroundRoundness(0);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->legend()->setAlignment(Qt::AlignBottom);
    QFont small = chart()->legend()->font();
    // Shrinks the legend font to 85% of its default size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chart()->legend()->setFont(small);
    auto *days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("dd.MM"));
    days->setTickCount(5);
    auto *percent = new QValueAxis;
    percent->setRange(-100, 100);
    percent->setTitleText(QStringLiteral("%"));
    chart()->addAxis(days, Qt::AlignBottom);
    chart()->addAxis(percent, Qt::AlignLeft);
    for (int i = 0; i < 3; ++i) {
        auto *curve = new QLineSeries;
        curve->setObjectName(QString::fromLatin1(kSeriesNames[i]));
        chart()->addSeries(curve);
        curve->attachAxis(days);
        curve->attachAxis(percent);
        m_curves[size_t(i)] = curve;
    }
}

void BiorhythmChart::setColours(const ChartColours &colours)
{
    for (int i = 0; i < int(m_curves.size()); ++i)
        m_curves[size_t(i)]->setColor(colours.seriesColour(i));
    chart()->setTitleBrush(colours.title);
}

void BiorhythmChart::draw(const Biorhythms &rhythms, const Texts &texts)
{
    chart()->setTitle(texts.TextByNumber(kTitleText));
    for (size_t c = 0; c < 3; ++c) {
        const Biorhythms::Curve &curve = rhythms.curves[c];
        QList<QPointF> points;
        for (int i = 0; i < Biorhythms::kPoints; ++i)
            points.append(QPointF(qreal(rhythms.moments[size_t(i)].toMSecsSinceEpoch()), curve.values[size_t(i)]));
        m_curves[c]->replace(points);
        m_curves[c]->setName(
            texts.TextByNumber(curve.legendText) + u' ' + fixedText(curve.values[Biorhythms::kToday], 3) + u'%');
    }
    // Takes the first horizontal axis, the date axis added in the constructor; if it is not found
    // the points still change, but the visible range does not.
    auto *days = qobject_cast<QDateTimeAxis *>(chart()->axes(Qt::Horizontal).value(0));
    if (days)
        days->setRange(rhythms.moments.front(), rhythms.moments.back());
}

} // namespace vantelo
