#include "sync/DatabaseMerge.h"

#include "store/NutrientColumns.h"

#include <algorithm>
#include <variant>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// A stored value with its storage class: a copy keeps NULLs, numbers and texts
// as they were, and two values are equal only when SQLite holds the same.
using Value = std::variant<std::monostate, qint64, double, QString>;
using Row = std::vector<Value>;

// How the rows of a table form records and when two versions of a record
// differ. All rows with one key are one record (two portions of a meal at the
// same moment); versions differ when the values of the compared columns,
// taken over the record's rows in any order, differ.
struct MergedTable {
    QString name;
    // In the order of an index of the table, so that reading the copy
    // grouped by key needs no sort.
    QStringList keys;
    QStringList compared;
    QStringList copied;
};

const std::vector<MergedTable> &mergedTables()
{
    static const std::vector<MergedTable> tables = [] {
        const QStringList dishColumns = QStringList {u"Name1category"_s, u"Name2category"_s, u"Name3category"_s}
            + store::distinctNutrientColumns();
        const QStringList definitionColumns {u"Name1category"_s, u"Name2category"_s, u"Name3category"_s,
            u"Razmernost"_s, u"kkalperkghour"_s, u"desc1"_s};
        // A dish or a definition has no single value that tells its versions
        // apart: every column of it is compared.
        return std::vector<MergedTable> {
            {u"Foodprofile"_s, {u"Productname"_s, u"profile"_s, u"Datetimenow"_s}, {u"Mass"_s},
                {u"Datetimenow"_s, u"Productname"_s, u"Mass"_s, u"profile"_s}},
            {u"Zamer"_s, {u"Name3category"_s, u"profile"_s, u"Datetimenow"_s}, {u"Znach"_s},
                {u"Datetimenow"_s, u"Name3category"_s, u"Znach"_s, u"povtor"_s, u"rashod"_s, u"razmernost"_s,
                    u"profile"_s, u"desc1"_s, u"desc2"_s, u"desc3"_s}},
            {u"Dish"_s, {u"Name3category"_s}, dishColumns, dishColumns},
            {u"EnergyDef"_s, {u"Name3category"_s}, definitionColumns, definitionColumns},
        };
    }();
    return tables;
}

QString quoted(const QString &column)
{
    return u'"' + column + u'"';
}

// Each column followed by its storage class, as readRow() expects them.
QString valuesWithTypes(const QStringList &columns)
{
    QStringList list;
    for (const QString &column : columns)
        list << quoted(column) + u", typeof("_s + quoted(column) + u')';
    return list.join(u", "_s);
}

QStringList parameterNames(QChar prefix, qsizetype count)
{
    QStringList names;
    for (qsizetype i = 0; i < count; ++i)
        names << prefix + QString::number(i);
    return names;
}

// "IS" rather than "=": a key column holding NULL is matched like any other
// value, just as ORDER BY groups the copy's NULLs together.
QString keyCondition(const QStringList &keys)
{
    const QStringList parameters = parameterNames(u'k', keys.size());
    QStringList terms;
    for (qsizetype i = 0; i < keys.size(); ++i)
        terms << quoted(keys[i]) + u" IS :"_s + parameters[i];
    return terms.join(u" AND "_s);
}

Value readValue(const store::Statement &statement, int column)
{
    const QByteArrayView type = statement.utf8(column + 1);
    if (type == "null")
        return std::monostate {};
    if (type == "integer")
        return statement.integer(column);
    if (type == "real")
        return statement.real(column);
    if (type == "text")
        return statement.text(column);
    throw store::DatabaseError(u"The diary holds binary data in the column %1, which a merge cannot copy."_s.arg(
        statement.columnName(column)));
}

// A row selected with valuesWithTypes().
Row readRow(const store::Statement &statement, qsizetype columns)
{
    Row row;
    row.reserve(size_t(columns));
    for (int i = 0; i < int(columns); ++i)
        row.push_back(readValue(statement, 2 * i));
    return row;
}

void bindValue(store::Statement &statement, QStringView parameter, const Value &value)
{
    std::visit(
        [&](const auto &stored) {
            if constexpr (std::is_same_v<std::decay_t<decltype(stored)>, std::monostate>)
                statement.bindNull(parameter);
            else
                statement.bind(parameter, stored);
        },
        value);
}

