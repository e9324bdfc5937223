#pragma once

#include "common/AppFolder.h"
#include "store/Databases.h"

namespace vantelo {

// The state one running program shares between its parts: the application
// folder, the interface language and the databases. Passed by reference, never
// global, so tests can run several programs side by side in temporary folders.
class AppContext {
public:
    static constexpr QStringView kProgramVersion = u"2.42";

    explicit AppContext(const QString &applicationFolder);

    const AppFolder &folder() const { return m_folder; }
    store::Databases &databases() { return m_databases; }

    // "RUS" or "ENG"; fixed for the run once the start-up has chosen it.
    const QString &LanguageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code) { m_languageCode = code; }

private:
    AppFolder m_folder;
    QString m_languageCode = QStringLiteral("RUS");
    store::Databases m_databases;
};

// The interface language chosen by the marker files of the application
// folder: "ENG" when "ENG.txt" exists, "RUS" when "RUS.txt" exists (it wins
// over "ENG.txt") and when there is neither.
QString languageFromMarkers(const AppFolder &folder);

} // namespace vantelo
