#include "store/Sqlite.h"

#include "store/DateTimeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <unordered_map>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

namespace detail {

struct PreparedStatement {
    QString sql;
    sqlite3_stmt *handle = nullptr;
    std::vector<QString> columnNames;

    ~PreparedStatement() { sqlite3_finalize(handle); }
};

// The open file and the statements prepared on it that are not in use. A
// live Statement shares the session, so closing the connection while a
// statement still exists leaves the file to be closed when the last one goes.
struct Session {
    sqlite3 *db = nullptr;
    QString path;
    bool closed = false;
    int transactionDepth = 0;
    std::function<bool(int)> busyHandler;
    std::unordered_map<QString, std::vector<std::unique_ptr<PreparedStatement>>> idle;

    ~Session() { close(); }

    void close()
    {
        if (closed)
            return;
        closed = true;
        idle.clear();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    QString errorText() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"the database is closed"_s; }
};

} // namespace detail

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void fail(const detail::Session &session, const QString &what)
{
    throw DatabaseError(u"Database \"%1\": %2."_s.arg(nativePath(session.path), what));
}

} // namespace

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path, Access access, const QStringList &requiredTables)
{
    close();
    if (!QFileInfo(path).isFile())
        throw DatabaseError(u"The database file \"%1\" was not found."_s.arg(nativePath(path)));

    auto session = std::make_shared<detail::Session>();
    session->path = path;
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &session->db, flags, nullptr) != SQLITE_OK)
        throw DatabaseError(
            u"The database file \"%1\" cannot be opened: %2."_s.arg(nativePath(path), session->errorText()));

    // SQLite reads the file lazily; reading its table list here turns a file
    // that is not a database into an error now, with the file's name.
    QStringList tables;
    sqlite3_stmt *list = nullptr;
    int rc = sqlite3_prepare_v2(session->db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(list)) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE)
        throw DatabaseError(
            u"The file \"%1\" is damaged or is not a database: %2."_s.arg(nativePath(path), session->errorText()));
    for (const QString &table : requiredTables) {
        if (!tables.contains(table, Qt::CaseInsensitive))
            throw DatabaseError(
                u"The database \"%1\" has no table %2: the file is damaged or is not one of this program's databases."_s
                    .arg(nativePath(path), table));
    }
    m_session = std::move(session);
    ++m_openings;
    setBusyTimeout(m_busyTimeoutMs);
    // Years of diary do not fit SQLite's default page cache of 2 MB: a
    // larger one keeps a long period's pages in memory between statements.
    sqlite3_exec(m_session->db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    if (access == Access::ReadWrite) {
        // The rollback journal keeps every commit inside the one file, which
        // the backup and the upload copy as it is; a file another tool left
        // in WAL mode is turned back. FULL syncs at every commit, so a commit
        // that returned outlives a crash of the system, not only the program.
        sqlite3_exec(m_session->db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        sqlite3_exec(m_session->db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
}

void Connection::close()
{
    if (m_session)
        m_session->close();
    m_session.reset();
}

bool Connection::isOpen() const
{
    return m_session != nullptr;
}

QString Connection::path() const
{
    return m_session ? m_session->path : QString();
}

Connection::ChangeStamp Connection::changeStamp()
{
    if (!m_session)
        return {m_openings, 0, 0};
    // data_version moves only with commits by other connections; this
    // connection's own writes are counted by total_changes.
    auto version = prepare(u"PRAGMA data_version"_s);
    version.next();
    return {m_openings, version.integer(0), sqlite3_total_changes64(m_session->db)};
}

Statement Connection::prepare(const QString &sql)
{
    if (!m_session)
        throw DatabaseError(u"A statement was run on a database that is not open."_s);
    auto &idle = m_session->idle[sql];
    if (!idle.empty()) {
        auto prepared = std::move(idle.back());
        idle.pop_back();
        return Statement(m_session, std::move(prepared));
    }
    auto prepared = std::make_unique<detail::PreparedStatement>();
    prepared->sql = sql;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_session->db, utf8.constData(), int(utf8.size()), &prepared->handle, nullptr) != SQLITE_OK)
        fail(*m_session, u"the statement \"%1\" cannot be prepared: %2"_s.arg(sql, m_session->errorText()));
    const int columns = sqlite3_column_count(prepared->handle);
    prepared->columnNames.reserve(size_t(columns));
    for (int i = 0; i < columns; ++i)
        prepared->columnNames.push_back(QString::fromUtf8(sqlite3_column_name(prepared->handle, i)));
    return Statement(m_session, std::move(prepared));
}

void Connection::executeScript(const QString &sql)
{
    if (!m_session)
        throw DatabaseError(u"A statement was run on a database that is not open."_s);
    char *error = nullptr;
    if (sqlite3_exec(m_session->db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error);
        sqlite3_free(error);
        fail(*m_session, text);
    }
}

qint64 Connection::lastInsertRowId() const
{
    return m_session ? sqlite3_last_insert_rowid(m_session->db) : 0;
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_session) {
        m_session->busyHandler = nullptr;
        sqlite3_busy_timeout(m_session->db, milliseconds);
    }
}

