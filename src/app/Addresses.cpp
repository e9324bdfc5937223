#include "app/Addresses.h"

#include <QSettings>

namespace vantelo {

Addresses loadAddresses(const AppFolder &folder)
{
    const QSettings file(folder.path(u"Addresses.ini"), QSettings::IniFormat);
    const auto read = [&](const char *key, const char *fallback) {
        return QUrl(file.value(QStringLiteral("Links/") + QLatin1String(key), QString::fromUtf8(fallback)).toString());
    };
    return {read("SiteRussian", "https://vantelo.app/ru/"), read("SiteEnglish", "https://vantelo.app/en/"),
        read("MobileStoreRussian", "https://vantelo.app/ru/mobile/"),
        read("MobileStoreEnglish", "https://vantelo.app/en/mobile/"),
        read("RecipeHelp", "https://vantelo.app/help/recipes/"),
        read("SocialGroup", "https://www.facebook.com/vantelo.app"),
        read("SecondSocialGroup", "https://vk.com/vantelo.app")};
}

} // namespace vantelo
