#pragma once

#include "store/Sqlite.h"

#include <QHash>
#include <QString>

namespace vantelo {

// The interface texts of one language. Every caption, hint, list entry and
// message is looked up by its number. The language is fixed for the run, so
// the whole column is read once, at the first look-up.
class Texts {
public:
    static constexpr QStringView kMissing = u"???";

    Texts(store::Connection &textDatabase, QString languageCode);

    // The text of a number, "???" when the number has no row.
    QString TextByNumber(int number) const;

private:
    void load() const;

    store::Connection &m_database;
    QString m_languageCode;
    mutable bool m_loaded = false;
    mutable QHash<int, QString> m_texts;
};

} // namespace vantelo
