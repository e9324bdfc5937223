#include "app/ui/SettingsController.h"

#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "base/AppContext.h"
#include "common/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace vantelo {

namespace {

// The activity groups of the list, item 0 to 4, as the settings spell them.
const QString kMale = QStringLiteral("М");
const QString kFemale = QStringLiteral("Ж");

} // namespace

SettingsController::SettingsController(AppContext &context, MainWindow &window)
    : QObject(&window), m_context(context), m_window(window), m_profiles(context.folder(), context.LanguageCode())
{
    ProfilePage &page = *window.profilePage();
    connect(page.save, &QPushButton::clicked, this, &SettingsController::savePersonalData);
    connect(
        page.information, &QPushButton::clicked, this, [this] { m_context.showMessage(m_context.TextByNumber(1512)); });
    connect(page.profileName, &QComboBox::activated, this,
        [this](int index) { switchProfile(m_window.profilePage()->profileName->itemText(index)); });

    connectOption("MenuItem27", &Settings::checkVersion);
    connectOption("MenuItem3", &Settings::biorhythms);
    connectOption("MenuItem5", &Settings::showHints);
    connectOption("MenuItem6", &Settings::breadUnits);
}

void SettingsController::connectOption(const char *menuItem, bool Settings::*option)
{
    auto *action = m_window.findChild<QAction *>(QString::fromLatin1(menuItem));
    connect(action, &QAction::triggered, this, [this, option](bool checked) {
        m_context.settings().*option = checked;
        WriteSettings();
    });
}

void SettingsController::ReadSettings()
{
    const auto result
        = vantelo::ReadSettings(m_profiles.readActiveSettings(), Settings::defaults(m_context.LanguageCode()));
    m_context.settings() = result.settings;
    m_context.setCurrentProfile(result.settings.profile);
    applyToControls(result.settings);
    if (result.failed)
        m_context.showMessage(QStringLiteral("Loading ini file fail"));
}

void SettingsController::WriteSettings()
{
    Settings &settings = m_context.settings();
    collectFromControls(settings);
    const QString text = vantelo::WriteSettings(m_profiles.readActiveSettings(), settings);
    const QString error = m_profiles.writeActiveSettings(text, m_window.profilePage()->profileName->currentText());
    if (!error.isEmpty())
        m_context.showMessage(error);
}

void SettingsController::ListProfiles()
{
    QComboBox *field = m_window.profilePage()->profileName;
    const QString current = field->currentText();
    field->clear();
    field->addItems(m_profiles.ListProfiles());
    field->setEditText(current);
}

void SettingsController::savePersonalData()
{
    ProfilePage &page = *m_window.profilePage();
    page.picture->hide();
    QCoreApplication::processEvents();

    const QString name = page.profileName->currentText();
    if (!m_profiles.folderExists(name) && m_profiles.createFolder(name)) {
        page.profileName->addItem(name);
        page.profileName->setEditText(name);
    }
    Q_EMIT personalDataSaving();
    WriteSettings();
    page.picture->show();
}

void SettingsController::switchProfile(const QString &name)
{
    if (!m_context.StartupDone() || name == m_context.CurrentProfile())
        return;
    ProfilePage &page = *m_window.profilePage();
    page.profileName->setEnabled(false);
    page.picture->hide();
    QCoreApplication::processEvents();

    m_profiles.activate(name);
    ReadSettings();
    Q_EMIT profileSwitched();

    page.picture->show();
    page.profileName->setEnabled(true);
}

void SettingsController::applyToControls(const Settings &settings)
{
    ProfilePage &page = *m_window.profilePage();
    if (const auto mass = realFromText(settings.mass))
        page.bodyMass->setValue(*mass);
    if (const auto height = realFromText(settings.height))
        page.height->setValue(qRound(*height));
    page.male->setChecked(settings.gender == kMale);
    page.female->setChecked(settings.gender == kFemale);
    page.showSexPicture(settings.gender != kFemale);
    page.birthDate->setDate(settings.birthDate);
    page.pregnancy->setChecked(settings.pregnancy);
    page.breastFeeding->setChecked(settings.breastFeeding);
    page.farNorth->setChecked(settings.farNorth);
    if (const qsizetype group = Settings::kActivityCoefficients.indexOf(settings.activityCoefficient); group >= 0)
        page.activityGroup->setCurrentIndex(int(group));
    page.breadUnitValue->setValue(settings.XEvalue);
    page.breadUnitNeed->setValue(settings.XEneed);
    page.profileName->setEditText(settings.profile);
    page.manualNorms->setChecked(settings.manualNormsActive);
    page.computedNorms->setChecked(!settings.manualNormsActive);

    const auto check = [this](const char *item, bool on) {
        m_window.findChild<QAction *>(QString::fromLatin1(item))->setChecked(on);
    };
    check("MenuItem5", settings.showHints);
    check("MenuItem27", settings.checkVersion);
    check("MenuItem3", settings.biorhythms);
    check("MenuItem6", settings.breadUnits);
}

void SettingsController::collectFromControls(Settings &settings) const
{
    const ProfilePage &page = *m_window.profilePage();
    settings.mass = page.bodyMass->text();
    settings.height = page.height->text();
    settings.gender = page.male->isChecked() ? kMale : kFemale;
    settings.birthDate = page.birthDate->date();
    settings.pregnancy = page.pregnancy->isChecked();
    settings.breastFeeding = page.breastFeeding->isChecked();
    settings.farNorth = page.farNorth->isChecked();
    const int group = page.activityGroup->currentIndex();
    if (group >= 0 && group < Settings::kActivityCoefficients.size())
        settings.activityCoefficient = Settings::kActivityCoefficients[group];
    settings.XEvalue = page.breadUnitValue->value();
    settings.XEneed = page.breadUnitNeed->value();
    settings.profile = page.profileName->currentText();
    settings.manualNormsActive = page.manualNorms->isChecked();
}

} // namespace vantelo
