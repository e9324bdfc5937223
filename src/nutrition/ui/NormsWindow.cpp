#include "nutrition/ui/NormsWindow.h"

#include "app/ui/MainWindow.h"
#include "app/ui/SettingsController.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/NumberText.h"
#include "common/ui/Named.h"
#include "common/ui/ShowCentred.h"
#include "nutrition/ReferenceCalculators.h"
#include "nutrition/ui/NormsController.h"
#include "nutrition/ui/ParameterListSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace vantelo {

namespace {

constexpr int kWaistTooSmallText = 1546;

constexpr int kInformationText = 1510;

QLineEdit *readOnlyBox(const char *name)
{
    auto *box = named(name, new QLineEdit);
    box->setReadOnly(true);
    box->setMaximumWidth(70);
    return box;
}

} // namespace

NormsWindow::NormsWindow(AppContext &context, MainWindow &mainWindow)
    : QDialog(&mainWindow),
      m_context(context),
      m_mainWindow(mainWindow),
      m_parameters(named("ListBox1", new QListWidget)),
      m_norm(named("SpinBox1", new QDoubleSpinBox)),
      m_unit(readOnlyBox("ComboEdit1")),
      m_fullList(named("Switch1", new QCheckBox)),
      m_listLabel(named("Label6", new QLabel)),
      m_proteinShare(readOnlyBox("ComboEditbe")),
      m_fatShare(readOnlyBox("ComboEditje")),
      m_carbohydrateShare(readOnlyBox("ComboEdituu")),
      m_activityLevel(named("ComboBoxDopActivityCount", new QComboBox)),
      m_waist(named("SpinBoxDgir", new QSpinBox)),
      m_harris(named("MetropolisUIListBoxItemHarris", new QLabel)),
      m_mifflin(named("MetropolisUIListBoxItemMaffin", new QLabel)),
      m_simplifiedHarris(named("MetropolisUIListBoxItemVenua", new QLabel)),
      m_bodyFat(named("MetropolisUIListBoxItemDgir", new QLabel)),
      m_katch(named("MetropolisUIListBoxItemArdl", new QLabel)),
      m_bodyMassIndex(named("MetropolisUIListBoxItemBMI", new QLabel))
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_norm->setRange(0, 9999);
    m_norm->setDecimals(2);
    m_unit->setMaximumWidth(90);
    m_fullList->setChecked(true);
    m_waist->setRange(20, 999);
    m_waist->setValue(65);
    m_activityLevel->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The manual norms.
    auto *editor = new QHBoxLayout;
    editor->addWidget(m_norm, 1);
    editor->addWidget(m_unit);
    auto *listSwitch = new QHBoxLayout;
    listSwitch->addWidget(m_fullList);
    listSwitch->addWidget(m_listLabel, 1);
    auto *information = named("Button43", new QPushButton(QStringLiteral("i")));
    information->setFixedWidth(28);
    listSwitch->addWidget(information);
    auto *shares = new QHBoxLayout;
    shares->addWidget(m_proteinShare);
    shares->addWidget(new QLabel(QStringLiteral(":")));
    shares->addWidget(m_fatShare);
    shares->addWidget(new QLabel(QStringLiteral(":")));
    shares->addWidget(m_carbohydrateShare);
    shares->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addLayout(listSwitch);
    left->addWidget(m_parameters, 1);
    left->addLayout(editor);
    left->addWidget(named("Label3", new QLabel));
    left->addLayout(shares);

    // The reference estimates.
    auto *estimates = named("ListBoxDopActivity", new QGroupBox);
    auto *estimatesLayout = new QVBoxLayout(estimates);
    auto *levels = new QFormLayout;
    levels->addRow(named("Label2", new QLabel), m_activityLevel);
    levels->addRow(named("Label1", new QLabel), m_waist);
    estimatesLayout->addLayout(levels);
    estimatesLayout->addWidget(named("ListBoxGroupHeader1", new QLabel(QStringLiteral("________________"))));
    estimatesLayout->addWidget(named("ListBoxGroupHeader3", new QLabel));
    for (QLabel *estimate : {m_harris, m_mifflin, m_simplifiedHarris})
        estimatesLayout->addWidget(estimate);
    estimatesLayout->addWidget(named("ListBoxGroupHeader2", new QLabel));
    for (QLabel *estimate : {m_bodyFat, m_katch, m_bodyMassIndex})
        estimatesLayout->addWidget(estimate);
    estimatesLayout->addStretch(1);
    for (auto *header : estimates->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^ListBoxGroupHeader")))) {
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
    }

    auto *save = named("Button1", new QPushButton);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(estimates, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(save, 0, Qt::AlignRight);
    resize(760, 560);

    const auto guard = [this](auto handler) { return guarded(m_context, this, std::move(handler)); };
    connect(m_parameters, &QListWidget::currentRowChanged, this, guard([this](int row) { selectParameter(row); }));
    connect(m_norm, &QDoubleSpinBox::valueChanged, this, guard([this](double value) { editNorm(value); }));
    connect(m_fullList, &QCheckBox::toggled, this, guard([this](bool full) { setFullList(full); }));
    connect(m_activityLevel, &QComboBox::activated, this, guard([this] { refreshEstimates(); }));
    connect(m_waist, &QSpinBox::valueChanged, this, guard([this] { refreshEstimates(); }));
    connect(save, &QPushButton::clicked, this, guard([this] { saveAndClose(); }));
    connect(information, &QPushButton::clicked, this,
        [this] { m_context.showMessage(m_context.TextByNumber(kInformationText)); });
}

