#pragma once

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

} // namespace vantelo::test
