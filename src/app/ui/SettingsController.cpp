#include "app/ui/SettingsController.h"

#include "app/ui/BreadUnitOption.h"
#include "app/ui/LookController.h"

#include "activity/ui/BiorhythmChart.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProfilePage.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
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
    connect(page.save, &QPushButton::clicked, this, guarded(context, &window, [this] { savePersonalData(); }));
    connect(
        page.information, &QPushButton::clicked, this, [this] { m_context.showMessage(m_context.TextByNumber(1512)); });
    connect(page.profileName, &QComboBox::activated, this, guarded(context, &window, [this](int index) {
        switchProfile(m_window.profilePage()->profileName->itemText(index));
    }));

    connectOption("MenuItem27", &Settings::checkVersion);
    connectOption(
        "MenuItem3", &Settings::biorhythms, [this](bool on) { m_window.profilePage()->biorhythms->setVisible(on); });
    connectOption("MenuItem5", &Settings::showHints, [this](bool on) { m_window.looks()->SetHints(on); });
    connectOption("MenuItem6", &Settings::breadUnits, [this](bool on) { applyBreadUnitOption(m_window, on); });
}

void SettingsController::connectOption(const char *menuItem, bool Settings::*option, std::function<void(bool)> apply)
{
    auto *action = m_window.findChild<QAction *>(QString::fromLatin1(menuItem));
    connect(action, &QAction::triggered, this,
        guarded(m_context, &m_window, [this, option, apply = std::move(apply)](bool checked) {
            m_context.settings().*option = checked;
            if (apply)
                apply(checked);
            WriteSettings();
        }));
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
    // The file belongs to the current profile, whatever the profile field
    // shows: its text becomes the profile only through the save button.
    const QString error = m_profiles.writeActiveSettings(text, m_context.CurrentProfile());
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

namespace {

// Hides the profile picture (and disables the profile field) while a save or
// switch runs, and brings them back however it ends.
class ProfileBusy {
public:
    ProfileBusy(ProfilePage &page, bool lockField) : m_page(page), m_lockField(lockField)
    {
        if (m_lockField)
            m_page.profileName->setEnabled(false);
        m_page.picture->hide();
        QCoreApplication::processEvents();
    }
    ~ProfileBusy()
    {
        m_page.picture->show();
        if (m_lockField)
            m_page.profileName->setEnabled(true);
    }
    ProfileBusy(const ProfileBusy &) = delete;
    ProfileBusy &operator=(const ProfileBusy &) = delete;

private:
    ProfilePage &m_page;
    bool m_lockField;
};

} // namespace

void SettingsController::savePersonalData()
{
    ProfilePage &page = *m_window.profilePage();
    const ProfileBusy busy(page, false);

    const QString name = page.profileName->currentText();
    if (!m_profiles.folderExists(name) && m_profiles.createFolder(name)) {
        page.profileName->addItem(name);
        page.profileName->setEditText(name);
        // The favourites shown are the new profile's from now on; without a
        // copy in its folder the first switch away would lose them.
        m_context.favourites().save(name);
    }
    if (onPersonalDataSaving)
        onPersonalDataSaving();
    WriteSettings();
    if (onPersonalDataSaved)
        onPersonalDataSaved();
}

void SettingsController::switchProfile(const QString &name)
{
    if (!m_context.StartupDone() || name == m_context.CurrentProfile())
        return;
    const ProfileBusy busy(*m_window.profilePage(), true);
    m_profiles.activate(name);
    ReadSettings();
    if (onProfileSwitched)
        onProfileSwitched();
}

void SettingsController::applyToControls(const Settings &settings)
{
    ProfilePage &page = *m_window.profilePage();
    // An empty or unreadable mass or height takes the default of a fresh
    // installation, not the field's minimum.
    const Settings fresh;
    const auto number = [](const QString &text, const QString &fallback) {
        return realFromText(text).value_or(realFromText(fallback).value_or(0));
    };
    page.bodyMass->setValue(number(settings.mass, fresh.mass));
    page.height->setValue(qRound(number(settings.height, fresh.height)));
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
    m_window.looks()->showStyle(settings.style);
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
    settings.profile = m_context.CurrentProfile();
    settings.manualNormsActive = page.manualNorms->isChecked();
}

} // namespace vantelo
