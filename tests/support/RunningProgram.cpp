#include "RunningProgram.h"

#include "app/ui/MainWindow.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace vantelo::test {

const QDateTime RunningProgram::kNow(QDate(2026, 12, 12), QTime(9, 30));

RunningProgram::RunningProgram(const QString &languageMarker) : m_folder(languageMarker) { }

Program &RunningProgram::program()
{
    if (!m_program) {
        ProgramOptions options;
        options.splashDelayMs = 0;
        options.clock = [] { return kNow; };
        options.openUrl = [this](const QUrl &url) { openedUrls << url; };
        options.showError = [this](const QString &message) { errors << message; };
        options.showMessage = [this](const QString &message) { messages << message; };
        options.showActionError = [this](QWidget *window, const QString &message) {
            actionErrors.push_back({window ? window->objectName() : QString(), message});
        };
        options.busyTimeoutMs = 50; // a lock held by a test fails the action at once
        m_program = std::make_unique<Program>(m_folder.path(), options);
    }
    return *m_program;
}

bool RunningProgram::start()
{
    program();
    QSignalSpy finished(m_program.get(), &Program::startupFinished);
    QSignalSpy ended(m_program.get(), &Program::ended);
    m_program->start();
    return QTest::qWaitFor([&] { return !finished.isEmpty() || !ended.isEmpty(); }, 30000) && !finished.isEmpty();
}

bool RunningProgram::restart()
{
    m_program.reset();
    return start();
}

} // namespace vantelo::test
