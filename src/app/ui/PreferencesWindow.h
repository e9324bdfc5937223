#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

namespace vantelo {

class AppContext;
class ColourBox;
class CompositionChartView;
class MainWindow;

// The preferences window (TForm5). Its font page chooses the program font
// (family, size, colour) and switches it on or off; its chart page chooses
// the charts' title colour and palette, shown on a preview pie. Each page
// shows the settings in force whenever it opens.
class PreferencesWindow : public QDialog {
    Q_OBJECT

public:
    PreferencesWindow(AppContext &context, MainWindow &mainWindow);

    void openFontPage();
    void openChartPage();

    QTabWidget *pages() const { return m_pages; }
    ColourBox *fontColour() const { return m_fontColour; }
    ColourBox *titleColour() const { return m_titleColour; }

private:
    void prepare(int page);
    void showFontSettings();
    void showChartSettings();
    void showPreview();
    void enableFontControls();
    void saveFont();
    void saveChartColours();

    AppContext &m_context;
    MainWindow &m_mainWindow;
    QTabWidget *m_pages; // TabControl1: TabItem1 font, TabItem2 charts
    QComboBox *m_fontFamily; // ComboBoxProgramFont
    QSpinBox *m_fontSize; // SpinBoxFontSize
    ColourBox *m_fontColour; // ColorBoxFont
    QCheckBox *m_useFont; // CheckBoxProgramFont
    ColourBox *m_titleColour; // ColorBoxTitle
    QComboBox *m_palette; // ComboBox11
    CompositionChartView *m_preview; // ChartPreview
};

} // namespace vantelo
