#pragma once

#include <QString>
#include <QStringList>

namespace dbbuild {

// Splits the names of one food group into second-level lists a person can
// scan, none longer than kMaxListSize: a group that small is one list named
// like the group; otherwise names go into lists by their first part before a
// comma ("Beef"), a list that would be too long by its first two parts
// ("Beef, chuck"), and so on. Lists of one or two names are pooled in
// alphabetical order into lists named by their range ("Acerola – Avocados").
// Returns each name's list, in the order given.
inline constexpr int kMaxListSize = 60;

QStringList secondLevelLists(const QString &groupName, const QStringList &names);

} // namespace dbbuild
