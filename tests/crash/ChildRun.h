#pragma once

#include <QProcess>
#include <QStringList>

#include <chrono>

namespace vantelo::test {

// One run of crash_child: started at once, its output read line by line,
// ended by itself or by SIGKILL.
class ChildRun {
public:
    explicit ChildRun(const QStringList &arguments);
    ~ChildRun();

    // Waits until the child has said the line; false when it ended first.
    bool waitFor(const QString &line);
    // Kills the child once the delay has passed; false when it had ended
    // by itself before.
    bool killAfter(std::chrono::microseconds delay);
    // Waits for the child's own end; false unless it ended with exit code 0.
    bool finish();

    // Every complete line said so far.
    QStringList lines() const;
    // The text after the first line that starts with the prefix.
    QString valueOf(const QString &prefix) const;
    // All it said on both channels, for a failure message.
    QString transcript() const;

private:
    void readOutput();

    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
};

} // namespace vantelo::test
