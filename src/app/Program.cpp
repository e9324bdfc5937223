#include "app/Program.h"

#include "activity/ui/DefinitionWindow.h"
#include "app/ui/LookController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PreferencesWindow.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/StartupSequence.h"
#include "diary/ui/HistoryWindow.h"
#include "nutrition/ui/DishWindow.h"
#include "nutrition/ui/MeasuresWindow.h"
#include "nutrition/ui/NormsWindow.h"
#include "recipes/ui/CardPictureWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>

namespace vantelo {

namespace {

// The secondary windows, in the order they are created after the main window.
// A window whose part is not built yet is an empty dialog of its name.
using WindowFactory = QWidget *(*)(AppContext &, MainWindow &);
struct SecondaryWindow {
    const char *name;
    WindowFactory create;
};
const SecondaryWindow kSecondaryWindows[] = {
    {"TForm1", [](AppContext &context, MainWindow &main) -> QWidget * { return new MeasuresWindow(context, main); }},
    {"TForm3", [](AppContext &context, MainWindow &main) -> QWidget * { return new DishWindow(context, main); }},
    {"TForm4", [](AppContext &context, MainWindow &main) -> QWidget * { return new NormsWindow(context, main); }},
    {"TForm5", [](AppContext &context, MainWindow &main) -> QWidget * { return new PreferencesWindow(context, main); }},
    {"TForm6", [](AppContext &context, MainWindow &main) -> QWidget * { return new DefinitionWindow(context, main); }},
    {"TForm7", [](AppContext &context, MainWindow &main) -> QWidget * { return new HistoryWindow(context, main); }},
    {"TForm9", nullptr},
    {"TForm10", [](AppContext &, MainWindow &main) -> QWidget * { return new CardPictureWindow(&main); }},
};

} // namespace

Program::Program(const QString &applicationFolder, ProgramOptions options)
    : m_options(std::move(options)),
      m_context(std::make_unique<AppContext>(applicationFolder, languageFromMarkers(AppFolder(applicationFolder))))
{
    if (m_options.clock)
        m_context->setClock(m_options.clock);
    m_context->setUrlOpener(
        m_options.openUrl ? m_options.openUrl : [](const QUrl &url) { QDesktopServices::openUrl(url); });
    // A box over the main window takes its look.
    m_context->setMessageShower(m_options.showMessage ? m_options.showMessage : [this](const QString &message) {
        QMessageBox::information(m_mainWindow.get(), QStringLiteral("Vantelo Universal"), message);
    });
    m_context->setErrorShower(
        m_options.showActionError ? m_options.showActionError : [](QWidget *window, const QString &message) {
            QMessageBox::critical(window, QStringLiteral("Vantelo Universal"), message);
        });
    m_context->databases().setBusyTimeout(m_options.busyTimeoutMs);
    if (!m_options.showError) {
        m_options.showError = [](const QString &message) {
            QMessageBox::critical(nullptr, QStringLiteral("Vantelo Universal"), message);
        };
    }
}

Program::~Program()
{
    m_mainWindow.reset();
    m_splash.reset();
}

void Program::start()
{
    m_splash = std::make_unique<SplashWindow>(m_options.splashDelayMs);
    connect(m_splash.get(), &SplashWindow::timerFired, this, &Program::createWindows);
    m_splash->show();
}

QWidget *Program::window(QStringView name) const
{
    for (QWidget *window : m_secondaryWindows) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

void Program::createWindows()
{
    try {
        m_mainWindow = std::make_unique<MainWindow>(*m_context);
        connect(m_mainWindow.get(), &MainWindow::closed, this, &Program::end);
        Q_EMIT mainWindowCreated(m_mainWindow.get());
        StartupSequence(*m_context, *m_mainWindow, *m_splash).run();
        for (const SecondaryWindow &secondary : kSecondaryWindows) {
            QWidget *window
                = secondary.create ? secondary.create(*m_context, *m_mainWindow) : new QDialog(m_mainWindow.get());
            window->setObjectName(QString::fromLatin1(secondary.name));
            m_mainWindow->looks()->applyTo(*window);
            m_secondaryWindows.push_back(window);
        }
    } catch (const std::exception &error) {
        // A start-up step that fails leaves no usable program: say why and end.
        m_options.showError(QString::fromUtf8(error.what()));
        m_failed = true;
        end();
        return;
    }
    if (const QScreen *screen = m_mainWindow->screen())
        m_mainWindow->move(screen->availableGeometry().center() - m_mainWindow->rect().center());
    m_mainWindow->show();
    Q_EMIT startupFinished();
}

void Program::end()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_splash)
        m_splash->close();
    Q_EMIT ended();
}

int run(QApplication &app, const QString &applicationFolder)
{
    Program program(applicationFolder);
    QObject::connect(
        &program, &Program::ended, &app, [&app, &program] { app.exit(program.failed() ? 1 : 0); },
        Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}

} // namespace vantelo
