#include "app/AppContext.h"

namespace vantelo {

AppContext::AppContext(const QString &applicationFolder) : m_folder(applicationFolder), m_databases(m_folder) { }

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
