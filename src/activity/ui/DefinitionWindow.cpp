/*
 * A dialog for the user's own activity definition, shared by both kinds. openFor refreshes the
 * texts, picks a caption by kind and by whether a prefill is given, and shows the rate row and the
 * save button for that kind only. save builds a definition from the inputs and stores it through a
 * new ActivityCatalogue over the context's databases. If storing fails it shows an error and stays
 * open; otherwise it closes and emits saved with the kind.
 */
#include "activity/ui/DefinitionWindow.h"

#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/ui/Named.h"
#include "common/ui/ShowCentred.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantelo {

namespace {
constexpr int kPrefilledExerciseCaption = 196;
constexpr int kPrefilledMeasurementCaption = 1037;
constexpr int kEmptyNameText = 1547;
} // namespace

DefinitionWindow::DefinitionWindow(AppContext &context, QWidget &mainWindow)
    : QDialog(&mainWindow),
      m_context(context),
      m_level1(named("ComboEdit1", new QLineEdit)),
      m_level2(named("ComboEdit2", new QLineEdit)),
      m_name(named("ComboEdit3", new QLineEdit)),
      m_rate(named("SpinBox1", new QDoubleSpinBox)),
      m_unit(named("ComboEdit5", new QLineEdit)),
      m_rateRow(named("Layout1", new QWidget)),
      m_saveExercise(named("Button1", new QPushButton)),
      m_saveMeasurement(named("Button2", new QPushButton))
{
    setObjectName(QStringLiteral("TForm6"));
    // Keeps the dialog above the main window while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_rate->setRange(0, 99999);
    m_rate->setDecimals(1);

    auto *form = new QFormLayout;
    form->addRow(named("Label1", new QLabel), m_level1);
    form->addRow(named("Label2", new QLabel), m_level2);
    form->addRow(named("Label3", new QLabel), m_name);
    auto *rateRow = new QHBoxLayout(m_rateRow);
    rateRow->setContentsMargins(0, 0, 0, 0);
    rateRow->addWidget(named("Label4", new QLabel), 1);
    rateRow->addWidget(m_rate);
    form->addRow(m_rateRow);
    form->addRow(named("Label5", new QLabel), m_unit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveExercise);
    buttons->addWidget(m_saveMeasurement);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(460, 240);

    // Each button saves with its own kind; openFor makes only the matching one visible.
    connect(
        m_saveExercise, &QPushButton::clicked, this, guarded(context, this, [this] { save(ActivityKind::Exercise); }));
    connect(m_saveMeasurement, &QPushButton::clicked, this,
        guarded(context, this, [this] { save(ActivityKind::Measurement); }));
}

void DefinitionWindow::openFor(ActivityKind kind, const std::optional<ActivityDefinition> &prefill)
{
    applyTexts(*this, definitionWindowTexts(), m_context.texts());
    const bool exercise = kind == ActivityKind::Exercise;
    // Four captions in all: for example, a measurement with a prefill gets
    // kPrefilledMeasurementCaption, and an exercise without one gets kExerciseDefinitionCaption.
    const int caption = prefill ? (exercise ? kPrefilledExerciseCaption : kPrefilledMeasurementCaption)
                                : (exercise ? kExerciseDefinitionCaption : kMeasurementDefinitionCaption);
    setWindowTitle(m_context.TextByNumber(caption));
    m_rateRow->setVisible(exercise);
    m_saveExercise->setVisible(exercise);
    m_saveMeasurement->setVisible(!exercise);
    // Without a prefill the inputs are not cleared, so they keep whatever the previous opening
    // left in them.
    if (prefill) {
        m_level1->setText(prefill->level1);
        m_level2->setText(prefill->level2);
        m_name->setText(prefill->name);
        m_rate->setValue(prefill->rate);
        m_unit->setText(prefill->unit);
    }
    showCentred(*this);
}

void DefinitionWindow::save(ActivityKind kind)
{
    const ActivityDefinition definition {
        m_level1->text(), m_level2->text(), m_name->text(), m_unit->text(), m_rate->value(), kind};
    // The rate is read even for measurements, where its row is hidden; a rejected save keeps the
    // dialog open with its inputs intact.
    if (!ActivityCatalogue(m_context.databases()).saveOwn(definition)) {
        m_context.showError(this, m_context.TextByNumber(kEmptyNameText));
        return;
    }
    // Closes before emitting, so receivers of saved find the dialog already closed.
    close();
    Q_EMIT saved(kind);
}

} // namespace vantelo
