#pragma once

#include "activity/ActivityKind.h"
#include "store/Databases.h"

#include <QStringList>

#include <optional>

namespace vantelo {

// A definition of what can be logged: its categories, name, unit and, for an
// exercise, the energy it takes in kilocalories per kilogram of body mass
// per hour.
struct ActivityDefinition {
    QString level1;
    QString level2;
    QString name;
    QString unit;
    double rate = 0;
    ActivityKind kind = ActivityKind::Exercise;
};

// The exercise and measurement definitions: the read-only ones of the product
// database of the interface language, then the user's own in the personal
// database. Every list is of one kind, so an own measurement filed under an
// exercise category never turns up among the exercises.
class ActivityCatalogue {
public:
    explicit ActivityCatalogue(store::Databases &databases) : m_databases(databases) { }

    // The built-in categories in order, then the user's own not listed yet.
    QStringList level1Categories(ActivityKind kind);
    QStringList level2Categories(ActivityKind kind, const QString &level1);
    // The names of a category, sorted without regard to case; a name in
    // both databases is listed twice.
    QStringList names(ActivityKind kind, const QString &level1, const QString &level2);
    // Names containing the text as typed, with a capital or with a small first
    // letter; nothing below three characters.
    QStringList search(ActivityKind kind, const QString &text);

    // The definition of that name and kind: the user's own wins.
    std::optional<ActivityDefinition> find(ActivityKind kind, const QString &name);

    // Stores an own definition; a name or category that is empty is refused
    // (false, nothing stored).
    bool saveOwn(const ActivityDefinition &definition);
    // Deletes the user's own definitions of that name and kind; built-in ones
    // cannot be deleted.
    void deleteOwn(ActivityKind kind, const QString &name);

private:
    store::Databases &m_databases;
};

} // namespace vantelo
