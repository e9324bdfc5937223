#include "app/ui/MainWindow.h"

#include "activity/ActivityLog.h"
#include "activity/Biorhythms.h"
#include "activity/ui/ActivityController.h"
#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/BiorhythmChart.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/BreadUnitOption.h"
#include "app/ui/ColumnLayout.h"
#include "app/ui/LookController.h"
#include "app/ui/PreferencesWindow.h"
#include "app/ui/ProfilePage.h"
#include "app/ui/SettingsController.h"
#include "app/ui/VersionPage.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "diary/ui/ChartsPage.h"
#include "diary/ui/DayView.h"
#include "diary/ui/HistoryWindow.h"
#include "diary/ui/MenuController.h"
#include "diary/ui/StatisticsController.h"
#include "nutrition/ui/CatalogueController.h"
#include "nutrition/ui/NormsController.h"
#include "nutrition/ui/NutritionPage.h"
#include "recipes/ui/RecipeController.h"
#include "recipes/ui/RecipePage.h"
#include "sync/ui/SyncController.h"
#include "sync/ui/SyncPage.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantelo {

namespace {

constexpr int kBodyMassText = 157;
constexpr int kBodyMassUnitText = 313;

// A tab the user never sees; it keeps the place of the tab map.
QWidget *hiddenTab(const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(page);
    return page;
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent),
      m_context(context),
      m_tabs(new QTabWidget(this)),
      m_nutrition(new NutritionPage(context)),
      m_profile(new ProfilePage),
      m_sport(new ActivityLogPage(ActivityKind::Exercise)),
      m_measurements(new ActivityLogPage(ActivityKind::Measurement)),
      m_charts(new ChartsPage),
      m_sync(new SyncPage),
      m_recipes(new RecipePage),
      m_menus(buildMainMenus(*this, context)),
      m_settings(new SettingsController(context, *this)),
      m_norms(new NormsController(context, *this)),
      m_catalogue(new CatalogueController(context, *this)),
      m_dayView(new DayView(context, *this)),
      m_exercises(new ActivityController(context, *this, *m_sport)),
      m_measurementLog(new ActivityController(context, *this, *m_measurements)),
      m_statistics(new StatisticsController(context, *this)),
      m_menusController(new MenuController(context, *this)),
      m_syncController(new SyncController(context, *this)),
      m_recipeController(new RecipeController(context, *this)),
      m_columns(new ColumnLayout(*this))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Vantelo Universal"));
    setMinimumSize(kMinimumSize);
    // The style list, under its caption, at the right end of the menu bar.
    auto *styleList = named("ComboBoxStyle", new QComboBox);
    auto *styleCaption = named("Label26", new QLabel);
    styleCaption->setBuddy(styleList);
    auto *styleCorner = new QWidget;
    auto *styleRow = new QHBoxLayout(styleCorner);
    styleRow->setContentsMargins(0, 0, 4, 0);
    styleRow->addWidget(styleCaption);
    styleRow->addWidget(styleList);
    menuBar()->setCornerWidget(styleCorner);
    m_looks = new LookController(context, *this, *styleList);
    resize(1100, 720);

    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setDocumentMode(true);
    const struct {
        QWidget *page;
        bool visible;
    } tabMap[] = {
        {m_nutrition, true},
        {m_profile, true},
        {hiddenTab("TabItem3"), false},
        {m_sport, true},
        {m_measurements, true},
        {m_charts, true},
        {m_version = new VersionPage(context, *this), false},
        {m_sync, true},
        {hiddenTab("TabItem14"), false},
    };
    for (const auto &tab : tabMap) {
        const int index = m_tabs->addTab(tab.page, QString());
        m_tabs->setTabVisible(index, tab.visible);
    }
    setCentralWidget(m_tabs);
    m_nutrition->recipesArea()->content()->addWidget(m_recipes);
    m_profile->mobileVersion->setVisible(!context.addresses().mobileStore(context.LanguageCode()).isEmpty());

    // The secondary windows are created after the main window: found when used.
    const auto opens = [this]<typename Window>(const char *item, const char *window, void (Window::*open)()) {
        connect(findChild<QAction *>(QString::fromLatin1(item)), &QAction::triggered, this,
            guarded(m_context, this, [this, window, open] {
                if (auto *found = findChild<Window *>(QString::fromLatin1(window)))
                    (found->*open)();
            }));
    };
    opens("MenuItem41", "TForm5", &PreferencesWindow::openFontPage);
    opens("MenuItem10", "TForm5", &PreferencesWindow::openChartPage);
    opens("MenuItem32", "TForm7", &HistoryWindow::openExport);
    opens("MenuItem31", "TForm7", &HistoryWindow::openImport);

    // Records of other computers may have reached every page's day.
    m_syncController->onDiaryMerged = [this] {
        m_dayView->refresh();
        m_exercises->refreshGrid();
        m_measurementLog->refreshGrid();
    };
    m_settings->onPersonalDataSaving = [this] {
        const QString shownProfile = m_context.CurrentProfile();
        m_norms->computeNorms(); // takes the profile field's name as the profile
        if (m_context.CurrentProfile() != shownProfile)
            endEdits();
        m_norms->fillNormsList(true);
        ActivityLog(m_context.databases(), m_context.CurrentProfile())
            .recordBodyMass(m_context.now(), m_context.body().mass, m_context.TextByNumber(kBodyMassText),
                m_context.TextByNumber(kBodyMassUnitText));
    };
    m_settings->onPersonalDataSaved = [this] {
        drawBiorhythms();
        m_measurementLog->fillChooser();
        if (!m_measurements->chart->hasTitle())
            m_measurementLog->drawChart();
    };
    m_settings->onProfileSwitched = [this] {
        endEdits();
        m_looks->ApplyStyle();
        m_looks->SetHints(m_context.settings().showHints);
        m_looks->ApplyChartColours();
        m_norms->computeNorms();
        m_norms->applySexControls();
        m_norms->updateManualNormsButton();
        m_norms->fillNormsList(false);
        m_profile->biorhythms->setVisible(m_context.settings().biorhythms);
        drawBiorhythms();
        applyBreadUnitOption(*this, m_context.settings().breadUnits);
        m_catalogue->loadFavourites();
        for (ActivityController *log : {m_exercises, m_measurementLog})
            log->fillChooser();
        drawLogCharts();
        m_looks->ApplyProgramFont();
    };
}

void MainWindow::endEdits()
{
    // An edited entry belongs to the profile that was shown; saved later it
    // would move into the next profile's diary.
    m_dayView->cancelEdit();
    if (m_exercises->isEditing())
        m_exercises->cancelEdit();
}

void MainWindow::drawLogCharts()
{
    try {
        m_measurementLog->drawChart();
        m_exercises->drawChart();
        m_statistics->draw();
    } catch (const std::exception &) {
        // The charts are a view only; a failure leaves them as they were.
    }
}

void MainWindow::drawBiorhythms()
{
    m_profile->biorhythms->draw(computeBiorhythms(m_context.body().birthDate, m_context.now()), m_context.texts());
}

bool MainWindow::StartupDone() const
{
    return m_context.StartupDone();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_columns->SetColumnWidths();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Q_EMIT closed();
}

} // namespace vantelo
