#include "base/Addresses.h"

#include <QFileInfo>
#include <QSettings>

namespace vantelo {

Addresses loadAddresses(const AppFolder &folder)
{
    const QSettings file(folder.path(u"Addresses.ini"), QSettings::IniFormat);
    const auto read
        = [&](const char *key) { return QUrl(file.value(QStringLiteral("Links/") + QLatin1String(key)).toString()); };
    return {read("SiteRussian"), read("SiteEnglish"), read("MobileStoreRussian"), read("MobileStoreEnglish"),
        read("SocialGroup"), read("SecondSocialGroup")};
}

QUrl helpPage(const AppFolder &folder, const QString &languageCode, const QString &section)
{
    const QString file = folder.path(languageCode == u"ENG" ? u"help-ENG.html" : u"help-RUS.html");
    if (!QFileInfo::exists(file))
        return {};
    QUrl page = QUrl::fromLocalFile(file);
    page.setFragment(section);
    return page;
}

} // namespace vantelo
