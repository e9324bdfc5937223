/*
 * Reads and writes the activity definitions of the EnergyDef table, one kind at a time, with the
 * kind matched through its desc1 code. The listing methods ask the product database first and the
 * personal one second and join the two answers. find asks the personal database first, so an own
 * definition shadows a built-in one. Only saveOwn and deleteOwn write, and both touch only the
 * personal database, so the product database is only read here. No method depends on another
 * having been called first.
 */
#include "activity/ActivityCatalogue.h"

#include "store/NameLists.h"

#include <QLocale>

namespace vantelo {

using store::appendMissing;
using store::nonEmptyColumn;

namespace {

// The product database first, then the personal one.
template<typename Each> void inBothDatabases(store::Databases &databases, Each each)
{
    each(databases.product());
    each(databases.personal());
}

} // namespace

// Two queries, one per database, each sorted by its own SQL; the personal answer is merged into
// the product answer and the whole list is never re-sorted, which is why own categories come after
// all built-in ones.
QStringList ActivityCatalogue::level1Categories(ActivityKind kind)
{
    QStringList categories;
    inBothDatabases(m_databases, [&](store::Connection &db) {
        auto query = db.prepare(
            QStringLiteral("SELECT DISTINCT Name1category FROM EnergyDef WHERE desc1 = :kind ORDER BY Name1category"));
        query.bind(u"kind", kindCode(kind));
        appendMissing(categories, nonEmptyColumn(query));
    });
    return categories;
}

QStringList ActivityCatalogue::level2Categories(ActivityKind kind, const QString &level1)
{
    QStringList categories;
    inBothDatabases(m_databases, [&](store::Connection &db) {
        auto query = db.prepare(QStringLiteral("select distinct name2category from energydef WHERE name1category = "
                                               ":group1 AND desc1 = :kind ORDER BY Name2category"));
        query.bind(u"group1", level1).bind(u"kind", kindCode(kind));
        appendMissing(categories, nonEmptyColumn(query));
    });
    return categories;
}

QStringList ActivityCatalogue::names(ActivityKind kind, const QString &level1, const QString &level2)
{
    QStringList names;
    inBothDatabases(m_databases, [&](store::Connection &db) {
        auto query = db.prepare(QStringLiteral("select name3category from EnergyDef WHERE (name1category = :group1) "
                                               "AND (name2category = :group2) AND (desc1 = :kind)"));
        query.bind(u"group1", level1).bind(u"group2", level2).bind(u"kind", kindCode(kind));
        // Plain concatenation, unlike the category lists, so a name found in both databases stays
        // twice; the order is set only afterwards by sortNames.
        names += nonEmptyColumn(query);
    });
    store::sortNames(names);
    return names;
}

QStringList ActivityCatalogue::search(ActivityKind kind, const QString &text)
{
    // Below three characters nothing is queried; ActivityController checks the same limit before
    // calling.
    if (text.size() < 3)
        return {};
    const QLocale locale;
    // Only the first letter changes, in the default locale: typed "rowing" is also looked for as
    // "Rowing", while the rest keeps its case as typed.
    const QString upper = locale.toUpper(text.left(1)) + text.mid(1);
    const QString lower = locale.toLower(text.left(1)) + text.mid(1);
    QStringList names;
    inBothDatabases(m_databases, [&](store::Connection &db) {
        // The three patterns are ORed in one SELECT, so a row matching several of them still comes
        // back once per database; the backslash is declared as the escape character of each
        // pattern.
        auto query = db.prepare(QStringLiteral(
            "select name3category from energydef WHERE (Desc1 = :kind) AND ((name3category like :text ESCAPE '\\') "
            "OR (name3category like :upper ESCAPE '\\') OR (name3category like :lower ESCAPE '\\'))"));
        query.bind(u"kind", kindCode(kind))
            .bind(u"text", store::containsPattern(text))
            .bind(u"upper", store::containsPattern(upper))
            .bind(u"lower", store::containsPattern(lower));
        names += nonEmptyColumn(query);
    });
    store::sortNames(names);
    return names;
}

std::optional<ActivityDefinition> ActivityCatalogue::find(ActivityKind kind, const QString &name)
{
    // Personal before product, the reverse of the listing order, and the first row found ends the
    // search; with several own rows of that name and kind, only the first one the query yields is
    // used.
    for (store::Connection *db : {&m_databases.personal(), &m_databases.product()}) {
        auto query
            = db->prepare(QStringLiteral("SELECT * FROM EnergyDef WHERE Name3category = :name AND desc1 = :kind"));
        query.bind(u"name", name).bind(u"kind", kindCode(kind));
        if (query.next()) {
            // The rate is read for either kind, although saveOwn stores NULL as the rate of a
            // measurement.
            return ActivityDefinition {query.text(u"Name1category"), query.text(u"Name2category"),
                query.text(u"Name3category"), query.text(u"Razmernost"), query.real(u"kkalperkghour"), kind};
        }
    }
    return std::nullopt;
}

bool ActivityCatalogue::saveOwn(const ActivityDefinition &definition)
{
    // A category or name of only whitespace counts as empty; the unit and the rate are not
    // checked.
    if (definition.level1.trimmed().isEmpty() || definition.level2.trimmed().isEmpty()
        || definition.name.trimmed().isEmpty())
        return false;
    auto insert = m_databases.personal().prepare(
        QStringLiteral("INSERT INTO EnergyDef (Name1category, Name2category, Name3category, Razmernost, "
                       "kkalperkghour, desc1) VALUES (:n1, :n2, :n3, :unit, :rate, :kind)"));
    insert.bind(u"n1", definition.level1)
        .bind(u"n2", definition.level2)
        .bind(u"n3", definition.name)
        .bind(u"unit", definition.unit)
        .bind(u"kind", kindCode(definition.kind));
    // Only an exercise carries a rate; a measurement gets NULL whatever rate the definition holds.
    if (definition.kind == ActivityKind::Exercise)
        insert.bind(u"rate", definition.rate);
    else
        insert.bindNull(u"rate");
    insert.execute();
    return true;
}

void ActivityCatalogue::deleteOwn(ActivityKind kind, const QString &name)
{
    // Runs on the personal database only, so a built-in name stays; every own row of that name and
    // kind goes, whatever its categories.
    m_databases.personal()
        .prepare(QStringLiteral("delete From EnergyDef where name3category = :name AND desc1 = :kind"))
        .bind(u"name", name)
        .bind(u"kind", kindCode(kind))
        .execute();
}

} // namespace vantelo
