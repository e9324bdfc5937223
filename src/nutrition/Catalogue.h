#pragma once

#include "store/Databases.h"

#include <QStringList>

namespace vantelo {

// The product catalogue as the nutrition page browses it: the read-only
// catalogue (maintabl) merged with the user's dishes (Dish) by their three
// category columns. Every name and search word is bound, never spliced.
class Catalogue {
public:
    explicit Catalogue(store::Databases &databases) : m_databases(databases) { }

    // Distinct top-level categories: the catalogue's in ascending order, then
    // those of the dishes not already listed.
    QStringList level1Categories();
    QStringList level2Categories(const QString &level1);
    // The product and dish names of a category, sorted; a name in both
    // tables is listed twice.
    QStringList productNames(const QString &level1, const QString &level2);

    // A search runs for three characters or more (and never for one blank).
    static bool isSearchable(const QString &text);
    // Names containing the text or the text with a capital first letter (so
    // "гречка" finds "Гречка …": SQLite folds only A–Z), catalogue and
    // dishes, sorted.
    QStringList search(const QString &text);

private:
    QStringList distinctValues(const QString &sql, const QString &level1);

    store::Databases &m_databases;
};

} // namespace vantelo
