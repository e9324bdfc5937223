#include "ChildRun.h"

#include <csignal>
#include <thread>

namespace vantelo::test {

namespace {
constexpr int kTimeoutMs = 120000;
}

ChildRun::ChildRun(const QStringList &arguments)
{
    m_process.start(QStringLiteral(CRASH_CHILD_PATH), arguments);
    m_process.waitForStarted(kTimeoutMs);
}

ChildRun::~ChildRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kTimeoutMs);
    }
}

void ChildRun::readOutput()
{
    m_output += m_process.readAllStandardOutput();
    m_errors += m_process.readAllStandardError();
}

bool ChildRun::waitFor(const QString &line)
{
    const QByteArray wanted = line.toUtf8();
    for (;;) {
        readOutput();
        if (m_output.startsWith(wanted + '\n') || m_output.contains('\n' + wanted + '\n'))
            return true;
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(kTimeoutMs)) {
            readOutput();
            return false;
        }
    }
}

bool ChildRun::killAfter(std::chrono::microseconds delay)
{
    std::this_thread::sleep_for(delay);
    const bool running = m_process.state() == QProcess::Running;
    if (running)
        ::kill(pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished(kTimeoutMs);
    readOutput();
    return running && m_process.exitStatus() == QProcess::CrashExit;
}

bool ChildRun::finish()
{
    m_process.waitForFinished(kTimeoutMs);
    readOutput();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QStringList ChildRun::lines() const
{
    QStringList lines = QString::fromUtf8(m_output).split(u'\n');
    lines.removeLast(); // the part after the last line end: empty, or a line cut off by the kill
    return lines;
}

QString ChildRun::valueOf(const QString &prefix) const
{
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

QString ChildRun::transcript() const
{
    return QString::fromUtf8(m_output + m_errors).right(4000);
}

} // namespace vantelo::test