void Connection::setBusyHandler(std::function<bool(int)> handler)
{
    if (!m_session)
        return;
    m_session->busyHandler = std::move(handler);
    sqlite3_busy_handler(
        m_session->db,
        [](void *data, int count) -> int {
            const auto *session = static_cast<const detail::Session *>(data);
            return session->busyHandler && session->busyHandler(count) ? 1 : 0;
        },
        m_session.get());
}

// --------------------------------------------------------------- Transaction

namespace {

void runControl(detail::Session &session, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(session.db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error);
        sqlite3_free(error);
        fail(session, text);
    }
}

QString savepointName(int depth)
{
    return u"nested%1"_s.arg(depth);
}

} // namespace

Transaction::Transaction(Connection &connection) : m_session(connection.m_session)
{
    if (!m_session || m_session->closed)
        throw DatabaseError(u"A transaction was begun on a database that is not open."_s);
    m_depth = m_session->transactionDepth + 1;
    // The outermost level takes the write lock before anything is read, so
    // a lock held elsewhere is waited for here, not met half-way through.
    runControl(*m_session, m_depth == 1 ? u"BEGIN IMMEDIATE"_s : u"SAVEPOINT "_s + savepointName(m_depth));
    m_session->transactionDepth = m_depth;
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_session->closed || m_session->transactionDepth != m_depth)
        fail(*m_session, u"a transaction was committed out of order"_s);
    runControl(*m_session, m_depth == 1 ? u"COMMIT"_s : u"RELEASE "_s + savepointName(m_depth));
    m_done = true;
    m_session->transactionDepth = m_depth - 1;
}

Transaction::~Transaction()
{
    if (m_done || !m_session || m_session->closed)
        return;
    // Undo this level. SQLite may already have rolled the whole transaction
    // back after an error; then there is nothing left to undo.
    if (!sqlite3_get_autocommit(m_session->db)) {
        const QByteArray sql = m_depth == 1 ? QByteArrayLiteral("ROLLBACK")
                                            : (u"ROLLBACK TO %1; RELEASE %1"_s.arg(savepointName(m_depth))).toUtf8();
        sqlite3_exec(m_session->db, sql.constData(), nullptr, nullptr, nullptr);
    }
    m_session->transactionDepth = m_depth - 1;
}

// ----------------------------------------------------------------- Statement

Statement::Statement(std::shared_ptr<detail::Session> session, std::unique_ptr<detail::PreparedStatement> prepared)
    : m_session(std::move(session)),
      m_prepared(std::move(prepared)),
      m_bound(size_t(sqlite3_bind_parameter_count(m_prepared->handle)), false)
{
}

Statement::Statement(Statement &&other) noexcept = default;

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        release();
        m_session = std::move(other.m_session);
        m_prepared = std::move(other.m_prepared);
        m_bound = std::move(other.m_bound);
        m_running = other.m_running;
        m_hasRow = other.m_hasRow;
    }
    return *this;
}

Statement::~Statement()
{
    release();
}

void Statement::release() noexcept
{
    if (!m_prepared)
        return;
    // A statement goes back to its connection for reuse, cleared, unless the
    // connection has been closed meanwhile.
    if (m_session && !m_session->closed) {
        sqlite3_reset(m_prepared->handle);
        sqlite3_clear_bindings(m_prepared->handle);
        m_session->idle[m_prepared->sql].push_back(std::move(m_prepared));
    }
    m_prepared.reset();
    m_session.reset();
}

int Statement::parameterIndex(QStringView name)
{
    // Parameter names are short and plain: spell ":name" on the stack rather
    // than allocate for every bind.
    char key[64];
    qsizetype length = 0;
    if (!name.startsWith(u':'))
        key[length++] = ':';
    for (QChar c : name) {
        if (length + 1 >= qsizetype(sizeof key) || c.unicode() > 127)
            fail(*m_session, u"the parameter name %1 is not plain ASCII or too long"_s.arg(name.toString()));
        key[length++] = char(c.unicode());
    }
    key[length] = '\0';
    const int index = sqlite3_bind_parameter_index(m_prepared->handle, key);
    if (index == 0)
        fail(*m_session, u"the statement \"%1\" has no parameter %2"_s.arg(m_prepared->sql, QString::fromLatin1(key)));
    if (m_running)
        reset();
    m_bound[size_t(index - 1)] = true;
    return index;
}

