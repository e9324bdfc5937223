#include "app/ui/LookController.h"

#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/BiorhythmChart.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/ColumnLayout.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "app/ui/ProgramFont.h"
#include "app/ui/SettingsController.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/ui/OpaqueColour.h"
#include "diary/ui/ChartsPage.h"
#include "nutrition/ui/CompositionChartView.h"
#include "nutrition/ui/NutritionPage.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vantelo {

namespace {

constexpr int kHintDelayMs = 800;
constexpr int kNoHintDelayMs = 999999;
// A balloon stays this long, and longer by this much per character.
constexpr int kHintBaseTimeMs = 2000;
constexpr int kHintTimePerCharacterMs = 40;

// Fusion, with the delay of the hint balloons the user chose.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

    int styleHint(
        StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return m_delayMs;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int m_delayMs = kHintDelayMs;
};

ProgramStyle &programStyle()
{
    if (auto *style = dynamic_cast<ProgramStyle *>(QApplication::style()))
        return *style;
    auto *style = new ProgramStyle;
    QApplication::setStyle(style); // the application owns it
    return *style;
}

} // namespace

LookController::LookController(AppContext &context, MainWindow &window, QComboBox &styleList)
    : QObject(&window), m_context(context), m_window(window), m_styleList(styleList)
{
    m_styleList.addItems(Settings::kStyles);
    showStyle(Settings::kDefaultStyle.toString());
    connect(&m_styleList, &QComboBox::activated, this, guarded(context, &window, [this] {
        ApplyStyle();
        m_context.settings().style = m_styleList.currentText();
        m_window.settingsController()->WriteSettings();
    }));
}

void LookController::showStyle(const QString &name)
{
    const int index = m_styleList.findText(name, Qt::MatchFixedString);
    m_styleList.setCurrentIndex(index >= 0 ? index : m_styleList.findText(Settings::kDefaultStyle.toString()));
}

void LookController::ApplyStyle()
{
    programStyle();
    m_look = loadLook(m_styleList.currentText());
    applyTo(m_window);
    for (QWidget *window : m_window.findChildren<QWidget *>()) {
        if (window->isWindow())
            applyTo(*window);
    }
    m_window.columns()->SetColumnWidths(); // the look may draw the headers in another font
}

void LookController::applyTo(QWidget &window) const
{
    if (!m_look.name.isEmpty())
        applyLook(window, m_look);
}

void LookController::ApplyChartColours()
{
    const Settings &settings = m_context.settings();
    ChartColours colours;
    colours.title = opaqueColour(settings.chartTitleColour);
    colours.series = chartPalette(settings.chartPaletteIndex, settings.chartPaletteName);
    for (LogChartView *chart :
        {m_window.chartsPage()->chart, m_window.sportPage()->chart, m_window.measurementsPage()->chart})
        chart->setColours(colours);
    m_window.profilePage()->biorhythms->setColours(colours);
    m_window.nutritionPage()->chart->setColours(colours);
}

void LookController::ApplyProgramFont()
{
    const Settings &settings = m_context.settings();
    if (settings.useProgramFont)
        applyProgramFont(m_window, ProgramFontChoice::fromSettings(settings));
    else
        restoreStyleFonts(m_window);
    m_window.columns()->SetColumnWidths(); // the headers are drawn in another font
}

void LookController::SetHints(bool on)
{
    programStyle().m_delayMs = on ? kHintDelayMs : kNoHintDelayMs;
    // The main window and the secondary windows, which are its children. Off,
    // no balloon wakes, whatever its time.
    for (QWidget *control : m_window.findChildren<QWidget *>()) {
        const qsizetype length = control->toolTip().size();
        if (length > 0)
            control->setToolTipDuration(on ? int(kHintBaseTimeMs + kHintTimePerCharacterMs * length) : -1);
    }
}

} // namespace vantelo
