#pragma once

#include "store/Sqlite.h"

#include <QStringList>

namespace vantelo::store {

// Helpers of the catalogues' lists of names and categories.

// The non-empty texts of the statement's first column, in result order.
QStringList nonEmptyColumn(Statement &query);
// Appends the values the list does not hold yet, in their order.
void appendMissing(QStringList &list, const QStringList &more);
// A LIKE pattern (with ESCAPE '\') that finds the text as it stands: "%" and
// "_" typed by the user are characters, not wildcards.
QString containsPattern(const QString &text);
// Sorts names as the user's locale does, without regard to case.
void sortNames(QStringList &names);

} // namespace vantelo::store
