#pragma once

#include "base/Addresses.h"
#include "base/settings/Settings.h"
#include "base/texts/Texts.h"
#include "common/AppFolder.h"
#include "nutrition/DailyNormsCalculator.h"
#include "nutrition/Favourites.h"
#include "store/Databases.h"

#include <QDateTime>

#include <functional>

class QWidget;

namespace vantelo {

// The state one running program shares between its parts: the application
// folder, the interface language, the databases, the texts and the clock.
// Passed by reference, never global, so tests can run several programs side
// by side in temporary folders.
class AppContext {
public:
    static constexpr QStringView kProgramVersion = u"2.42";
    using Clock = std::function<QDateTime()>;

    AppContext(const QString &applicationFolder, QString languageCode);

    const AppFolder &folder() const { return m_folder; }
    store::Databases &databases() { return m_databases; }
    const Texts &texts() const { return m_texts; }
    QString TextByNumber(int number) const { return m_texts.TextByNumber(number); }
    const Addresses &addresses() const { return m_addresses; }

    // "RUS" or "ENG", fixed for the run.
    const QString &LanguageCode() const { return m_languageCode; }

    // The current local date and time; tests set a fixed one.
    QDateTime now() const { return m_clock(); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Hands an address to the system's browser; tests record it instead.
    void openUrl(const QUrl &url) const
    {
        if (m_openUrl && url.isValid())
            m_openUrl(url);
    }
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    // Shows a message in a box with one button; tests record it instead.
    void showMessage(const QString &text) const
    {
        if (m_showMessage)
            m_showMessage(text);
    }
    void setMessageShower(std::function<void(const QString &)> shower) { m_showMessage = std::move(shower); }

    // Shows why an action failed, in a box over the window it came from;
    // tests record it instead.
    void showError(QWidget *window, const QString &text) const
    {
        if (m_showError)
            m_showError(window, text);
    }
    void setErrorShower(std::function<void(QWidget *, const QString &)> shower) { m_showError = std::move(shower); }

    // The settings of the active profile, as last read or written.
    Settings &settings() { return m_settings; }
    // The active profile's name: filters every diary and log read.
    const QString &CurrentProfile() const { return m_currentProfile; }
    void setCurrentProfile(const QString &name) { m_currentProfile = name; }

    // The body data of the current profile and the daily norms in force.
    BodyProfile &body() { return m_body; }
    NormState &norms() { return m_norms; }
    const vantelo::DailyNorms &dailyNorms() const { return m_norms.norms; }

    // The favourites lists of the active profile.
    Favourites &favourites() { return m_favourites; }
    // The product or dish last chosen in the catalogue: the subject of the
    // composition chart and of a new diary entry.
    const QString &currentProduct() const { return m_currentProduct; }
    void setCurrentProduct(const QString &name) { m_currentProduct = name; }

    // How the log and statistics charts draw their days: 0 bars, 2 lines.
    int chartKind() const { return m_chartKind; }
    void setChartKind(int kind) { m_chartKind = kind; }

    // Set when the start-up sequence has finished; until then the change
    // handlers of date fields and selectors do nothing.
    bool StartupDone() const { return m_startupDone; }
    void setStartupDone() { m_startupDone = true; }

private:
    AppFolder m_folder;
    QString m_languageCode;
    store::Databases m_databases;
    Texts m_texts;
    Addresses m_addresses;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QUrl &)> m_openUrl;
    std::function<void(const QString &)> m_showMessage;
    std::function<void(QWidget *, const QString &)> m_showError;
    Settings m_settings;
    QString m_currentProfile;
    BodyProfile m_body;
    NormState m_norms;
    Favourites m_favourites;
    QString m_currentProduct;
    bool m_startupDone = false;
    int m_chartKind = 2;
};

// The interface language chosen by the marker files of the application
// folder: "ENG" when "ENG.txt" exists, "RUS" when "RUS.txt" exists (it wins
// over "ENG.txt") and when there is neither.
QString languageFromMarkers(const AppFolder &folder);

} // namespace vantelo
