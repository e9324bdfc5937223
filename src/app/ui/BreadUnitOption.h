#pragma once

namespace vantelo {

class MainWindow;

// The bread-unit option (MenuItem6): the bread-unit fields of the profile tab
// (Layout12), the day's bread-unit bar of the nutrition tab (ProgressBar6,
// captioned Label31) and the bread-unit column of the grids (MenuItem35)
// shown or hidden together.
void applyBreadUnitOption(MainWindow &window, bool on);

} // namespace vantelo
