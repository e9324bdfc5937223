#pragma once

#include "store/Sqlite.h"

#include <QTemporaryDir>

namespace vantelo::test {

// A fresh application folder in a temporary directory: the shipped databases
// as the build made them, an empty personal database and the program's
// folders. Removed with the object.
class TempAppFolder {
public:
    explicit TempAppFolder(const QString &languageMarker = QStringLiteral("ENG.txt"));

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

    void writeFile(const QString &relative, const QByteArray &content) const;

    // Opens one of the folder's databases for writing, to set up a fixture
    // (also the read-only catalogue, which the program itself never writes).
    void openForWriting(store::Connection &connection, const QString &fileName) const;

private:
    QTemporaryDir m_dir;
};

} // namespace vantelo::test
