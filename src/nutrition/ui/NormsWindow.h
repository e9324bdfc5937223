#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vantelo {

class AppContext;
class MainWindow;

// The norms window (TForm4): the manual norms, edited one parameter at a
// time, their energy ratio, and reference estimates of the energy need.
class NormsWindow : public QDialog {
    Q_OBJECT

public:
    NormsWindow(AppContext &context, MainWindow &mainWindow);

    // Opens the window on the norms now in force: they become the manual
    // norms the editor starts from.
    void open() override;

private:
    void selectParameter(int index);
    void editNorm(double value);
    void setFullList(bool full);
    void refreshEnergyRatio();
    void refreshEstimates();
    void saveAndClose();

    AppContext &m_context;
    MainWindow &m_mainWindow;
    QListWidget *m_parameters; // ListBox1
    QDoubleSpinBox *m_norm; // SpinBox1
    QLineEdit *m_unit; // ComboEdit1
    QCheckBox *m_fullList; // Switch1
    QLabel *m_listLabel; // Label6
    QLineEdit *m_proteinShare; // ComboEditbe
    QLineEdit *m_fatShare; // ComboEditje
    QLineEdit *m_carbohydrateShare; // ComboEdituu
    QComboBox *m_activityLevel; // ComboBoxDopActivityCount
    QSpinBox *m_waist; // SpinBoxDgir
    QLabel *m_harris;
    QLabel *m_mifflin;
    QLabel *m_simplifiedHarris;
    QLabel *m_bodyFat;
    QLabel *m_katch;
    QLabel *m_bodyMassIndex;
};

} // namespace vantelo
