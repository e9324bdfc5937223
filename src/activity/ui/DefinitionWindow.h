#pragma once

#include "activity/ActivityCatalogue.h"

#include <QDialog>

#include <optional>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace vantelo {

class AppContext;

// The window for the user's own exercise or measurement definition (TForm6).
// Opened plain it keeps what was typed last; opened prefilled it starts from
// a definition. An empty name or category is refused with a message and the
// window stays open with its input.
class DefinitionWindow : public QDialog {
    Q_OBJECT

public:
    DefinitionWindow(AppContext &context, QWidget &mainWindow);

    void openFor(ActivityKind kind, const std::optional<ActivityDefinition> &prefill = std::nullopt);

Q_SIGNALS:
    // An own definition of that kind was stored.
    void saved(ActivityKind kind);

private:
    void save(ActivityKind kind);

    AppContext &m_context;
    QLineEdit *m_level1;
    QLineEdit *m_level2;
    QLineEdit *m_name;
    QDoubleSpinBox *m_rate;
    QLineEdit *m_unit;
    QWidget *m_rateRow; // Layout1
    QPushButton *m_saveExercise; // Button1
    QPushButton *m_saveMeasurement; // Button2
};

} // namespace vantelo
