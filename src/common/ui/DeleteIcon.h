#pragma once

#include <QIcon>

namespace vantelo {

// A small red cross in a circle: the icon of a grid's delete column.
QIcon deleteIcon();

} // namespace vantelo
