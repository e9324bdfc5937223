#pragma once

class QLabel;
class QListWidget;

namespace vantelo {

class Texts;

// The switch over a list of parameter names: all of them, or only protein,
// fat, carbohydrates and energy. Selects the first item.
void applyParameterListSwitch(QListWidget &list, QLabel &label, bool fullList, const Texts &texts);

} // namespace vantelo