void Statement::check(int resultCode) const
{
    if (resultCode != SQLITE_OK)
        fail(*m_session, m_session->errorText());
}

Statement &Statement::bind(QStringView name, const QString &value)
{
    const int index = parameterIndex(name);
    check(sqlite3_bind_text16(
        m_prepared->handle, index, value.utf16(), int(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bind(QStringView name, double value)
{
    const int index = parameterIndex(name);
    check(sqlite3_bind_double(m_prepared->handle, index, value));
    return *this;
}

Statement &Statement::bind(QStringView name, int value)
{
    const int index = parameterIndex(name);
    check(sqlite3_bind_int(m_prepared->handle, index, value));
    return *this;
}

Statement &Statement::bind(QStringView name, qint64 value)
{
    const int index = parameterIndex(name);
    check(sqlite3_bind_int64(m_prepared->handle, index, value));
    return *this;
}

Statement &Statement::bindDateTime(QStringView name, const QDateTime &value)
{
    return bind(name, dateTimeToText(value));
}

Statement &Statement::bindNull(QStringView name)
{
    const int index = parameterIndex(name);
    check(sqlite3_bind_null(m_prepared->handle, index));
    return *this;
}

bool Statement::next()
{
    if (m_session->closed)
        fail(*m_session, u"the database was closed while a statement was in use"_s);
    if (!m_running) {
        for (size_t i = 0; i < m_bound.size(); ++i) {
            if (!m_bound[i])
                fail(*m_session,
                    u"the parameter %1 of the statement \"%2\" is not bound"_s.arg(
                        QString::fromUtf8(sqlite3_bind_parameter_name(m_prepared->handle, int(i + 1))),
                        m_prepared->sql));
        }
        m_running = true;
    } else if (!m_hasRow) {
        return false; // stepping past the end would start the statement again
    }
    const int rc = sqlite3_step(m_prepared->handle);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return true;
    }
    m_hasRow = false;
    if (rc == SQLITE_DONE)
        return false;
    const QString error = m_session->errorText();
    sqlite3_reset(m_prepared->handle);
    fail(*m_session, error);
}

int Statement::execute()
{
    while (next()) { }
    return sqlite3_changes(m_session->db);
}

void Statement::reset()
{
    sqlite3_reset(m_prepared->handle);
    m_running = false;
    m_hasRow = false;
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    for (int i = 1; i <= int(m_bound.size()); ++i)
        names << QString::fromUtf8(sqlite3_bind_parameter_name(m_prepared->handle, i));
    return names;
}

int Statement::columnCount() const
{
    return int(m_prepared->columnNames.size());
}

int Statement::columnIndex(QStringView name) const
{
    const auto &names = m_prepared->columnNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (QStringView(names[i]).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString Statement::columnName(int index) const
{
    return m_prepared->columnNames.at(size_t(index));
}

int Statement::requireColumn(QStringView name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        fail(*m_session, u"the statement \"%1\" has no result column %2"_s.arg(m_prepared->sql, name.toString()));
    return index;
}

void Statement::requireRow(int column) const
{
    if (!m_hasRow)
        fail(*m_session, u"the statement \"%1\" has no current row"_s.arg(m_prepared->sql));
    if (column < 0 || column >= columnCount())
        fail(*m_session, u"the statement \"%1\" has no result column %2"_s.arg(m_prepared->sql).arg(column));
}

bool Statement::isNull(int column) const
{
    requireRow(column);
    return sqlite3_column_type(m_prepared->handle, column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    requireRow(column);
    const void *data = sqlite3_column_text16(m_prepared->handle, column);
    const int bytes = sqlite3_column_bytes16(m_prepared->handle, column);
    return data ? QString(reinterpret_cast<const QChar *>(data), bytes / int(sizeof(QChar))) : QString();
}

QByteArrayView Statement::utf8(int column) const
{
    requireRow(column);
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_prepared->handle, column));
    return data ? QByteArrayView(data, sqlite3_column_bytes(m_prepared->handle, column)) : QByteArrayView();
}

double Statement::real(int column) const
{
    requireRow(column);
    return sqlite3_column_double(m_prepared->handle, column);
}

qint64 Statement::integer(int column) const
{
    requireRow(column);
    return sqlite3_column_int64(m_prepared->handle, column);
}

QDateTime Statement::dateTime(int column) const
{
    return dateTimeFromText(text(column)).value_or(QDateTime());
}

} // namespace vantelo::store
