/*
 * Reads the sync addresses and client registration from the Sync section of Addresses.ini in the
 * application folder, and decides whether sync may run: id and secret present and all three
 * addresses allowed.
 */
#include "sync/SyncService.h"

#include <QHostAddress>
#include <QSettings>

namespace vantelo {

bool SyncService::isUsable() const
{
    return !clientId.isEmpty() && !clientSecret.isEmpty() && isAllowedServiceAddress(authorizationEndpoint)
        && isAllowedServiceAddress(tokenEndpoint) && isAllowedServiceAddress(driveHost);
}

SyncService loadSyncService(const AppFolder &folder)
{
    const QSettings file(folder.path(u"Addresses.ini"), QSettings::IniFormat);
    const auto read
        = [&](const char *key) { return file.value(QStringLiteral("Sync/") + QLatin1String(key)).toString(); };
    return {QUrl(read("AuthorizationEndpoint")), QUrl(read("TokenEndpoint")), QUrl(read("DriveHost")), read("Scope"),
        read("ClientId").trimmed(), read("ClientSecret").trimmed()};
}

bool isAllowedServiceAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    return url.scheme() == u"http" && QHostAddress(url.host()).isLoopback();
}

} // namespace vantelo
