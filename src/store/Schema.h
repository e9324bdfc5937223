#pragma once

#include <QString>
#include <QStringList>

namespace vantelo::store {

// Tables and indexes of the shipped databases. The build tool creates the
// files from these; the program checks the table lists when it opens a file.
QString productSchemaSql();
QString personalSchemaSql();
QString languageSchemaSql();

const QStringList &productTables();
const QStringList &personalTables();
const QStringList &languageTables();

} // namespace vantelo::store
