#pragma once

#include <QColor>

namespace vantelo {

// A stored colour number as text and titles are drawn in: opaque, since
// "clBlack" is stored as 0.
inline QColor opaqueColour(quint32 argb)
{
    QColor colour = QColor::fromRgba(argb);
    colour.setAlpha(255);
    return colour;
}

} // namespace vantelo