void NormsWindow::open()
{
    applyTexts(*this, normsWindowTexts(), m_context.texts());
    fillLists(*this, normsWindowLists(), m_context.texts());
    {
        const QSignalBlocker blocker(m_parameters);
        m_parameters->clear();
        for (int index = 0; index <= kLastParameter; ++index)
            m_parameters->addItem(m_context.TextByNumber(nameTextNumber(index)));
    }
    m_context.settings().manualNorms = m_context.dailyNorms();
    setFullList(m_fullList->isChecked());
    refreshEnergyRatio();
    refreshEstimates();
    showCentred(*this);
}

void NormsWindow::selectParameter(int index)
{
    if (index < 0 || index > kLastParameter)
        return;
    const QSignalBlocker blocker(m_norm);
    m_norm->setValue(m_context.dailyNorms()[size_t(index)]);
    m_unit->setText(normUnitText(parameterUnit(index), m_context.texts()));
}

void NormsWindow::editNorm(double value)
{
    const int index = m_parameters->currentRow();
    if (index < 0 || index > kLastParameter)
        return;
    m_context.settings().manualNorms[size_t(index)] = value;
    refreshEnergyRatio();
    m_mainWindow.normsController()->computeNorms();
}

void NormsWindow::setFullList(bool full)
{
    applyParameterListSwitch(*m_parameters, *m_listLabel, full, m_context.texts());
}

void NormsWindow::refreshEnergyRatio()
{
    const auto &manual = m_context.settings().manualNorms;
    const EnergyRatio ratio = energyRatio(manual[0], manual[3], manual[11]);
    m_proteinShare->setText(fixedText(ratio.protein, 2));
    m_fatShare->setText(fixedText(ratio.fat, 2));
    m_carbohydrateShare->setText(fixedText(ratio.carbohydrate, 2));
}

void NormsWindow::refreshEstimates()
{
    const auto estimates = referenceEstimates(m_context.body(), m_activityLevel->currentIndex(), m_waist->value());
    if (!estimates)
        return; // no sex chosen: the estimates have no formula
    const QString kcal = m_context.TextByNumber(308);
    const auto energy = [&](QLabel *label, int text, double value) {
        label->setText(m_context.TextByNumber(text) + u' ' + fixedText(value, 4) + u' ' + kcal);
    };
    energy(m_harris, 1089, estimates->harrisBenedict);
    energy(m_mifflin, 1090, estimates->mifflinStJeor);
    energy(m_simplifiedHarris, 1091, estimates->simplifiedHarris);
    if (estimates->bodyFatPercent) {
        m_bodyFat->setText(
            m_context.TextByNumber(1088) + u' ' + fixedText(*estimates->bodyFatPercent, 4) + QStringLiteral(" %"));
        m_bodyFat->setToolTip(QString());
        energy(m_katch, 1092, *estimates->katchMcArdle);
    } else {
        // The waist is below the formula's range: show no value rather than a
        // negative share, and no lean-mass estimate built on it.
        m_bodyFat->setText(m_context.TextByNumber(1088) + QStringLiteral(" —"));
        m_bodyFat->setToolTip(m_context.TextByNumber(kWaistTooSmallText));
        m_katch->setText(m_context.TextByNumber(1092) + QStringLiteral(" —"));
    }
    m_bodyMassIndex->setText(m_context.TextByNumber(1093) + u' ' + fixedText(estimates->bodyMassIndex, 4));
}

void NormsWindow::saveAndClose()
{
    m_mainWindow.settingsController()->WriteSettings();
    close();
}

} // namespace vantelo
