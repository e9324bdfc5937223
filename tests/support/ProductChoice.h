#pragma once

#include <QString>

class QListWidgetItem;
class QWidget;

namespace vantelo::test {

// Types the product's name into the catalogue search, waits for the
// type-ahead search and returns the product's item in the list; null when it
// is not listed.
QListWidgetItem *searchProduct(QWidget &mainWindow, const QString &name);
// The same, then clicks the item as the user does; false when not listed.
bool chooseProduct(QWidget &mainWindow, const QString &name);

} // namespace vantelo::test
