#include "nutrition/ui/DishWindow.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/ui/Named.h"
#include "common/ui/ShowCentred.h"
#include "nutrition/NutrientParameters.h"
#include "nutrition/ui/NutritionPage.h"
#include "nutrition/ui/ParameterListSwitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vantelo {

namespace {

constexpr int kNewDishCaption = 172;
constexpr int kDishFromProductCaption = 173;

} // namespace

DishWindow::DishWindow(AppContext &context, MainWindow &mainWindow)
    : QDialog(&mainWindow),
      m_context(context),
      m_mainWindow(mainWindow),
      m_parameters(named("ListBox1", new QListWidget)),
      m_fullList(named("Switch1", new QCheckBox)),
      m_listLabel(named("Label6", new QLabel)),
      m_name1(named("ComboEdit1", new QLineEdit)),
      m_name2(named("ComboEdit2", new QLineEdit)),
      m_name3(named("ComboEdit3", new QLineEdit)),
      m_value(named("SpinBox1", new QDoubleSpinBox)),
      m_unit(named("ComboEdit4", new QLineEdit))
{
    setObjectName(QStringLiteral("TForm3"));
    m_fullList->setChecked(true);
    m_value->setRange(0, 99999);
    m_value->setDecimals(1);
    m_unit->setReadOnly(true);
    m_unit->setMaximumWidth(90);

    auto *names = new QFormLayout;
    names->addRow(named("Label1", new QLabel), m_name1);
    names->addRow(named("Label2", new QLabel), m_name2);
    names->addRow(named("Label3", new QLabel), m_name3);
    auto *listSwitch = new QHBoxLayout;
    listSwitch->addWidget(named("Label5", new QLabel), 1);
    listSwitch->addWidget(m_fullList);
    listSwitch->addWidget(m_listLabel);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(named("Label4", new QLabel));
    valueRow->addWidget(m_value, 1);
    valueRow->addWidget(m_unit);
    auto *save = named("Button1", new QPushButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addLayout(listSwitch);
    layout->addWidget(m_parameters, 1);
    layout->addLayout(valueRow);
    layout->addWidget(save, 0, Qt::AlignRight);
    resize(520, 620);

    connect(m_name1, &QLineEdit::textChanged, this, [this](const QString &text) { m_dish.name1category = text; });
    connect(m_name2, &QLineEdit::textChanged, this, [this](const QString &text) { m_dish.name2category = text; });
    connect(m_name3, &QLineEdit::textChanged, this, [this](const QString &text) { m_dish.name3category = text; });
    connect(m_parameters, &QListWidget::currentRowChanged, this,
        guarded(m_context, this, [this](int index) { selectParameter(index); }));
    connect(m_value, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        const int index = m_parameters->currentRow();
        if (index >= 0 && index < int(m_dish.paramvalues.size()))
            m_dish.paramvalues[size_t(index)] = value;
    });
    connect(m_fullList, &QCheckBox::toggled, this, guarded(m_context, this, [this](bool full) {
        applyParameterListSwitch(*m_parameters, *m_listLabel, full, m_context.texts());
    }));
    connect(save, &QPushButton::clicked, this, guarded(m_context, this, [this] { DishWindow::save(); }));
}

void DishWindow::fillParameters(int lastParameter)
{
    const QSignalBlocker blocker(m_parameters);
    m_parameters->clear();
    for (int index = 0; index <= lastParameter; ++index)
        m_parameters->addItem(m_context.TextByNumber(nameTextNumber(index)));
}

void DishWindow::startNames(const QString &name3)
{
    const NutritionPage &page = *m_mainWindow.nutritionPage();
    m_name1->setText(page.level1->currentText());
    m_name2->setText(page.level2->currentText());
    m_name3->setText(name3);
    m_dish.name1category = m_name1->text();
    m_dish.name2category = m_name2->text();
    m_dish.name3category = m_name3->text();
}

void DishWindow::openNewDish()
{
    fillParameters(kLastParameter);
    startNames(QString());
    std::fill(m_dish.paramvalues.begin(), m_dish.paramvalues.begin() + 61, 0.0);
    setWindowTitle(m_context.TextByNumber(kNewDishCaption));
    showEditor();
}

void DishWindow::openFromCurrentProduct()
{
    const QString product = m_context.currentProduct();
    if (product.isEmpty())
        return;
    fillParameters(kLastParameter - 1);
    startNames(product);
    loadComposition(m_context.databases(), product, m_dish);
    setWindowTitle(m_context.TextByNumber(kDishFromProductCaption) + u' ' + product);
    showEditor();
}

void DishWindow::showEditor()
{
    applyTexts(*this, dishWindowTexts(), m_context.texts());
    applyParameterListSwitch(*m_parameters, *m_listLabel, m_fullList->isChecked(), m_context.texts());
    selectParameter(m_parameters->currentRow());
    showCentred(*this);
}

void DishWindow::selectParameter(int index)
{
    if (index < 0 || index > kLastParameter)
        return;
    const QSignalBlocker blocker(m_value);
    m_value->setValue(m_dish.paramvalues[size_t(index)]);
    m_unit->setText(compositionUnitText(parameterUnit(index), m_context.texts()));
}

void DishWindow::save()
{
    insertDish(m_context.databases(), m_dish);
    close();
    Q_EMIT dishSaved();
}

} // namespace vantelo
