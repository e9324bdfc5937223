/*
 * Pairs, for each window, a control's objectName with a text number in constant tables, and sets
 * those texts on the controls of a live window. The accessor functions hand the tables out as
 * spans. applyTexts, applyColumnHeaders and fillLists each walk one table, find every control with
 * findControl, look its number up through Texts and set the result according to the control's
 * kind. Each routine gathers the names it could not match and returns them instead of failing, and
 * applyMainWindowTexts joins the main window's lists of such names into one.
 */
#include "base/ui/WindowTexts.h"

#include "base/texts/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtCharts/QChartView>

namespace vantelo {

namespace {

// Entries are set in this order, with one look-up each. A number may serve several controls
// (Label17 and Label33 both show 150), and a Hint entry changes only the tool tip, so a picture
// button keeps whatever caption it has.
constexpr TextAssignment kMainWindow[] = {
    // Labels
    {u"LabelLogServer", 1080},
    {u"Label2", 40},
    {u"Label3", 41},
    {u"Label4", 42},
    {u"Label5", 43},
    {u"Label6", 61},
    {u"Label7", 49},
    {u"Label29", 50},
    {u"Label31", 312},
    {u"Label32", 204},
    {u"Label39", 1523},
    {u"Label40", 1524},
    {u"Label41", 1525},
    {u"Label42", 1526},
    {u"Label38", 1527},
    {u"Label35", 1049},
    {u"Label36", 62},
    {u"Label37", 1051},
    {u"Label1", 147},
    {u"Label12", 148},
    {u"Label8", 32},
    {u"Label9", 33},
    {u"Label10", 34},
    {u"Label11", 35},
    {u"Label23", 10},
    {u"LabelReceptHim", 1536},
    {u"Label17", 150},
    {u"Label33", 150},
    {u"Label18", 123},
    {u"Label19", 151},
    {u"Label20", 124},
    {u"Label21", 125},
    {u"Label24", 158},
    {u"Label34", 158},
    {u"Label27", 168},
    {u"Label28", 197},
    {u"Label26", 176},
    {u"Label25", 311},
    // Buttons
    {u"Button28", 79},
    {u"Button6", 95},
    {u"Button7", 146},
    {u"Button58", 1055},
    {u"Button53", 1056},
    {u"ButtonCancelSync", 1545},
    {u"Button76", 79},
    {u"Button2", 77},
    {u"Button11", 116},
    {u"Button36", 116},
    {u"Button12", 156},
    // Other controls
    {u"Memo3", 1084},
    {u"GroupBox1", 44},
    {u"CheckBox3", 45},
    {u"CheckBox2", 46},
    {u"CheckBox1", 47},
    {u"CheckBoxHimVva", 1536},
    {u"RadioButton1", 90},
    {u"RadioButton2", 91},
    {u"Memosostavrecepta", 1528},
    {u"GroupBox2", 179},
    {u"RadioButton3", 180},
    {u"RadioButton4", 181},
    // Tabs
    {u"TabItem1", 92},
    {u"TabItem4", 129},
    {u"TabItem2", 94},
    {u"TabItem5", 149},
    {u"TabItem7", 154},
    {u"TabItem10", 1055},
    {u"TabItem13", 1513},
    {u"TabItem8", 193},
    {u"TabItem9", 194},
    // Menu items
    {u"MenuItem1", 159},
    {u"MenuItem2", 160},
    {u"MenuItem3", 162},
    {u"MenuItem4", 161},
    {u"MenuItem8", 169},
    {u"MenuItem38", 9},
    {u"MenuItem6", 461},
    {u"MenuItem35", 312},
    {u"MenuItem26", 184},
    {u"MenuItem5", 101},
    {u"MenuItem30", 201},
    {u"MenuItem31", 202},
    {u"MenuItem32", 203},
    {u"MenuItem39", 1096},
    {u"MenuItem40", 1095},
    {u"MenuItem41", 1523},
    {u"MenuItem42", 1544},
    {u"MenuItem11", 183},
    {u"MenuItem12", 51},
    {u"MenuItem13", 152},
    {u"MenuItem14", 49},
    {u"MenuItem22", 32},
    {u"MenuItem23", 33},
    {u"MenuItem24", 34},
    {u"MenuItem25", 35},
    {u"MenuItem7", 78},
    {u"MenuItem9", 185},
    {u"MenuItem29", 185},
    {u"MenuItem33", 78},
    {u"MenuItem34", 185},
    {u"MenuItem27", 187},
    {u"MenuItem10", 188},
    {u"MenuItem28", 197},
    {u"MenuItem15", 183},
    {u"MenuItem16", 51},
    {u"MenuItem17", 38},
    {u"MenuItem18", 150},
    {u"MenuItem19", 58},
    {u"MenuItem20", 155},
    {u"MenuItem21", 125},
    {u"MenuItem36", 151},
    {u"MenuItem37", 124},
    // Hints of the picture buttons
    {u"Button14", 1000, TextTarget::Hint},
    {u"Button13", 1001, TextTarget::Hint},
    {u"Button15", 1002, TextTarget::Hint},
    {u"Button16", 1003, TextTarget::Hint},
    {u"Button18", 1004, TextTarget::Hint},
    {u"Button19", 1005, TextTarget::Hint},
    {u"Button3", 1006, TextTarget::Hint},
    {u"Button4", 1007, TextTarget::Hint},
    {u"Button5", 1008, TextTarget::Hint},
    {u"Button17", 1009, TextTarget::Hint},
    {u"Button33", 1012, TextTarget::Hint},
    {u"Button32", 1013, TextTarget::Hint},
    {u"Button29", 1014, TextTarget::Hint},
    {u"Button20", 1015, TextTarget::Hint},
    {u"Button22", 1016, TextTarget::Hint},
    {u"Button23", 1017, TextTarget::Hint},
    {u"Button24", 1018, TextTarget::Hint},
    {u"Button34", 1019, TextTarget::Hint},
    {u"Button25", 1020, TextTarget::Hint},
    {u"Button26", 1021, TextTarget::Hint},
    {u"Button37", 1038, TextTarget::Hint},
    {u"Button38", 1039, TextTarget::Hint},
    {u"Button39", 1040, TextTarget::Hint},
    {u"Button42", 1041, TextTarget::Hint},
    {u"Button40", 1042, TextTarget::Hint},
    {u"Button41", 1043, TextTarget::Hint},
    {u"Button52", 1044, TextTarget::Hint},
    {u"Button44", 1035, TextTarget::Hint},
    {u"Button70", 1518, TextTarget::Hint},
    {u"Button87", 1520, TextTarget::Hint},
    {u"Button73", 1517, TextTarget::Hint},
    {u"Button74", 1516, TextTarget::Hint},
    {u"Button75", 1519, TextTarget::Hint},
    {u"Button72", 1532, TextTarget::Hint},
};

// Column i of a grid gets the text of element i. Both diary grids share one array, so they get the
// same headers as far as their columns reach; a grid with fewer columns drops the surplus numbers,
// and one with more keeps its other headers as they are.
constexpr int kDiaryColumns[] = {51, 152, 49, 32, 33, 34, 35, 312};
constexpr int kMeasureLogColumns[] = {51, 38, 150, 58};
constexpr int kRecipeColumns[] = {152, 49, 1529};
constexpr int kExerciseLogColumns[] = {51, 38, 150, 58, 155, 125, 151, 124};
constexpr TextListAssignment kMainWindowColumns[] = {
    {u"StringGridEatDay", kDiaryColumns},
    {u"StringGridmenu", kDiaryColumns},
    {u"StringGridMeasure", kMeasureLogColumns},
    {u"StringGridRecept", kRecipeColumns},
    {u"StringGridsport", kExerciseLogColumns},
};

// A number's position is the index of its entry once the list is filled. fillLists selects index
// 0, so the first number is what the control shows at first, and a one-element array such as
// kChartPeriods yields a single entry.
constexpr int kActivityCoefficients[] = {65, 66, 67, 68, 69};
constexpr int kChartPeriods[] = {153};
constexpr int kMergePolicies[] = {1053, 1052};
constexpr int kSyncMethods[] = {1050};
constexpr int kChartParameters[] = {85, 86, 87, 88};
constexpr int kChartKinds[] = {92, 129, 154};
constexpr TextListAssignment kStartupLists[] = {
    {u"ComboBox3", kActivityCoefficients},
    {u"ComboBox9", kChartPeriods},
    {u"ComboBox13", kMergePolicies},
    {u"ComboBoxSyncMeh", kSyncMethods},
    {u"ComboBox8", kChartParameters},
    {u"ComboBox7", kChartKinds},
};

// Names such as Label1 and Button1 recur in several windows. Each table resolves only against the
// window it is applied to, because findControl does not descend into other windows.
constexpr TextAssignment kDishWindow[] = {
    {u"Label1", 36},
    {u"Label2", 37},
    {u"Label3", 38},
    {u"Label4", 171},
    {u"Label5", 174},
    {u"Button1", 170},
};

// findControl matches the Caption entry's name against the window itself first, and its text then
// becomes the window title. Two list items share 1092.
constexpr TextAssignment kNormsWindow[] = {
    {u"TForm4", 175, TextTarget::Caption},
    {u"Label1", 1094},
    {u"Label2", 1507},
    {u"Label3", 1511},
    {u"ListBoxGroupHeader3", 1508},
    {u"ListBoxGroupHeader2", 1509},
    {u"Button1", 170},
    {u"MetropolisUIListBoxItemHarris", 1089},
    {u"MetropolisUIListBoxItemMaffin", 1090},
    {u"MetropolisUIListBoxItemVenua", 1091},
    {u"MetropolisUIListBoxItemDgir", 1088},
    {u"MetropolisUIListBoxItemArdl", 1092},
    {u"MetropolisUIListBoxItemBMI", 1092},
};
constexpr int kExtraActivity[] = {1500, 1501, 1502, 1503, 1504, 1505, 1506};
constexpr TextListAssignment kNormsWindowLists[] = {{u"ComboBoxDopActivityCount", kExtraActivity}};

// Button1 and Button2 get the same text, 170; the tab pages take theirs as tab titles through
// setText.
constexpr TextAssignment kPreferencesWindow[] = {
    {u"TForm5", 1535, TextTarget::Caption},
    {u"Label30", 190},
    {u"Label29", 191},
    {u"Button1", 170},
    {u"Button2", 170},
    {u"TabItem1", 1523},
    {u"TabItem2", 149},
    {u"Label39", 1534},
    {u"Label6", 1538},
};

constexpr TextAssignment kDefinitionWindow[] = {
    {u"Label1", 36},
    {u"Label2", 37},
    {u"Label3", 38},
    {u"Label4", 122},
    {u"Label5", 58},
    {u"Button1", 170},
    {u"Button2", 170},
};

// Button1 shows the text of MenuItem32 (203) and Button2 that of MenuItem31 (202).
constexpr TextAssignment kHistoryWindow[] = {{u"Button1", 203}, {u"Button2", 202}};

constexpr int kMeasuresColumns[] = {152, 1031, 1032, 1033, 1034};
constexpr TextListAssignment kMeasuresWindowHeaders[] = {{u"GridofMeri", kMeasuresColumns}};

// A page of a tab control shows its text as the tab's title.
QTabWidget *tabWidgetOf(QWidget *page)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget, so a page's grandparent is the
    // tab control; any other widget, or a stack outside a tab control, gives null.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

// Picks the setter by the control's class: an action gets its text and a submenu its title. A
// plain widget counts only when tabWidgetOf finds its tab control, whose index for the page picks
// the tab to retitle. Anything else gets a "text" property, which on a class without one only adds
// a dynamic property.
void setText(QObject *control, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(text);
    else if (auto *richMemo = qobject_cast<QTextEdit *>(control))
        richMemo->setPlainText(text);
    else if (auto *page = qobject_cast<QWidget *>(control); page && tabWidgetOf(page))
        tabWidgetOf(page)->setTabText(tabWidgetOf(page)->indexOf(page), text);
    else
        control->setProperty("text", text);
}

// Only actions and widgets take a hint; any other object is left as it is and is not reported.
void setHint(QObject *control, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setToolTip(text);
    else if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setToolTip(text);
}

QStringList textsOf(std::span<const int> numbers, const Texts &texts)
{
    QStringList list;
    for (int number : numbers)
        list << texts.TextByNumber(number);
    return list;
}

} // namespace

// Each accessor returns a span over a constant array with static storage, so the span stays valid
// for the whole run.
std::span<const TextAssignment> mainWindowTexts()
{
    return kMainWindow;
}
std::span<const TextListAssignment> mainWindowColumnHeaders()
{
    return kMainWindowColumns;
}
std::span<const TextListAssignment> startupListTexts()
{
    return kStartupLists;
}
std::span<const TextAssignment> dishWindowTexts()
{
    return kDishWindow;
}
std::span<const TextAssignment> normsWindowTexts()
{
    return kNormsWindow;
}
std::span<const TextListAssignment> normsWindowLists()
{
    return kNormsWindowLists;
}
std::span<const TextAssignment> preferencesWindowTexts()
{
    return kPreferencesWindow;
}
std::span<const TextAssignment> definitionWindowTexts()
{
    return kDefinitionWindow;
}
std::span<const TextAssignment> historyWindowTexts()
{
    return kHistoryWindow;
}
std::span<const TextListAssignment> measuresWindowHeaders()
{
    return kMeasuresWindowHeaders;
}

// The window itself is checked first, which is how a Caption entry named after the window
// ("TForm4") is found. Otherwise the shallowest match wins, and among controls at one depth the
// first in children() order wins.
QObject *findControl(QWidget &window, const QString &name)
{
    if (window.objectName() == name)
        return &window;
    // Breadth first, without entering other windows (the secondary windows
    // are children of the main window and reuse names like "Label1"); menus
    // are windows of their own but belong to their window.
    QList<QObject *> level = window.children();
    // Each pass holds one depth of the tree; when a depth has no children left, the search ends
    // with null.
    while (!level.isEmpty()) {
        QList<QObject *> next;
        for (QObject *child : std::as_const(level)) {
            if (child->objectName() == name)
                return child;
            const auto *widget = qobject_cast<QWidget *>(child);
            // A child window's own name is still compared above; only its descendants are skipped.
            // A QMenu counts as a window, so it is excluded from this skip and its items are
            // searched.
            if (widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget))
                continue;
            next += child->children();
        }
        level = next;
    }
    return nullptr;
}

