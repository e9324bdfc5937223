#include "app/ui/ProgramFont.h"

#include "base/settings/Settings.h"
#include "common/ui/OpaqueColour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// What a control looked like before the program font reached it, kept on the
// control itself so that switching the font off can give it back.
constexpr const char *kStyleFont = "vanteloStyleFont";
constexpr const char *kStyleSheet = "vanteloStyleSheet";

template<typename... Kinds> bool isOneOf(const QObject *object)
{
    return (... || (qobject_cast<const Kinds *>(object) != nullptr));
}

// A page of a tab control; its caption is drawn by the tab bar.
QTabWidget *tabControlOf(const QObject *page)
{
    const auto *stack = qobject_cast<const QStackedWidget *>(page->parent());
    return stack ? qobject_cast<QTabWidget *>(stack->parent()) : nullptr;
}

// The naming rules, in their order: a control whose name holds the word and
// which is of the kind gets the font; one of another kind ends its rules.
struct Rule {
    QLatin1StringView word;
    bool (*isKind)(const QObject *);
};
const Rule kRules[] = {
    {"label"_L1, isOneOf<QLabel>},
    {"stringgrid"_L1, isOneOf<QTableView>},
    {"button"_L1, isOneOf<QPushButton, QToolButton>},
    {"menuitem"_L1, isOneOf<QAction>},
    {"tabitem"_L1, [](const QObject *object) { return tabControlOf(object) != nullptr; }},
    {"dateedit"_L1, isOneOf<QDateEdit>},
    {"timeedit"_L1, isOneOf<QTimeEdit>},
    {"spinbox"_L1, isOneOf<QSpinBox, QDoubleSpinBox>},
    {"memo"_L1, isOneOf<QPlainTextEdit, QTextEdit>},
    {"checkbox"_L1, isOneOf<QCheckBox>},
    {"edit"_L1, isOneOf<QLineEdit>},
    {"groupbox"_L1, isOneOf<QGroupBox>},
};

// Named after the walk, whatever their names say.
constexpr QLatin1StringView kNamedAfterWalk[]
    = {"RadioButton1"_L1, "RadioButton2"_L1, "RadioButton3"_L1, "RadioButton4"_L1, "ComboEditName"_L1, "ComboEdit1"_L1,
        "ComboEdit2"_L1, "ComboEditmeasure"_L1, "ComboEditRecept"_L1};
constexpr QLatin1StringView kLists[] = {"ListBox1"_L1, "ListBox5"_L1, "ListBoxDatabase"_L1, "ListBoxmeasure"_L1};
constexpr QLatin1StringView kSelectionLists[] = {"ComboBox1"_L1, "ComboBox2"_L1, "ComboBox3"_L1, "ComboBox5"_L1,
    "ComboBox6"_L1, "ComboBox7"_L1, "ComboBox8"_L1, "ComboBox9"_L1, "ComboBox10"_L1, "ComboBox11"_L1, "ComboBox12"_L1,
    "ComboBox13"_L1, "ComboBoxStyle"_L1, "ComboBoxSyncMeh"_L1, "ComboBoxCat1Measure"_L1, "ComboBoxCat2Measure"_L1};

// Whether the walk may change the object: one of the main window's own
// controls with a name of its own, not a part Qt made inside a control
// ("qt_spinbox_lineedit"), not inside another window or the recipe card.
bool isWalked(const QObject &object, const QWidget &mainWindow)
{
    if (object.objectName().isEmpty() || object.objectName().startsWith("qt_"_L1))
        return false;
    for (const QObject *up = object.parent(); up && up != &mainWindow; up = up->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(up);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget))
            return false;
        if (up->objectName() == "FramedScrollBoxRec"_L1)
            return false;
    }
    return true;
}

QFont withFamilyAndSize(QFont font, const ProgramFontChoice &choice)
{
    font.setFamily(choice.family);
    font.setPointSizeF(choice.pointSize);
    return font;
}

