#include "LanguageDatabase.h"

#include "Tsv.h"

#include <set>
#include <stdexcept>

namespace dbbuild {

void fillLanguage(vantelo::store::Connection &db, const QString &tsvPath)
{
    const TsvTable table = readTsv(tsvPath);
    const int number = table.column(QStringLiteral("Number"));
    const int russian = table.column(QStringLiteral("RUS"));
    const int english = table.column(QStringLiteral("ENG"));

    std::set<int> seen;
    auto insert = db.prepare(QStringLiteral("INSERT INTO WordTrans (Number, RUS, ENG) VALUES (:n, :rus, :eng)"));
    for (const QStringList &row : table.rows) {
        bool ok = false;
        const int key = row[number].toInt(&ok);
        if (!ok || !seen.insert(key).second)
            throw std::runtime_error(
                QStringLiteral("%1: bad or repeated text number \"%2\"").arg(tsvPath, row[number]).toStdString());
        insert.bind(u"n", key).bind(u"rus", row[russian]).bind(u"eng", row[english]).execute();
    }
}

} // namespace dbbuild
