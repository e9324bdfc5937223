#include "app/ui/BreadUnitOption.h"

#include "app/ui/ColumnLayout.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "nutrition/ui/NutritionPage.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>

namespace vantelo {

void applyBreadUnitOption(MainWindow &window, bool on)
{
    window.profilePage()->breadUnitFields->setVisible(on);
    NutritionPage &nutrition = *window.nutritionPage();
    nutrition.dayBreadUnits->setVisible(on);
    nutrition.dayBreadUnitsCaption->setVisible(on);
    window.findChild<QAction *>(QStringLiteral("MenuItem35"))->setChecked(on);
    window.columns()->SetColumnVisibility();
}

} // namespace vantelo
