#include "base/Addresses.h"

#include <QSettings>

namespace vantelo {

Addresses loadAddresses(const AppFolder &folder)
{
    const QSettings file(folder.path(u"Addresses.ini"), QSettings::IniFormat);
    const auto read
        = [&](const char *key) { return QUrl(file.value(QStringLiteral("Links/") + QLatin1String(key)).toString()); };
    return {read("SiteRussian"), read("SiteEnglish"), read("MobileStoreRussian"), read("MobileStoreEnglish"),
        read("RecipeHelp"), read("SocialGroup"), read("SecondSocialGroup")};
}

} // namespace vantelo
