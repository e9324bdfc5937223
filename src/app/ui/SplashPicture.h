#pragma once

#include <QPixmap>

namespace vantelo {

// The program's emblem with its name, drawn for the splash window.
QPixmap drawSplashPicture(QSize size, qreal devicePixelRatio = 1.0);

} // namespace vantelo
