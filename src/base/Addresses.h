#pragma once

#include "common/AppFolder.h"

#include <QUrl>

namespace vantelo {

// The web addresses the program opens in the browser, read from
// "Addresses.ini" beside the executable, so an installation (or a test) can
// point them elsewhere. An address that is not there stays empty, and its
// command is disabled.
struct Addresses {
    QUrl siteRussian;
    QUrl siteEnglish;
    QUrl mobileStoreRussian;
    QUrl mobileStoreEnglish;
    QUrl socialGroup; // the first social network's group page
    QUrl secondSocialGroup; // the second one's

    QUrl site(const QString &languageCode) const { return languageCode == u"ENG" ? siteEnglish : siteRussian; }
    QUrl mobileStore(const QString &languageCode) const
    {
        return languageCode == u"ENG" ? mobileStoreEnglish : mobileStoreRussian;
    }
};

Addresses loadAddresses(const AppFolder &folder);

// The help page shipped in the application folder, in the interface
// language, opened at one of its sections ("recipes" …).
QUrl helpPage(const AppFolder &folder, const QString &languageCode, const QString &section);

} // namespace vantelo
