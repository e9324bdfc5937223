#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace vantelo {

struct Settings;

// The font the user chose for the main window's controls: its family, its
// size and the text colour. The rest of each control's font (bold, italic)
// stays as the control has it.
struct ProgramFontChoice {
    static constexpr double kMinimumSize = 6;
    static constexpr double kMaximumSize = 72;

    QString family;
    double pointSize = 12;
    QColor colour;

    // From the settings: the size kept within the sizes a control can show,
    // the colour opaque ("clBlack" is stored as 0).
    static ProgramFontChoice fromSettings(const Settings &settings);
};

// Gives the chosen font to the main window's controls by their names: labels,
// grids, buttons, menu items, tab captions, date, time and number fields,
// memos, check boxes, text fields and group boxes; then to the four radio
// buttons and the five editable name lists, and to the catalogue lists and
// the drop-down lists of the selection lists. Controls inside the recipe card
// keep the design the card stores, and other windows are left alone.
void applyProgramFont(QWidget &mainWindow, const ProgramFontChoice &choice);

// Every control the program font reached gets back the font and colour it had
// before, which the look controls.
void restoreStyleFonts(QWidget &mainWindow);

} // namespace vantelo
