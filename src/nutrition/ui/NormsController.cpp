#include "nutrition/ui/NormsController.h"

#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "diary/DayTotals.h"
#include "nutrition/ui/NormsList.h"
#include "nutrition/ui/NormsWindow.h"
#include "nutrition/ui/NutritionPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace vantelo {

namespace {
constexpr int kFirstActivityDescription = 102;
constexpr int kNormModeInformation = 1045;
} // namespace

NormsController::NormsController(AppContext &context, MainWindow &window)
    : QObject(&window), m_context(context), m_window(window)
{
    ProfilePage &page = *window.profilePage();
    connect(page.refreshNorms, &QPushButton::clicked, this, guarded(context, &window, [this] { fillNormsList(true); }));
    connect(page.normsList, &QListWidget::currentRowChanged, this, guarded(context, &window, [this](int row) {
        if (row >= 0)
            m_window.profilePage()->description->setPlainText(m_context.TextByNumber(descriptionTextNumber(row)));
    }));
    connect(page.activityGroup, &QComboBox::activated, this, &NormsController::showActivityDescription);
    connect(page.normModeInformation, &QPushButton::clicked, this,
        [this] { m_context.showMessage(m_context.TextByNumber(kNormModeInformation)); });
    for (QRadioButton *sex : {page.male, page.female})
        connect(sex, &QRadioButton::toggled, this, &NormsController::applySexControls);
    for (QRadioButton *mode : {page.computedNorms, page.manualNorms})
        connect(mode, &QRadioButton::toggled, this, &NormsController::updateManualNormsButton);
    connect(page.openManualNorms, &QPushButton::clicked, this, guarded(context, &window, [this] {
        if (NormsWindow *editor = normsWindow())
            editor->open();
    }));
}

NormsWindow *NormsController::normsWindow() const
{
    return m_window.findChild<NormsWindow *>(QStringLiteral("TForm4"));
}

void NormsController::captureBodyData()
{
    const ProfilePage &page = *m_window.profilePage();
    BodyProfile &body = m_context.body();
    body.sex = page.male->isChecked() ? BodyProfile::kMale
        : page.female->isChecked()    ? BodyProfile::kFemale
                                      : QString();
    body.mass = page.bodyMass->value();
    body.height = page.height->value();
    const int group = page.activityGroup->currentIndex();
    if (group >= 0 && group < Settings::kActivityCoefficients.size())
        body.activityCoefficient = Settings::kActivityCoefficients[group];
    body.profile = page.profileName->currentText();
    body.birthDate = page.birthDate->date();
    body.pregnancy = page.pregnancy->isChecked();
    body.breastFeeding = page.breastFeeding->isChecked();
    body.farNorth = page.farNorth->isChecked();
    body.manual = page.manualNorms->isChecked();
    body.XEvalue = page.breadUnitValue->value();
    body.XEneed = page.breadUnitNeed->value();
    m_context.setCurrentProfile(body.profile);
}

void NormsController::computeNorms()
{
    captureBodyData();
    BodyProfile &body = m_context.body();
    ComputeDailyNorms(body, m_context.now(), m_context.settings().manualNorms, m_context.norms());
    m_context.settings().XEvalue = body.XEvalue;
    m_context.settings().XEneed = body.XEneed;
}

void NormsController::fillNormsList(bool withConsumption)
{
    std::optional<DayTotals> totals;
    if (withConsumption)
        totals.emplace(m_context.databases(), m_context.CurrentProfile(), m_window.nutritionPage()->diaryDate()->date(),
            m_context.body().XEvalue);
    std::vector<TParam> parameters(kParameterCount);
    for (int index = 0; index <= kLastParameter; ++index)
        FillNutrientParam(
            index, totals ? &*totals : nullptr, parameters[size_t(index)], m_context.dailyNorms(), m_context.texts());
    m_window.profilePage()->normsList->fill(parameters);
}

void NormsController::applySexControls()
{
    ProfilePage &page = *m_window.profilePage();
    const bool male = page.male->isChecked();
    for (QCheckBox *box : {page.pregnancy, page.breastFeeding}) {
        if (male)
            box->setChecked(false);
        box->setEnabled(!male);
        box->setVisible(!male);
    }
    page.showSexPicture(male);
}

void NormsController::updateManualNormsButton()
{
    ProfilePage &page = *m_window.profilePage();
    page.openManualNorms->setEnabled(page.manualNorms->isChecked());
}

void NormsController::showActivityDescription()
{
    ProfilePage &page = *m_window.profilePage();
    const int group = page.activityGroup->currentIndex();
    if (group >= 0 && group < Settings::kActivityCoefficients.size())
        page.description->setPlainText(m_context.TextByNumber(kFirstActivityDescription + group));
}

} // namespace vantelo