std::vector<int> positionsIn(const QStringList &columns, const QStringList &of)
{
    std::vector<int> positions;
    for (const QString &column : of)
        positions.push_back(int(columns.indexOf(column)));
    return positions;
}

// Brings the records of one table of the copy into the local table, one key
// at a time. Each key is met once, so the local rows it is matched against
// are those from before the merge.
class TableMerge {
public:
    TableMerge(store::Connection &local, const MergedTable &table, ConflictPolicy policy)
        : m_table(table),
          m_policy(policy),
          m_keyPositions(positionsIn(table.copied, table.keys)),
          m_comparedPositions(positionsIn(table.copied, table.compared)),
          m_keyParameters(parameterNames(u'k', table.keys.size())),
          m_copiedParameters(parameterNames(u'c', table.copied.size())),
          m_find(local.prepare(u"SELECT %1 FROM %2 WHERE %3"_s.arg(
              valuesWithTypes(table.compared), table.name, keyCondition(table.keys)))),
          m_remove(local.prepare(u"DELETE FROM %1 WHERE %2"_s.arg(table.name, keyCondition(table.keys)))),
          m_insert(local.prepare(insertSql()))
    {
    }

    void run(store::Connection &downloaded)
    {
        QStringList order;
        for (const QString &key : m_table.keys)
            order << quoted(key);
        auto source = downloaded.prepare(
            u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(valuesWithTypes(m_table.copied), m_table.name, order.join(u", "_s)));
        std::vector<Row> record;
        while (source.next()) {
            Row row = readRow(source, m_table.copied.size());
            if (!record.empty() && !sameKey(row, record.front())) {
                mergeRecord(record);
                record.clear();
            }
            record.push_back(std::move(row));
        }
        if (!record.empty())
            mergeRecord(record);
    }

private:
    QString insertSql() const
    {
        QStringList columns;
        for (const QString &column : m_table.copied)
            columns << quoted(column);
        return u"INSERT INTO %1 (%2) VALUES (:%3)"_s.arg(
            m_table.name, columns.join(u", "_s), m_copiedParameters.join(u", :"_s));
    }

    bool sameKey(const Row &a, const Row &b) const
    {
        return std::ranges::all_of(m_keyPositions, [&](int i) { return a[size_t(i)] == b[size_t(i)]; });
    }

    void bindKey(store::Statement &statement, const Row &row)
    {
        for (size_t i = 0; i < m_keyPositions.size(); ++i)
            bindValue(statement, m_keyParameters[qsizetype(i)], row[size_t(m_keyPositions[i])]);
    }

    // The compared values of the local rows with the row's key, sorted.
    std::vector<Row> localVersion(const Row &keyRow)
    {
        bindKey(m_find, keyRow);
        std::vector<Row> version;
        while (m_find.next())
            version.push_back(readRow(m_find, m_table.compared.size()));
        std::ranges::sort(version);
        return version;
    }

    std::vector<Row> downloadedVersion(const std::vector<Row> &record) const
    {
        std::vector<Row> version;
        for (const Row &row : record) {
            Row values;
            for (int position : m_comparedPositions)
                values.push_back(row[size_t(position)]);
            version.push_back(std::move(values));
        }
        std::ranges::sort(version);
        return version;
    }

    void mergeRecord(const std::vector<Row> &record)
    {
        const std::vector<Row> local = localVersion(record.front());
        if (!local.empty()) {
            if (m_policy == ConflictPolicy::KeepLocal || local == downloadedVersion(record))
                return;
            bindKey(m_remove, record.front());
            m_remove.execute();
        }
        for (const Row &row : record) {
            for (size_t i = 0; i < row.size(); ++i)
                bindValue(m_insert, m_copiedParameters[qsizetype(i)], row[i]);
            m_insert.execute();
        }
    }

    const MergedTable &m_table;
    ConflictPolicy m_policy;
    std::vector<int> m_keyPositions;
    std::vector<int> m_comparedPositions;
    QStringList m_keyParameters;
    QStringList m_copiedParameters;
    store::Statement m_find;
    store::Statement m_remove;
    store::Statement m_insert;
};

} // namespace

void MergeDownloadedDatabase(store::Connection &local, store::Connection &downloaded, ConflictPolicy policy)
{
    store::Transaction transaction(local);
    for (const MergedTable &table : mergedTables())
        TableMerge(local, table, policy).run(downloaded);
    transaction.commit();
}

} // namespace vantelo
