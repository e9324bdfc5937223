#pragma once

#include <QHash>
#include <QPalette>
#include <QString>

class QWidget;

namespace vantelo {

// One of the program's seven looks ("CoralDark" …): a palette for Qt's
// Fusion style and the frame's style sheet in the look's colours. Each look
// is a resource named after it (":/styles/<name>.style"), found without
// regard to case.
struct Look {
    QString name;
    QPalette palette;
    QString styleSheet;
};

// The look of that name; an unknown name gives the default look.
Look loadLook(const QString &name);

// Gives a window the look: the palette, which Qt's Fusion style draws every
// control and pop-up with, and the frame's style sheet.
void applyLook(QWidget &window, const Look &look);

} // namespace vantelo
