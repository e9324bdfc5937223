#pragma once

#include "nutrition/Dish.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vantelo {

class AppContext;
class MainWindow;

// The dish editor (TForm3): a dish's three names and its content per 100 g,
// one parameter at a time.
class DishWindow : public QDialog {
    Q_OBJECT

public:
    DishWindow(AppContext &context, MainWindow &mainWindow);

    // A new dish in the catalogue's chosen categories, every value 0.
    void openNewDish();
    // A dish that starts from the current product's values.
    void openFromCurrentProduct();

Q_SIGNALS:
    // A dish was saved: the catalogue is refilled.
    void dishSaved();

private:
    void fillParameters(int lastParameter);
    void startNames(const QString &name3);
    void selectParameter(int index);
    void showEditor();
    void save();

    AppContext &m_context;
    MainWindow &m_mainWindow;
    Tmyproduct m_dish;
    QListWidget *m_parameters; // ListBox1
    QCheckBox *m_fullList; // Switch1
    QLabel *m_listLabel; // Label6
    QLineEdit *m_name1; // ComboEdit1
    QLineEdit *m_name2; // ComboEdit2
    QLineEdit *m_name3; // ComboEdit3
    QDoubleSpinBox *m_value; // SpinBox1
    QLineEdit *m_unit; // ComboEdit4
};

} // namespace vantelo
