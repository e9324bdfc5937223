#include "base/AppContext.h"

namespace vantelo {

AppContext::AppContext(const QString &applicationFolder, QString languageCode)
    : m_folder(applicationFolder),
      m_languageCode(std::move(languageCode)),
      m_databases(m_folder),
      m_texts(m_databases.texts(), m_languageCode),
      m_addresses(loadAddresses(m_folder)),
      m_settings(Settings::defaults(m_languageCode)),
      m_currentProfile(m_settings.profile),
      m_favourites(m_folder, m_languageCode)
{
}

QString languageFromMarkers(const AppFolder &folder)
{
    QString code = QStringLiteral("RUS");
    if (folder.exists(u"ENG.txt"))
        code = QStringLiteral("ENG");
    if (folder.exists(u"RUS.txt"))
        code = QStringLiteral("RUS");
    return code;
}

} // namespace vantelo
