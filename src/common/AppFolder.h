#pragma once

#include <QString>

namespace vantelo {

// The folder of the executable, where every file of the program lives. Names
// inside it are compared without regard to case, as the program's files and
// folders are spelled differently in different places ("SyncDownload",
// "syncdownload").
class AppFolder {
public:
    explicit AppFolder(QString root);

    const QString &root() const { return m_root; }

    // The path of a file or folder given relative to the application folder,
    // with "/" or "\" between its parts. Each part that exists under another
    // spelling takes that spelling; the rest are kept as given.
    QString path(QStringView relative) const;
    bool exists(QStringView relative) const;

private:
    QString m_root;
};

} // namespace vantelo
