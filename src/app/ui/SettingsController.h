#pragma once

#include "base/settings/Profiles.h"

#include <QObject>

#include <functional>

namespace vantelo {

class AppContext;
class MainWindow;
struct Settings;

// Carries the settings of the active profile between "GrubConfig.ini", the
// shared state and the controls of the main window, and creates and switches
// profiles.
class SettingsController : public QObject {
    Q_OBJECT

public:
    SettingsController(AppContext &context, MainWindow &window);

    // Reads the active settings file into the shared state and the controls.
    void ReadSettings();
    // Writes the controls and shared state into the settings file and the
    // active profile's copy of it.
    void WriteSettings();
    // Fills the profile field's list with the profile folders.
    void ListProfiles();
    // The save button of the profile tab: creates the profile named in the
    // profile field if it is new and makes it the current one.
    void savePersonalData();
    // Makes another profile the active one.
    void switchProfile(const QString &name);

    // Called while the person's data are saved, before the file is written:
    // the body data are taken over from the profile tab and the norms computed.
    std::function<void()> onPersonalDataSaving;
    // Called once the saved data are written: the views that show them redraw.
    std::function<void()> onPersonalDataSaved;
    // Called after the settings were read anew at a profile switch: the parts
    // that depend on them redraw. (Plain calls, not signals: an error in them
    // stops the save or switch that called them.)
    std::function<void()> onProfileSwitched;

private:
    void applyToControls(const Settings &settings);
    void collectFromControls(Settings &settings) const;
    // A menu option: its state goes into the settings, `apply` shows its
    // effect, then the file is written.
    void connectOption(const char *menuItem, bool Settings::*option, std::function<void(bool)> apply = {});

    AppContext &m_context;
    MainWindow &m_window;
    Profiles m_profiles;
};

} // namespace vantelo
