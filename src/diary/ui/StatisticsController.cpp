#include "diary/ui/StatisticsController.h"

#include "activity/ActivityLog.h"
#include "activity/DaySeries.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "diary/PeriodIntake.h"
#include "diary/ui/ChartsPage.h"
#include "nutrition/NutrientParameters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vantelo {

namespace {

enum Mode { Nutrition = 0, Exercises = 1, Measurements = 2 };

} // namespace

StatisticsController::StatisticsController(AppContext &context, MainWindow &window)
    : QObject(&window),
      m_context(context),
      m_window(window),
      m_page(*window.chartsPage()),
      m_intake(context.databases())
{
    QWidget *main = &window;
    const auto guard = [&](auto handler) { return guarded(context, main, std::move(handler)); };
    // Changes made while the program starts draw nothing; start-up draws once.
    const auto drawWhenStarted = [this] {
        if (m_context.StartupDone())
            draw();
    };
    connect(m_page.mode, &QComboBox::activated, this, guard([this, drawWhenStarted] {
        fillItems();
        drawWhenStarted();
    }));
    connect(m_page.item, &QComboBox::activated, this, guard(drawWhenStarted));
    connect(m_page.period, &QComboBox::activated, this, guard(drawWhenStarted));
    connect(m_page.periodStart, &QDateEdit::dateChanged, this, guard(drawWhenStarted));
    connect(m_page.periodEnd, &QDateEdit::dateChanged, this, guard(drawWhenStarted));
    connect(m_page.draw, &QPushButton::clicked, this, guard([this] { draw(); }));
    connect(m_page.barsButton, &QPushButton::clicked, this, [this] { setChartKind(LogChartView::kBars); });
    connect(m_page.linesButton, &QPushButton::clicked, this, [this] { setChartKind(LogChartView::kLines); });
    connect(window.tabs(), &QTabWidget::currentChanged, this, guard([this](int index) {
        if (m_context.StartupDone() && m_window.tabs()->widget(index) == &m_page)
            draw();
    }));
}

void StatisticsController::fillItems()
{
    QComboBox *items = m_page.item;
    items->clear();
    const int mode = m_page.mode->currentIndex();
    if (mode == Nutrition) {
        for (int parameter = 0; parameter <= kLastParameter; ++parameter)
            items->addItem(m_context.TextByNumber(nameTextNumber(parameter)));
    } else {
        items->addItems(ActivityLog(m_context.databases(), m_context.CurrentProfile())
                            .loggedNames(mode == Exercises ? ActivityKind::Exercise : ActivityKind::Measurement));
    }
    items->setCurrentIndex(items->count() > 0 ? 0 : -1);
}

void StatisticsController::draw()
{
    const int mode = m_page.mode->currentIndex();
    const QDate first = m_page.periodStart->date();
    const QDate last = m_page.periodEnd->date();
    const int chosen = m_page.item->currentIndex();
    if (chosen < 0) {
        m_page.chart->clear();
        return;
    }
    const QString title = m_page.item->currentText();
    if (mode == Nutrition) {
        DaySeries series
            = m_intake.intakeByDay(m_context.CurrentProfile(), chosen, first, last, m_context.body().XEvalue);
        series.unit = compositionUnitText(parameterUnit(chosen), m_context.texts());
        m_page.chart->show(title, series, m_context.chartKind(), m_context.dailyNorms()[size_t(chosen)]);
        return;
    }
    const ActivityKind kind = mode == Exercises ? ActivityKind::Exercise : ActivityKind::Measurement;
    m_page.chart->show(title, daySeries(m_context.databases(), m_context.CurrentProfile(), kind, title, first, last),
        m_context.chartKind());
}

void StatisticsController::setChartKind(int chartKind)
{
    m_context.setChartKind(chartKind);
    try {
        draw();
    } catch (const std::exception &) {
        // The chart-kind buttons ignore a failure of their redraw.
    }
}

} // namespace vantelo
