#pragma once

#include "common/AppFolder.h"

#include <QString>
#include <QUrl>

namespace vantelo {

// Where the synchronisation signs in and keeps its files: the "[Sync]"
// section of "Addresses.ini" beside the executable. The program ships
// Google's documented endpoints and an empty client registration; a user
// enters the id and secret of a desktop client registered with Google (the
// README says how). Tests point every address at a fake service.
struct SyncService {
    QUrl authorizationEndpoint; // the browser's sign-in page
    QUrl tokenEndpoint; // where the code is exchanged for tokens
    QUrl driveHost; // Drive API v2: "<host>/drive/v2/files", "<host>/upload/drive/v2/files"
    QString scope;
    QString clientId;
    QString clientSecret;

    // Sync needs a registration and addresses the program may use.
    bool isUsable() const;
};

SyncService loadSyncService(const AppFolder &folder);

// Requests go over HTTPS only; plain HTTP only to this computer (the
// loopback sign-in redirect, the tests' fake service).
bool isAllowedServiceAddress(const QUrl &url);

} // namespace vantelo
