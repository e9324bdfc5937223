#include "app/ui/StartupSequence.h"

#include "activity/ui/ActivityController.h"
#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/BiorhythmChart.h"
#include "app/ui/BreadUnitOption.h"
#include "app/ui/ColumnLayout.h"
#include "app/ui/LookController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "app/ui/SettingsController.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/VersionPage.h"
#include "base/AppContext.h"
#include "base/ui/WindowTexts.h"
#include "common/ui/SystemFonts.h"
#include "diary/ui/ChartsPage.h"
#include "diary/ui/MenuController.h"
#include "diary/ui/StatisticsController.h"
#include "nutrition/ui/CatalogueController.h"
#include "nutrition/ui/NormsController.h"
#include "nutrition/ui/NormsList.h"
#include "nutrition/ui/NutritionPage.h"
#include "recipes/ui/RecipePage.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTimeEdit>

namespace vantelo {

namespace {
constexpr int kFirstTip = 1100;
constexpr int kTipCount = 7;
constexpr int kLoadingStatus = 1026;
} // namespace

StartupSequence::StartupSequence(AppContext &context, MainWindow &window, SplashWindow &splash)
    : m_context(context), m_window(window), m_splash(splash)
{
    AppContext &ctx = m_context;
    MainWindow &w = m_window;
    m_steps = {
        {1, "program font and shared style", {}},
        {2, "open the databases",
            [&ctx] {
                ctx.databases().OpenDatabases(ctx.LanguageCode());
                QCoreApplication::processEvents();
            }},
        {3, "splash tip and status",
            [&ctx, &splash] {
                splash.setTip(ctx.TextByNumber(kFirstTip + int(QRandomGenerator::global()->bounded(kTipCount))));
                splash.setStatus(ctx.TextByNumber(kLoadingStatus));
            }},
        {4, "progress 10", progress({10})},
        {5, "fixed selection lists", [&ctx, &w] { fillLists(w, startupListTexts(), ctx.texts()); }},
        {6, "read the settings file", [&w] { w.settingsController()->ReadSettings(); }},
        {7, "list the profiles", [&w] { w.settingsController()->ListProfiles(); }},
        {8, "date fields to the current moment, chart period the last seven days",
            [&ctx, &w] {
                const QDateTime now = ctx.now();
                w.nutritionPage()->setDiaryMoment(now);
                for (ActivityLogPage *page : {w.sportPage(), w.measurementsPage()}) {
                    page->date->setDate(now.date());
                    page->time->setTime(now.time());
                }
                w.chartsPage()->setPeriodEnding(now.date());
            }},
        {9, "progress 20", progress({20})},
        {10, "apply the selected style", [&w] { w.looks()->ApplyStyle(); }},
        {11, "row metrics of the norms list",
            [&w] { w.profilePage()->normsList->setRowMetrics(w.nutritionPage()->diaryDate()->sizeHint().height()); }},
        {12, "progress 30", progress({30})},
        {13, "small font of the norms list",
            [&w] { w.profilePage()->normsList->setSmallFont(w.nutritionPage()->entryTime()->font()); }},
        {14, "grid column widths", [&w] { w.columns()->SetColumnWidths(); }},
        {15, "main-window texts", [&ctx, &w] { applyMainWindowTexts(w, ctx.texts()); }},
        {16, "progress 45", progress({45})},
        {17, "body data and daily norms", [&w] { w.normsController()->computeNorms(); }},
        {18, "progress 50", progress({50})},
        {19, "product categories and list", [&w] { w.catalogueController()->fillCategories(); }},
        {20, "progress 55", progress({55})},
        {21, "exercise and measurement categories",
            [&w] {
                w.exercises()->fillCategories();
                w.measurements()->fillCategories();
            }},
        {22, "progress 60", progress({60})},
        {23, "profile controls by sex, manual norms, activity description",
            [&w] {
                w.normsController()->applySexControls();
                w.normsController()->updateManualNormsButton();
                w.normsController()->showActivityDescription();
            }},
        {24, "progress 65, then 70", progress({65, 70})},
        {25, "norms list rows", [&w] { w.normsController()->fillNormsList(false); }},
        {26, "progress 75", progress({75})},
        {27, "chart parameter list", [&w] { w.statistics()->fillItems(); }},
        {28, "biorhythms, bread-unit controls, column visibility",
            [&ctx, &w] {
                w.profilePage()->biorhythms->setVisible(ctx.settings().biorhythms);
                w.drawBiorhythms();
                applyBreadUnitOption(w, ctx.settings().breadUnits);
            }},
        {29, "progress 80", progress({80})},
        {30, "favourites (a failure is ignored)", [&w] { w.catalogueController()->loadFavourites(); }},
        {31, "progress 85", progress({85})},
        {32, "hints on or off", [&ctx, &w] { w.looks()->SetHints(ctx.settings().showHints); }},
        {33, "progress 86", progress({86})},
        {34, "usage ping and version check",
            [&w, &splash] {
                VersionPage &version = *w.versionPage();
                version.setSplash(splash);
                version.SendUsagePing();
                version.CheckVersion();
            }},
        {35, "progress 87", progress({87})},
        {36, "chart palette", [&w] { w.looks()->ApplyChartColours(); }},
        {37, "progress 88", progress({88})},
        {38, "logged exercise names", [&w] { w.exercises()->fillChooser(); }},
        {39, "progress 89", progress({89})},
        {40, "logged measurement names; log and statistics charts (a failure is ignored)",
            [&w] {
                w.measurements()->fillChooser();
                w.drawLogCharts();
            }},
        {41, "progress 90", progress({90})},
        {42, "profile tab and diary sub-tab selected",
            [&w] {
                w.tabs()->setCurrentWidget(w.profilePage());
                w.nutritionPage()->subTabs()->setCurrentIndex(0);
            }},
        {43, "menu list", [&w] { w.menusController()->listMenus(); }},
        {44, "recipe font list", [&w] { ListSystemFonts(*w.recipePage()->fontFamily); }},
        {45, "progress 95", progress({95})},
        {46, "program font", [&w] { w.looks()->ApplyProgramFont(); }},
        {47, "progress 100, splash hidden, start-up done",
            [this, &ctx, &splash] {
                progress({100})();
                splash.hide();
                ctx.setStartupDone();
            }},
    };
}

std::function<void()> StartupSequence::progress(std::initializer_list<int> values)
{
    return [this, list = std::vector<int>(values)] {
        for (int value : list)
            m_splash.setProgress(value);
    };
}

void StartupSequence::run()
{
    for (const Step &step : m_steps) {
        if (step.action)
            step.action();
    }
}

} // namespace vantelo
