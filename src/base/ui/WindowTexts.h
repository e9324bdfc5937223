#pragma once

#include <QStringList>

#include <span>

class QObject;
class QWidget;

namespace vantelo {

class Texts;

// What a text number becomes on a control.
enum class TextTarget {
    Text, // the caption: label, button, group box, menu item, tab, memo
    Hint, // the tool tip shown by the hint balloons
    Caption, // the window title of the window itself
};

struct TextAssignment {
    const char16_t *control; // objectName
    int number;
    TextTarget target = TextTarget::Text;
};

// A control that takes a list of texts: the column headers of a grid from
// column 0 up, or the entries of a selection list (filled anew, first one
// selected).
struct TextListAssignment {
    const char16_t *control;
    std::span<const int> numbers;
};

// The texts of each window, in the order they are set.
std::span<const TextAssignment> mainWindowTexts();
std::span<const TextListAssignment> mainWindowColumnHeaders();
std::span<const TextListAssignment> startupListTexts();
std::span<const TextAssignment> dishWindowTexts(); // TForm3
std::span<const TextAssignment> normsWindowTexts(); // TForm4
std::span<const TextListAssignment> normsWindowLists(); // TForm4
std::span<const TextAssignment> preferencesWindowTexts(); // TForm5
std::span<const TextAssignment> definitionWindowTexts(); // TForm6, both kinds
inline constexpr int kExerciseDefinitionCaption = 195; // TForm6, kind "upr"
inline constexpr int kMeasurementDefinitionCaption = 1036; // TForm6, kind "mer"
std::span<const TextAssignment> historyWindowTexts(); // TForm7
std::span<const TextListAssignment> measuresWindowHeaders(); // TForm1

// The control of a window by objectName, not looking into other windows.
QObject *findControl(QWidget &window, const QString &name);

// Each routine sets the controls of its table found under the window by
// objectName and returns the names it did not find; a control that belongs
// to a page not built yet is skipped.
QStringList applyTexts(QWidget &window, std::span<const TextAssignment> table, const Texts &texts);
QStringList applyColumnHeaders(QWidget &window, std::span<const TextListAssignment> table, const Texts &texts);
QStringList fillLists(QWidget &window, std::span<const TextListAssignment> table, const Texts &texts);

// The main-window routine: its texts and column headers, and the chart titles
// cleared.
QStringList applyMainWindowTexts(QWidget &mainWindow, const Texts &texts);

} // namespace vantelo
