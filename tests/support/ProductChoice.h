#pragma once

#include <QString>
#include <QTime>

class QListWidgetItem;
class QWidget;

namespace vantelo::test {

// Types the product's name into the catalogue search, waits for the
// type-ahead search and returns the product's item in the list; null when it
// is not listed.
QListWidgetItem *searchProduct(QWidget &mainWindow, const QString &name);
// The same, then clicks the item as the user does; false when not listed.
bool chooseProduct(QWidget &mainWindow, const QString &name);
// Chooses the product and sets the portion's mass and time, ready for the
// add button of the diary or the menu; false when the product is not listed.
bool preparePortion(QWidget &mainWindow, const QString &name, int grams, QTime time);

} // namespace vantelo::test