void rememberStyle(QWidget &widget)
{
    if (widget.property(kStyleFont).isValid())
        return;
    widget.setProperty(kStyleFont, widget.testAttribute(Qt::WA_SetFont) ? widget.font() : QFont());
    widget.setProperty(kStyleSheet, widget.styleSheet());
}

// Under the look's style sheet a palette set on a control is replaced when
// the control is polished again, so the colour goes in a sheet of the
// control's own; it reaches the control's parts (a field's editor, a tab
// bar's tabs, a list's items) and leaves disabled text as the look draws it.
void giveColour(QWidget &widget, const QColor &colour)
{
    rememberStyle(widget);
    widget.setStyleSheet(u"*:enabled, QTabBar::tab:enabled { color: %1; }"_s.arg(colour.name()));
}

void giveFont(QWidget &widget, const ProgramFontChoice &choice)
{
    rememberStyle(widget);
    widget.setFont(withFamilyAndSize(widget.font(), choice));
    giveColour(widget, choice.colour);
}

void giveActionFont(QAction &action, const ProgramFontChoice &choice)
{
    if (!action.property(kStyleFont).isValid())
        action.setProperty(kStyleFont, action.font());
    action.setFont(withFamilyAndSize(action.font(), choice));
    for (QObject *shownIn : action.associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(shownIn))
            giveColour(*menu, choice.colour);
    }
}

void applyRules(QObject &object, const ProgramFontChoice &choice)
{
    const QString name = object.objectName().toLower();
    for (const Rule &rule : kRules) {
        if (!name.contains(rule.word))
            continue;
        if (!rule.isKind(&object))
            return;
        if (auto *action = qobject_cast<QAction *>(&object))
            giveActionFont(*action, choice);
        else if (QTabWidget *tabs = tabControlOf(&object))
            giveFont(*tabs->tabBar(), choice);
        else
            giveFont(static_cast<QWidget &>(object), choice);
    }
}

template<typename Widget> QList<Widget *> controlsNamed(QWidget &mainWindow, QLatin1StringView name)
{
    QList<Widget *> found = mainWindow.findChildren<Widget *>(name);
    found.removeIf([&mainWindow](const Widget *widget) { return !isWalked(*widget, mainWindow); });
    return found;
}

} // namespace

ProgramFontChoice ProgramFontChoice::fromSettings(const Settings &settings)
{
    const double size = settings.programFontSize;
    return {settings.programFontFamily,
        std::isfinite(size) ? std::clamp(size, kMinimumSize, kMaximumSize) : ProgramFontChoice().pointSize,
        opaqueColour(settings.programFontColour)};
}

void applyProgramFont(QWidget &mainWindow, const ProgramFontChoice &choice)
{
    for (QObject *object : mainWindow.findChildren<QObject *>()) {
        if (isWalked(*object, mainWindow))
            applyRules(*object, choice);
    }
    for (QLatin1StringView name : kNamedAfterWalk) {
        for (QWidget *control : controlsNamed<QWidget>(mainWindow, name))
            giveFont(*control, choice);
    }
    // The lists carry the font themselves, so items added later show it too.
    for (QLatin1StringView name : kLists) {
        for (QListWidget *list : controlsNamed<QListWidget>(mainWindow, name))
            giveFont(*list, choice);
    }
    for (QLatin1StringView name : kSelectionLists) {
        for (QComboBox *list : controlsNamed<QComboBox>(mainWindow, name))
            giveFont(*list->view(), choice);
    }
}

void restoreStyleFonts(QWidget &mainWindow)
{
    QList<QObject *> reached = mainWindow.findChildren<QObject *>();
    reached.removeIf([](const QObject *object) { return !object->property(kStyleFont).isValid(); });
    for (QObject *object : reached) {
        const QFont font = object->property(kStyleFont).value<QFont>();
        if (auto *action = qobject_cast<QAction *>(object)) {
            action->setFont(font);
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            widget->setFont(font);
            widget->setStyleSheet(object->property(kStyleSheet).toString());
        }
        for (const char *kept : {kStyleFont, kStyleSheet})
            object->setProperty(kept, QVariant());
    }
}

} // namespace vantelo
