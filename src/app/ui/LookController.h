#pragma once

#include "base/ui/Looks.h"

#include <QObject>

class QComboBox;

namespace vantelo {

class AppContext;
class MainWindow;

// The program's look: the style chosen in ComboBoxStyle on every window of
// the program, and the hint balloons on or off.
class LookController : public QObject {
    Q_OBJECT

public:
    LookController(AppContext &context, MainWindow &window, QComboBox &styleList);

    // Loads the look the list shows and gives it to the main window and
    // every window of the program made so far.
    void ApplyStyle();
    // Gives the look in force to a window made later.
    void applyTo(QWidget &window) const;
    // Shows the settings' style in the list (an unknown one as the default).
    void showStyle(const QString &name);
    // Balloons after 800 ms, shown for 2 s and longer the longer their text;
    // none when off.
    void SetHints(bool on);
    // The settings' chart title colour and palette on every chart, redrawn.
    void ApplyChartColours();
    // The program font on the main window's controls while it is switched
    // on; off, every control gets the look's font and colour back.
    void ApplyProgramFont();

    const Look &look() const { return m_look; }

private:
    AppContext &m_context;
    MainWindow &m_window;
    QComboBox &m_styleList;
    Look m_look;
};

} // namespace vantelo
