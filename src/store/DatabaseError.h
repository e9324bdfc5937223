#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace vantelo::store {

// Raised by every store operation that fails. The message is meant for the
// user: it names the database file and says what went wrong.
class DatabaseError : public std::exception {
public:
    explicit DatabaseError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace vantelo::store
