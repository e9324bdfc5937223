#include "common/ui/SymbolButton.h"

#include "common/ui/Named.h"

#include <QPushButton>

namespace vantelo {

QPushButton *symbolButton(const char *name, const char *symbol)
{
    auto *button = named(name, new QPushButton(QString::fromUtf8(symbol)));
    button->setFixedSize(34, 30);
    return button;
}

} // namespace vantelo
