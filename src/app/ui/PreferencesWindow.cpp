#include "app/ui/PreferencesWindow.h"

#include "app/ui/LookController.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramFont.h"
#include "app/ui/SettingsController.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "base/ui/WindowTexts.h"
#include "common/ui/ChartPalettes.h"
#include "common/ui/ColourBox.h"
#include "common/ui/Named.h"
#include "common/ui/ShowCentred.h"
#include "nutrition/ui/CompositionChartView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vantelo {

namespace {

constexpr int kFontPage = 0;
constexpr int kChartPage = 1;

QWidget *page(const char *name, QLayout *content)
{
    auto *widget = named(name, new QWidget);
    widget->setLayout(content);
    return widget;
}

} // namespace

PreferencesWindow::PreferencesWindow(AppContext &context, MainWindow &mainWindow)
    : QDialog(&mainWindow),
      m_context(context),
      m_mainWindow(mainWindow),
      m_pages(named("TabControl1", new QTabWidget)),
      m_fontFamily(named("ComboBoxProgramFont", new QComboBox)),
      m_fontSize(named("SpinBoxFontSize", new QSpinBox)),
      m_fontColour(named("ColorBoxFont", new ColourBox)),
      m_useFont(named("CheckBoxProgramFont", new QCheckBox)),
      m_titleColour(named("ColorBoxTitle", new ColourBox)),
      m_palette(named("ComboBox11", new QComboBox)),
      m_preview(new CompositionChartView)
{
    setObjectName(QStringLiteral("TForm5"));
    m_preview->setObjectName(QStringLiteral("ChartPreview"));
    m_preview->setMinimumSize(280, 200);
    m_fontSize->setRange(int(ProgramFontChoice::kMinimumSize), int(ProgramFontChoice::kMaximumSize));
    m_palette->addItems(chartPaletteNames());

    auto *useFontLabel = named("Label6", new QLabel);
    useFontLabel->setBuddy(m_useFont);
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(m_useFont);
    switchRow->addWidget(useFontLabel, 1);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_fontFamily, 1);
    fontRow->addWidget(m_fontSize);
    fontRow->addWidget(m_fontColour);
    auto *saveFontButton = named("Button2", new QPushButton);
    auto *fontPage = new QVBoxLayout;
    fontPage->addLayout(switchRow);
    fontPage->addWidget(named("Label39", new QLabel));
    fontPage->addLayout(fontRow);
    fontPage->addStretch(1);
    fontPage->addWidget(saveFontButton, 0, Qt::AlignRight);

    auto *chartForm = new QFormLayout;
    chartForm->addRow(named("Label30", new QLabel), m_titleColour);
    chartForm->addRow(named("Label29", new QLabel), m_palette);
    auto *saveChartsButton = named("Button1", new QPushButton);
    auto *chartPage = new QVBoxLayout;
    chartPage->addLayout(chartForm);
    chartPage->addWidget(m_preview, 1);
    chartPage->addWidget(saveChartsButton, 0, Qt::AlignRight);

    m_pages->addTab(page("TabItem1", fontPage), QString());
    m_pages->addTab(page("TabItem2", chartPage), QString());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    const auto guard = [this](auto handler) { return guarded(m_context, this, std::move(handler)); };
    connect(m_useFont, &QCheckBox::toggled, this, [this](bool on) {
        m_context.settings().useProgramFont = on;
        enableFontControls();
    });
    connect(m_titleColour, &ColourBox::colourChosen, this, &PreferencesWindow::showPreview);
    connect(m_palette, &QComboBox::currentIndexChanged, this, &PreferencesWindow::showPreview);
    connect(saveFontButton, &QPushButton::clicked, this, guard([this] { saveFont(); }));
    connect(saveChartsButton, &QPushButton::clicked, this, guard([this] { saveChartColours(); }));
}

void PreferencesWindow::openFontPage()
{
    prepare(kFontPage);
}

void PreferencesWindow::openChartPage()
{
    prepare(kChartPage);
}

void PreferencesWindow::prepare(int page)
{
    applyTexts(*this, preferencesWindowTexts(), m_context.texts());
    showFontSettings();
    showChartSettings();
    m_pages->setCurrentIndex(page);
    showCentred(*this);
}

void PreferencesWindow::showFontSettings()
{
    const Settings &settings = m_context.settings();
    const ProgramFontChoice choice = ProgramFontChoice::fromSettings(settings);
    m_fontFamily->clear();
    if (auto *installed = m_mainWindow.findChild<QComboBox *>(QStringLiteral("ComboBoxFontRec"))) {
        for (int i = 0; i < installed->count(); ++i)
            m_fontFamily->addItem(installed->itemText(i));
    }
    // The stored family is found in any case; one not installed here is kept
    // as a choice of its own, so saving does not lose it.
    int chosen = m_fontFamily->findText(choice.family, Qt::MatchFixedString);
    if (chosen < 0 && !choice.family.isEmpty()) {
        m_fontFamily->insertItem(0, choice.family);
        chosen = 0;
    }
    m_fontFamily->setCurrentIndex(chosen);
    m_fontSize->setValue(int(std::lround(choice.pointSize)));
    m_fontColour->setArgb(settings.programFontColour);
    const QSignalBlocker quiet(m_useFont);
    m_useFont->setChecked(settings.useProgramFont);
    enableFontControls();
}

void PreferencesWindow::showChartSettings()
{
    const Settings &settings = m_context.settings();
    m_titleColour->setArgb(settings.chartTitleColour);
    const QSignalBlocker quiet(m_palette);
    m_palette->setCurrentIndex(chartPaletteInForce(settings.chartPaletteIndex, settings.chartPaletteName));
    showPreview();
}

void PreferencesWindow::showPreview()
{
    CompositionChartData preview;
    preview.title = m_palette->currentText();
    preview.pie = true;
    for (int value : {1, 2, 3, 4})
        preview.points.push_back({QString::number(value), double(value)});
    preview.legendVisible = true;
    m_preview->show(preview);
    ChartColours colours;
    colours.title = m_titleColour->colour();
    colours.series = chartPalette(m_palette->currentIndex());
    m_preview->setColours(colours);
}

void PreferencesWindow::enableFontControls()
{
    for (QWidget *control : {static_cast<QWidget *>(m_fontFamily), static_cast<QWidget *>(m_fontSize),
             static_cast<QWidget *>(m_fontColour)})
        control->setEnabled(m_useFont->isChecked());
}

void PreferencesWindow::saveFont()
{
    Settings &settings = m_context.settings();
    settings.programFontSize = m_fontSize->value();
    settings.programFontColour = m_fontColour->argb();
    if (!m_fontFamily->currentText().isEmpty())
        settings.programFontFamily = m_fontFamily->currentText();
    m_mainWindow.settingsController()->WriteSettings();
    m_mainWindow.looks()->ApplyProgramFont();
}

void PreferencesWindow::saveChartColours()
{
    Settings &settings = m_context.settings();
    settings.chartTitleColour = m_titleColour->argb();
    settings.chartPaletteIndex = m_palette->currentIndex();
    settings.chartPaletteName = m_palette->currentText();
    m_mainWindow.looks()->ApplyChartColours();
    m_mainWindow.settingsController()->WriteSettings();
    close();
}

} // namespace vantelo
