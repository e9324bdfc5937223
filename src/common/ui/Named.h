#pragma once

#include <QString>

namespace vantelo {

// A new control with the name the design gives it as its objectName, by
// which the texts, the settings and the tests find it.
template<typename Widget> Widget *named(const char *name, Widget *widget)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace vantelo
