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
const QList<QColor> kSliceColours = {QColor(0x1f6f5c), QColor(0xf2a65e), QColor(0x4c9ed9)};
const QColor kBarColour(0xf27a5e);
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
        // A bar of its own set is named by its set; bars of one set by their place.
        const QString name = m_bars->count() > 1 ? set->label() : m_barNames.value(index);
        if (over && index >= 0 && index < set->count())
            QToolTip::showText(QCursor::pos(), name + QStringLiteral(": ") + fixedText(set->at(index), 3), this);
        else
            QToolTip::hideText();
    });
}

void CompositionChartView::show(const CompositionChartData &content)
{
    QChart *c = chart();
    m_pie->clear();
    m_bars->clear();
    m_barNames.clear();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis);
    c->setTitle(content.title);
    m_pie->setVisible(content.pie);
    m_bars->setVisible(!content.pie);
    c->legend()->setVisible(content.legendVisible);

    if (content.pie) {
        for (const ChartPoint &point : content.points) {
            QPieSlice *slice = m_pie->append(point.label, point.value);
            slice->setColor(kSliceColours.value(int(m_pie->count() - 1) % kSliceColours.size()));
            // A slice of nothing keeps its place and legend entry but draws
            // no border line across the pie.
            if (point.value == 0)
                slice->setBorderWidth(0);
        }
        return;
    }

    auto *names = new QBarCategoryAxis;
    if (content.legendVisible) {
        // Bars that the legend names: one set each, side by side, in the
        // colours of the chart's theme.
        for (const ChartPoint &point : content.points) {
            auto *set = new QBarSet(point.label);
            set->append(point.value);
            m_bars->append(set);
            m_barNames << point.label;
        }
        names->append(QString());
        names->setLabelsVisible(false);
    } else {
        auto *set = new QBarSet(content.axisTitle);
        set->setColor(kBarColour);
        for (const ChartPoint &point : content.points) {
            set->append(point.value);
            m_barNames << point.label;
        }
        m_bars->append(set);
        names->append(m_barNames);
        names->setLabelsVisible(m_barNames.size() <= kNamedBars);
    }
    auto *shares = new QValueAxis;
    shares->setTitleText(content.axisTitle);
    shares->setMin(0);
    if (content.axisMaximum && *content.axisMaximum > 0)
        shares->setMax(*content.axisMaximum);
    c->addAxis(names, Qt::AlignBottom);
    c->addAxis(shares, Qt::AlignLeft);
    m_bars->attachAxis(names);
    m_bars->attachAxis(shares);
    if (!content.axisMaximum)
        shares->applyNiceNumbers();
}

} // namespace vantelo
