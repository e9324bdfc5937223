#include "common/ui/ShowCentred.h"

#include <QWidget>

namespace vantelo {

void showCentred(QWidget &window)
{
    if (const QWidget *parent = window.parentWidget())
        window.move(parent->geometry().center() - window.rect().center());
    window.show();
    window.raise();
}

} // namespace vantelo
