#pragma once

#include "TempAppFolder.h"
#include "app/Program.h"

#include <QUrl>

namespace vantelo::test {

// A program on a temporary application folder, started without the splash
// delay, with a fixed clock, and with the browser and error boxes recorded
// instead of shown.
class RunningProgram {
public:
    static const QDateTime kNow; // 2026-12-12 09:30

    explicit RunningProgram(const QString &languageMarker = QStringLiteral("ENG.txt"));

    TempAppFolder &folder() { return m_folder; }
    // The program, created on first use: prepare the folder's files first.
    Program &program();
    MainWindow &mainWindow() { return *program().mainWindow(); }

    // Starts the program and waits until the start-up has finished; false
    // when it ended instead.
    bool start();
    // Ends the program and starts a new one on the same folder.
    bool restart();

    QList<QUrl> openedUrls;
    QStringList errors; // start-up failures
    QStringList messages; // message boxes
    struct ActionError {
        QString window; // objectName of the window the box was shown over
        QString message;
    };
    QList<ActionError> actionErrors; // boxes of actions that failed

private:
    TempAppFolder m_folder;
    std::unique_ptr<Program> m_program;
};

} // namespace vantelo::test
