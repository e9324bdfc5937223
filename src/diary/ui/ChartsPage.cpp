/*
 * Lays out the charts tab: a narrow card with the selection combo boxes, the two period dates, the
 * bar and line buttons and the draw button, beside a card holding the chart. Every control is a
 * public member created and named in the initializer list. The page connects no signals itself and
 * only sets the default period through setPeriodEnding.
 */
#include "diary/ui/ChartsPage.h"

#include "activity/ui/LogChartView.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "common/ui/SymbolButton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QtCharts/QBarSeries>

namespace vantelo {

ChartsPage::ChartsPage(QWidget *parent)
    : QWidget(parent),
      mode(named("ComboBox7", new QComboBox)),
      item(named("ComboBox8", new QComboBox)),
      period(named("ComboBox9", new QComboBox)),
      periodStart(named("DateEdit2", new QDateEdit)),
      periodEnd(named("DateEdit4", new QDateEdit)),
      draw(named("Button12", new QPushButton)),
      barsButton(symbolButton("Button45", "▥")),
      linesButton(symbolButton("Button46", "∿")),
      chart(new LogChartView("Chart2", "Series11", "Series5", "Series6"))
{
    setObjectName(QStringLiteral("TabItem5"));
    // A bar series the chart keeps under its name but never fills.
    auto *unused = new QBarSeries;
    unused->setObjectName(QStringLiteral("Series12"));
    // The chart takes ownership of the series once it is added.
    chart->chart()->addSeries(unused);

    item->setMinimumWidth(180);
    for (QDateEdit *date : {periodStart, periodEnd})
        date->setCalendarPopup(true);
    auto *choice = new Card;
    QBoxLayout *controls = choice->content();
    controls->addWidget(mode);
    controls->addWidget(item);
    controls->addWidget(period);
    controls->addWidget(periodStart);
    controls->addWidget(periodEnd);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(barsButton);
    kinds->addWidget(linesButton);
    kinds->addStretch(1);
    controls->addLayout(kinds);
    controls->addWidget(draw);
    controls->addStretch(1);

    auto *chartCard = new Card;
    chartCard->content()->addWidget(chart);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // Stretch factors 1 and 4 give the chart card four fifths of the spare width.
    layout->addWidget(choice, 1);
    layout->addWidget(chartCard, 4);
}

void ChartsPage::setPeriodEnding(QDate today)
{
    // The start lies seven days before the end: a today of the 15th starts the period on the 8th.
    periodStart->setDate(today.addDays(-7));
    periodEnd->setDate(today);
}

} // namespace vantelo
