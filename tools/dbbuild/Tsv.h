#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace dbbuild {

// A tab-separated text table: UTF-8, a header line of column names, then one
// row per line. Inside a field "\\" stands for a backslash, "\n" for a line
// break and "\t" for a tab.
struct TsvTable {
    QStringList header;
    std::vector<QStringList> rows;

    int column(const QString &name) const; // throws when absent
};

// Throws std::runtime_error naming the file and line of any fault.
TsvTable readTsv(const QString &path);

} // namespace dbbuild
