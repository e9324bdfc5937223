#include "nutrition/ui/ParameterListSwitch.h"

#include "base/texts/Texts.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace vantelo {

namespace {
// Protein, fat, carbohydrates and energy: the short list.
constexpr int kShortList[] = {0, 3, 11, 59};
constexpr int kFullListText = 1030;
constexpr int kShortListText = 1029;
} // namespace

void applyParameterListSwitch(QListWidget &list, QLabel &label, bool fullList, const Texts &texts)
{
    label.setText(texts.TextByNumber(fullList ? kFullListText : kShortListText));
    for (int index = 0; index < list.count(); ++index) {
        const bool inShortList = std::find(std::begin(kShortList), std::end(kShortList), index) != std::end(kShortList);
        list.item(index)->setHidden(!fullList && !inShortList);
    }
    list.setCurrentRow(0);
}

} // namespace vantelo
