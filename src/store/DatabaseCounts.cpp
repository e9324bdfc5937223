#include "store/DatabaseCounts.h"

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

namespace {

qint64 countRows(Connection &connection, const QString &sql)
{
    Statement query = connection.prepare(sql);
    return query.next() ? query.integer(0) : 0;
}

} // namespace

DatabaseCounts countPersonalRows(Connection &personal)
{
    return {countRows(personal, u"SELECT count(*) FROM Foodprofile"_s),
        countRows(personal, u"SELECT count(*) FROM Dish"_s), countRows(personal, u"SELECT count(*) FROM Zamer"_s),
        countRows(personal, u"SELECT count(*) FROM EnergyDef"_s)};
}

} // namespace vantelo::store
