#include "nutrition/Catalogue.h"

#include "store/NameLists.h"

#include <QLocale>

namespace vantelo {

using store::appendMissing;
using store::containsPattern;
using store::nonEmptyColumn;

QStringList Catalogue::level1Categories()
{
    auto catalogue = m_databases.product().prepare(
        QStringLiteral("SELECT DISTINCT  Name1category FROM Maintabl ORDER BY Name1category"));
    auto dishes = m_databases.personal().prepare(
        QStringLiteral("SELECT DISTINCT  Name1category  FROM Dish ORDER BY Name1category"));
    QStringList categories = nonEmptyColumn(catalogue);
    appendMissing(categories, nonEmptyColumn(dishes));
    return categories;
}

QStringList Catalogue::distinctValues(const QString &sql, const QString &level1)
{
    QStringList values;
    for (store::Connection *db : {&m_databases.product(), &m_databases.personal()}) {
        auto query
            = db->prepare(sql.arg(db == &m_databases.product() ? QStringLiteral("maintabl") : QStringLiteral("Dish")));
        query.bind(u"group1", level1);
        appendMissing(values, nonEmptyColumn(query));
    }
    return values;
}

QStringList Catalogue::level2Categories(const QString &level1)
{
    return distinctValues(
        QStringLiteral("SELECT DISTINCT Name2category FROM %1 WHERE Name1category = :group1 ORDER BY Name2category"),
        level1);
}

QStringList Catalogue::productNames(const QString &level1, const QString &level2)
{
    QStringList names;
    for (auto [db, table] :
        {std::pair {&m_databases.product(), "maintabl"}, std::pair {&m_databases.personal(), "Dish"}}) {
        auto query = db->prepare(QStringLiteral("select name3category from %1 WHERE (name1category = :group1) AND "
                                                "(name2category = :group2)")
                                     .arg(QLatin1String(table)));
        query.bind(u"group1", level1).bind(u"group2", level2);
        names += nonEmptyColumn(query);
    }
    store::sortNames(names);
    return names;
}

bool Catalogue::isSearchable(const QString &text)
{
    return text != u" " && text.size() >= 3;
}

QStringList Catalogue::search(const QString &text)
{
    if (!isSearchable(text))
        return {};
    const QString capitalised = QLocale().toUpper(text.left(1)) + text.mid(1);
    QStringList names;
    for (auto [db, table] :
        {std::pair {&m_databases.product(), "maintabl"}, std::pair {&m_databases.personal(), "Dish"}}) {
        auto query
            = db->prepare(QStringLiteral("SELECT Name3category FROM %1 WHERE Name3category LIKE :text ESCAPE '\\' "
                                         "OR Name3category LIKE :capitalised ESCAPE '\\'")
                              .arg(QLatin1String(table)));
        query.bind(u"text", containsPattern(text)).bind(u"capitalised", containsPattern(capitalised));
        names += nonEmptyColumn(query);
    }
    store::sortNames(names);
    return names;
}

} // namespace vantelo
