#pragma once

#include "common/AppFolder.h"
#include "store/Sqlite.h"

namespace vantelo::store {

// The program's database files and their connections:
//   product()    FDConnection1   "Dezororuvprog.sqlite3" (RUS) or
//                                "Dezororuvprogeng.sqlite3" (ENG), read only
//   personal()   FDConnection2   "Dezororuvpers.sqlite3", all profiles
//   texts()      FDConnection3   "Language.sqlite3", read only
//   downloaded() FDConnection10  "SyncDownload/Dezororuvpers.sqlite3", the copy
//                                fetched for a merge, read only
// Each use prepares its own Statement on a connection, so an iteration and the
// look-ups made inside it never share one.
class Databases {
public:
    static constexpr QStringView kRussianProductFile = u"Dezororuvprog.sqlite3";
    static constexpr QStringView kEnglishProductFile = u"Dezororuvprogeng.sqlite3";
    static constexpr QStringView kPersonalFile = u"Dezororuvpers.sqlite3";
    static constexpr QStringView kTextFile = u"Language.sqlite3";
    static constexpr QStringView kDownloadedFile = u"SyncDownload/Dezororuvpers.sqlite3";

    // A short lock by another process (a second copy of the program, a
    // backup tool) is waited for this long before a statement fails.
    static constexpr int kBusyTimeoutMs = 3000;

    explicit Databases(AppFolder folder);

    // The lock wait of every connection, open now or later.
    void setBusyTimeout(int milliseconds);

    // Opens the product database of the language, the personal and the text
    // database. Connections that are still open keep their files, so the
    // sync run can call this again after closing only the personal one.
    void OpenDatabases(const QString &languageCode);
    // Closes the personal database and the downloaded copy; the product and
    // text databases stay open.
    void ClosePersonalDatabases();
    // Opens the copy of the personal database fetched from the cloud.
    void openDownloadedCopy();

    Connection &product() { return m_product; }
    Connection &personal() { return m_personal; }
    Connection &texts() { return m_texts; }
    Connection &downloaded() { return m_downloaded; }

private:
    AppFolder m_folder;
    QString m_productPath;
    Connection m_product;
    Connection m_personal;
    Connection m_texts;
    Connection m_downloaded;
};

} // namespace vantelo::store
