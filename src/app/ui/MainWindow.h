#pragma once

#include "app/ui/MainMenus.h"

#include <QMainWindow>

class QTabWidget;

namespace vantelo {

class AppContext;
class ActivityController;
class ActivityLogPage;
class ChartsPage;
class ColumnLayout;
class CatalogueController;
class DayView;
class MenuController;
class NormsController;
class NutritionPage;
class ProfilePage;
class SettingsController;
class LookController;
class RecipeController;
class RecipePage;
class StatisticsController;
class SyncController;
class SyncPage;
class VersionPage;

// The main window (TForm2): the tab control with every page, the menus, and
// the window's own events. The pages hold the controls and their logic.
class MainWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(bool StartupDone READ StartupDone)

public:
    static constexpr QSize kMinimumSize {800, 640};

    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

    bool StartupDone() const;

    QTabWidget *tabs() const { return m_tabs; }
    NutritionPage *nutritionPage() const { return m_nutrition; }
    ProfilePage *profilePage() const { return m_profile; }
    ActivityLogPage *sportPage() const { return m_sport; }
    ActivityLogPage *measurementsPage() const { return m_measurements; }
    ChartsPage *chartsPage() const { return m_charts; }
    SyncPage *syncPage() const { return m_sync; }
    RecipePage *recipePage() const { return m_recipes; }
    VersionPage *versionPage() const { return m_version; }
    const MainMenus &menus() const { return m_menus; }
    SettingsController *settingsController() const { return m_settings; }
    NormsController *normsController() const { return m_norms; }
    CatalogueController *catalogueController() const { return m_catalogue; }
    DayView *dayView() const { return m_dayView; }
    ActivityController *exercises() const { return m_exercises; }
    ActivityController *measurements() const { return m_measurementLog; }
    StatisticsController *statistics() const { return m_statistics; }
    MenuController *menusController() const { return m_menusController; }
    SyncController *syncController() const { return m_syncController; }
    RecipeController *recipeController() const { return m_recipeController; }
    LookController *looks() const { return m_looks; }
    ColumnLayout *columns() const { return m_columns; }
    // Draws the biorhythms of the current body data (also while hidden).
    void drawBiorhythms();
    // Draws the measurement, exercise and statistics charts; a failure is ignored.
    void drawLogCharts();

Q_SIGNALS:
    // The window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Ends the edits of the day grid and the exercise log.
    void endEdits();

    AppContext &m_context;
    QTabWidget *m_tabs;
    NutritionPage *m_nutrition;
    ProfilePage *m_profile;
    ActivityLogPage *m_sport;
    ActivityLogPage *m_measurements;
    ChartsPage *m_charts;
    SyncPage *m_sync;
    RecipePage *m_recipes;
    VersionPage *m_version = nullptr;
    MainMenus m_menus;
    SettingsController *m_settings = nullptr;
    NormsController *m_norms = nullptr;
    CatalogueController *m_catalogue = nullptr;
    DayView *m_dayView = nullptr;
    ActivityController *m_exercises = nullptr;
    ActivityController *m_measurementLog = nullptr;
    StatisticsController *m_statistics = nullptr;
    MenuController *m_menusController = nullptr;
    SyncController *m_syncController = nullptr;
    RecipeController *m_recipeController = nullptr;
    LookController *m_looks = nullptr;
    ColumnLayout *m_columns = nullptr;
};

} // namespace vantelo
