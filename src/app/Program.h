#pragma once

#include "base/AppContext.h"

#include <QObject>

#include <memory>
#include <vector>

class QApplication;

namespace vantelo {

class MainWindow;
class SplashWindow;

struct ProgramOptions {
    int splashDelayMs = 1000;
    AppContext::Clock clock; // empty: the system clock
    std::function<void(const QUrl &)> openUrl; // empty: the system's browser
    std::function<void(const QString &)> showError; // start-up failures; empty: a message box
    std::function<void(const QString &)> showMessage; // empty: a message box
    // Failed actions, with the window they came from; empty: a message box over it.
    std::function<void(QWidget *, const QString &)> showActionError;
    int busyTimeoutMs = store::Databases::kBusyTimeoutMs;
};

// One running program on an application folder: the splash, then the main
// window and the secondary windows with the start-up sequence. Tests create
// it on a temporary folder and drive it like the user does.
class Program : public QObject {
    Q_OBJECT

public:
    explicit Program(const QString &applicationFolder, ProgramOptions options = {});
    ~Program() override;

    // Shows the splash; its timer builds the rest.
    void start();

    AppContext &context() { return *m_context; }
    SplashWindow *splash() const { return m_splash.get(); }
    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    // Start-up failed: the program ended with a message.
    bool failed() const { return m_failed; }
    // A secondary window by name ("TForm1" …); null before start-up built it.
    QWidget *window(QStringView name) const;
    // The secondary windows in the order they were created.
    const std::vector<QWidget *> &secondaryWindows() const { return m_secondaryWindows; }

Q_SIGNALS:
    // The main window exists and its start-up sequence is about to run.
    void mainWindowCreated(MainWindow *window);
    void startupFinished();
    // The main window has closed, or start-up failed: the program ends.
    void ended();

private:
    void createWindows();
    void end();

    ProgramOptions m_options;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::vector<QWidget *> m_secondaryWindows; // owned by the main window
    bool m_ended = false;
    bool m_failed = false;
};

// The program's entry: shows the splash and runs the event loop until the
// program ends. Returns the exit code.
int run(QApplication &app, const QString &applicationFolder);

} // namespace vantelo
