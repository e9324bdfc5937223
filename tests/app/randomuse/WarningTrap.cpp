/*
 * Collects Qt's warnings about the program's own mistakes while a WarningTrap lives. The
 * constructor installs the static handle as Qt's message handler and keeps the handler it
 * replaced, and the destructor puts that handler back. handle has no object to work with, so the
 * recorded list and the handler to forward to live in file-level globals. A mutex guards the list
 * because a message can come from any thread. take hands over the list and empties it.
 */
#include "WarningTrap.h"

#include <QMutex>

#include <utility>

namespace vantelo::test {

namespace {

// The beginnings and parts of Qt's messages about a program's own mistakes.
constexpr const char *kTelltales[] = {"QObject:", "No such signal", "No such slot", "QWidget", "QLayout",
    "Could not parse", "QPainter", "QFont", "QMetaObject", "QAbstractItemView", "QTableWidget", "QHeaderView",
    "QComboBox", "QAction", "QMenu", "QPixmap", "QImage", "QTimer", "QFile", "QIODevice", "QBuffer", "QDateTimeEdit",
    "nknown property", "QGraphics", "QChart", "QAbstractAxis", "QValueAxis", "QBarSet", "QLineSeries"};

// Every message starting with this text is dropped entirely: it is neither recorded nor forwarded.
constexpr const char *kOffscreenNote = "This plugin does not support";

QMutex g_lock;
QStringList g_recorded;
QtMessageHandler g_previous = nullptr;

bool isTelltale(const QString &message)
{
    for (const char *telltale : kTelltales) {
        if (message.contains(QLatin1String(telltale)))
            return true;
    }
    return false;
}

} // namespace

// Whatever handler was installed before is kept, so it can be restored and so messages can be
// forwarded to it.
WarningTrap::WarningTrap() : m_previous(qInstallMessageHandler(&WarningTrap::handle))
{
    g_previous = m_previous;
}

WarningTrap::~WarningTrap()
{
    qInstallMessageHandler(m_previous);
    g_previous = nullptr;
}

QStringList WarningTrap::take()
{
    const QMutexLocker locker(&g_lock);
    // Leaves an empty list behind, so each warning is returned only once.
    return std::exchange(g_recorded, {});
}

void WarningTrap::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's note for every pop-up and raised window.
    if (message.startsWith(QLatin1String(kOffscreenNote)))
        return;
    // Debug and info messages are never recorded, even when their text matches; warnings, critical
    // and fatal messages are.
    if (type != QtDebugMsg && type != QtInfoMsg && isTelltale(message)) {
        const QMutexLocker locker(&g_lock);
        g_recorded << message;
    }
    // Forwarding keeps the usual output, apart from the offscreen note dropped above.
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace vantelo::test