QStringList applyTexts(QWidget &window, std::span<const TextAssignment> table, const Texts &texts)
{
    QStringList missing;
    for (const TextAssignment &entry : table) {
        QObject *control = findControl(window, QString::fromUtf16(entry.control));
        // A control missing from the window is reported by name, and its text is not looked up.
        if (!control) {
            missing << QString::fromUtf16(entry.control);
            continue;
        }
        const QString text = texts.TextByNumber(entry.number);
        switch (entry.target) {
        case TextTarget::Text:
            setText(control, text);
            break;
        case TextTarget::Hint:
            setHint(control, text);
            break;
        // Caption sets the title of the window passed in, not of the control found; the control
        // only has to exist.
        case TextTarget::Caption:
            window.setWindowTitle(text);
            break;
        }
    }
    return missing;
}

QStringList applyColumnHeaders(QWidget &window, std::span<const TextListAssignment> table, const Texts &texts)
{
    QStringList missing;
    for (const TextListAssignment &entry : table) {
        // A name that is found but is not a QTableWidget is also reported as missing, since
        // qobject_cast gives null.
        auto *grid = qobject_cast<QTableWidget *>(findControl(window, QString::fromUtf16(entry.control)));
        if (!grid) {
            missing << QString::fromUtf16(entry.control);
            continue;
        }
        const QStringList headers = textsOf(entry.numbers, texts);
        // Only as many columns as both the list and the grid have are set: four measure-log
        // headers on a three-column grid set columns 0 to 2.
        for (int column = 0; column < headers.size() && column < grid->columnCount(); ++column) {
            // A grid has no header item until one is set; the new item is owned by the grid from
            // then on.
            if (!grid->horizontalHeaderItem(column))
                grid->setHorizontalHeaderItem(column, new QTableWidgetItem);
            grid->horizontalHeaderItem(column)->setText(headers[column]);
        }
    }
    return missing;
}

