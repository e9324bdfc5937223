#pragma once

#include "store/DatabaseError.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vantelo::store {

namespace detail {
struct Session;
struct PreparedStatement;
} // namespace detail

class Statement;

// One SQLite database file. Statements prepared on it are kept for reuse, so
// a statement text that runs per row or per refresh is compiled only once.
class Connection {
public:
    enum class Access { ReadOnly, ReadWrite };

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing file; never creates one. Checks that the file is a
    // database holding the given tables, so a missing or damaged file fails
    // here with a message naming it rather than at some later statement.
    // A file opened for writing keeps the rollback journal (journal_mode
    // DELETE) with synchronous FULL.
    void open(const QString &path, Access access, const QStringList &requiredTables = {});
    void close();
    bool isOpen() const;
    QString path() const;

    // A statement ready for binding. Several statements may be live at once,
    // also with the same text (an outer iteration and a look-up inside it).
    Statement prepare(const QString &sql);

    // Runs a statement without parameters or results (schema, pragmas).
    void executeScript(const QString &sql);

    qint64 lastInsertRowId() const;

    // Differs from an earlier stamp of this connection when its files may
    // have changed since: a write through this connection, a commit by
    // another connection or process, or the connection opened again. Lets a
    // cache of what was read stay valid for as long as it holds.
    struct ChangeStamp {
        quint64 opening = 0;
        qint64 dataVersion = 0;
        qint64 ownChanges = 0;
        bool operator==(const ChangeStamp &) const = default;
    };
    ChangeStamp changeStamp();

    // How long a statement waits for a lock another connection or process
    // holds before it fails with "database is locked".
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeoutMs; }
    // Replaces the waiting by a handler that is asked, with the number of
    // earlier calls, whether to try again (tests release a lock in it).
    void setBusyHandler(std::function<bool(int)> handler);

private:
    friend class Transaction;

    std::shared_ptr<detail::Session> m_session;
    int m_busyTimeoutMs = 0;
    quint64 m_openings = 0;
};

// A transaction that nests: the outermost one takes the write lock at once
// (BEGIN IMMEDIATE), an inner one is a savepoint within it. Statements run
// inside take effect together at the outermost commit(); a guard left
// without commit() undoes what ran inside it, also when an error unwinds.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    std::shared_ptr<detail::Session> m_session;
    int m_depth = 0; // 1 for the outermost
    bool m_done = false;
};

// A prepared statement with named parameters (":name"), bound by name, and a
// current result row whose columns are read by name without regard to case.
// Every parameter must be bound before the statement runs.
class Statement {
public:
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    Statement &bind(QStringView name, const QString &value);
    Statement &bind(QStringView name, const char16_t *value) { return bind(name, QString::fromUtf16(value)); }
    Statement &bind(QStringView name, double value);
    Statement &bind(QStringView name, int value);
    Statement &bind(QStringView name, qint64 value);
    Statement &bindDateTime(QStringView name, const QDateTime &value);
    Statement &bindNull(QStringView name);

    // Steps to the next result row; false at the end of the result.
    bool next();
    // Runs a write to completion; returns the number of rows it changed.
    int execute();
    // Ends the current result and keeps the bound values.
    void reset();

    // The statement's parameters by name (":s"), in order of first appearance.
    QStringList parameterNames() const;

    int columnCount() const;
    // Index of a result column, by name without regard to case; -1 if absent.
    int columnIndex(QStringView name) const;
    QString columnName(int index) const;

    bool isNull(int column) const;
    QString text(int column) const;
    // The column's UTF-8 bytes without a copy: valid until the statement
    // steps again. For loops over many rows.
    QByteArrayView utf8(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;
    QDateTime dateTime(int column) const;

    bool isNull(QStringView column) const { return isNull(requireColumn(column)); }
    QString text(QStringView column) const { return text(requireColumn(column)); }
    double real(QStringView column) const { return real(requireColumn(column)); }
    qint64 integer(QStringView column) const { return integer(requireColumn(column)); }
    QDateTime dateTime(QStringView column) const { return dateTime(requireColumn(column)); }

private:
    friend class Connection;
    Statement(std::shared_ptr<detail::Session> session, std::unique_ptr<detail::PreparedStatement> prepared);

    int parameterIndex(QStringView name);
    int requireColumn(QStringView name) const;
    void requireRow(int column) const;
    void check(int resultCode) const;
    void release() noexcept;

    std::shared_ptr<detail::Session> m_session;
    std::unique_ptr<detail::PreparedStatement> m_prepared;
    std::vector<bool> m_bound;
    bool m_running = false;
    bool m_hasRow = false;
};

} // namespace vantelo::store
