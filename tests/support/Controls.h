#pragma once

#include <QComboBox>
#include <QWidget>

namespace vantelo::test {

// A control of a window by its objectName; the test stops if it is missing.
template<typename T> T *control(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Chooses the item at the index of a combo box's list, as the user does.
inline void chooseItem(QComboBox &box, int index)
{
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
}

} // namespace vantelo::test
