#pragma once

#include <QStringList>
#include <QtGlobal>

namespace vantelo::test {

// Records the warnings Qt gives about the program's own wiring while it is
// installed: a connection to a missing signal or slot, a control or layout
// misused, a style sheet that does not parse, a painter used wrongly. Every
// message but the offscreen platform's notes on pop-ups still reaches the
// previous handler.
class WarningTrap {
public:
    WarningTrap();
    ~WarningTrap();
    WarningTrap(const WarningTrap &) = delete;
    WarningTrap &operator=(const WarningTrap &) = delete;

    // The warnings recorded since the last call.
    QStringList take();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous;
};

} // namespace vantelo::test
