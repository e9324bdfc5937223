#pragma once

class QWidget;

namespace vantelo {

// Shows a secondary window centred on its parent window, in front.
void showCentred(QWidget &window);

} // namespace vantelo
