#include "nutrition/Catalogue.h"

#include <QCollator>
#include <QLocale>

namespace vantelo {

namespace {

// A LIKE pattern that finds the text as it stands: "%" and "_" typed by the
// user are characters, not wildcards.
QString containsPattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

QStringList nonEmptyColumn(store::Statement &query)
{
    QStringList values;
    while (query.next()) {
        const QString value = query.text(0);
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

void appendMissing(QStringList &list, const QStringList &more)
{
    for (const QString &value : more) {
        if (!list.contains(value))
            list << value;
    }
}

} // namespace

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
    sortNames(names);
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
    sortNames(names);
    return names;
}

void Catalogue::sortNames(QStringList &names)
{
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(
        names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace vantelo