// Only a QComboBox or a QListWidget can take a list; anything else, found or not, is reported as
// missing.
QStringList fillLists(QWidget &window, std::span<const TextListAssignment> table, const Texts &texts)
{
    QStringList missing;
    for (const TextListAssignment &entry : table) {
        QObject *control = findControl(window, QString::fromUtf16(entry.control));
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // Existing entries are discarded first, so applying the table again does not append
            // duplicates. The refill changes the current entry, so slots connected to selection
            // changes may run.
            combo->clear();
            combo->addItems(textsOf(entry.numbers, texts));
            combo->setCurrentIndex(0);
        } else if (auto *list = qobject_cast<QListWidget *>(control)) {
            list->clear();
            list->addItems(textsOf(entry.numbers, texts));
            list->setCurrentRow(0);
        } else {
            missing << QString::fromUtf16(entry.control);
        }
    }
    return missing;
}

// Covers the main window's texts, hints, grid headers and five charts but not its selection lists,
// which are in startupListTexts. Missing names come back in that order: text table, grid headers,
// then charts.
QStringList applyMainWindowTexts(QWidget &mainWindow, const Texts &texts)
{
    QStringList missing = applyTexts(mainWindow, mainWindowTexts(), texts);
    missing += applyColumnHeaders(mainWindow, mainWindowColumnHeaders(), texts);
    // Chart1 to Chart5 lose their titles; a name that is absent or is not a QChartView joins the
    // missing names.
    for (int chart = 1; chart <= 5; ++chart) {
        const QString name = QStringLiteral("Chart%1").arg(chart);
        if (auto *view = qobject_cast<QChartView *>(findControl(mainWindow, name)))
            view->chart()->setTitle(QString());
        else
            missing << name;
    }
    return missing;
}

} // namespace vantelo
