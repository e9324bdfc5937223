#pragma once

class QPushButton;

namespace vantelo {

// A small square button that shows a symbol; its meaning is in its hint.
QPushButton *symbolButton(const char *name, const char *symbol);

} // namespace vantelo
