#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vantelo {

class BiorhythmChart;

class Card;
class NormsList;

// The profile and settings tab (TabItem2): the person's data and activity,
// the daily norms with the day's consumption, and the program's options.
class ProfilePage : public QWidget {
    Q_OBJECT

public:
    explicit ProfilePage(QWidget *parent = nullptr);

    Card *personArea() const { return m_person; }
    Card *normsArea() const { return m_norms; }
    Card *optionsArea() const { return m_options; }

    // The person's data, named as the settings and norms refer to them.
    QComboBox *profileName; // ComboEditName
    QDoubleSpinBox *bodyMass; // SpinBox2, kg
    QSpinBox *height; // SpinBox3, cm
    QDateEdit *birthDate; // DateEdit3
    QComboBox *activityGroup; // ComboBox3
    QRadioButton *male; // RadioButton1
    QRadioButton *female; // RadioButton2
    QCheckBox *pregnancy; // CheckBox1
    QCheckBox *breastFeeding; // CheckBox2
    QCheckBox *farNorth; // CheckBox3
    QRadioButton *computedNorms; // RadioButton3
    QRadioButton *manualNorms; // RadioButton4
    QDoubleSpinBox *breadUnitNeed; // SpinBox9, bread units a day
    QDoubleSpinBox *breadUnitValue; // SpinBox10, grams of carbohydrate in one
    QWidget *breadUnitFields; // Layout12: the two bread-unit fields with their captions
    QPushButton *save; // Button6
    QPushButton *information; // Button59
    QLabel *picture; // Image50
    QLabel *mobileVersion; // Label28: shown only when the mobile edition has an address
    BiorhythmChart *biorhythms; // Chart4
    QPushButton *normModeInformation; // Button43
    QPushButton *openManualNorms; // Button20
    NormsList *normsList; // ListBox3
    QPlainTextEdit *description; // Memo1: the activity group's or a parameter's description
    QPushButton *refreshNorms; // Button7

    // The picture of the chosen sex.
    void showSexPicture(bool isMale);

private:
    Card *m_person;
    Card *m_norms;
    Card *m_options;
};

} // namespace vantelo
