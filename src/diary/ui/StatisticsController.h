#pragma once

#include "diary/PeriodIntake.h"

#include <QObject>

namespace vantelo {

class AppContext;
class ChartsPage;
class MainWindow;

// The charts tab: the chosen nutrition parameter's daily intake against its
// norm (mode 0), or a logged exercise (1) or measurement (2), day by day
// over the chart period.
class StatisticsController : public QObject {
    Q_OBJECT

public:
    StatisticsController(AppContext &context, MainWindow &window);

    // Fills the item list for the chosen mode, first item selected.
    void fillItems();
    void draw();

private:
    void setChartKind(int chartKind);

    AppContext &m_context;
    MainWindow &m_window;
    ChartsPage &m_page;
    PeriodIntake m_intake;
};

} // namespace vantelo
