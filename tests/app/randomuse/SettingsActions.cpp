/*
 * The random user's actions on the pages, the view options and the profiles. Each action draws its
 * choice from the seeded generator, records it with note, drives the main window's controls by
 * their object names, and then brings m_expected in line with what the program should now hold.
 * createProfile and switchProfile both pass the new name to profileChanged, which is the one place
 * where the expected profile changes. restartProgram reads the option states before the restart
 * and compares them against the new window after prepareWindow. It then drops every expectation
 * that only lived in memory.
 */
#include "RandomUser.h"

#include "UserSteps.h"
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {
// The tabs the user sees.
constexpr int kVisibleTabs[] = {kNutritionTab, kProfileTab, kSportTab, 4, 5, 7};
// Names in the scripts a user may type.
const QStringList kProfileNames {u"Анна"_s, u"O'Brien"_s, u"Zoë Müller"_s};
// Checkable view options: toggleOption flips one of them, and restartProgram checks that each one
// keeps its state across a restart.
constexpr const char *kOptions[] = {"MenuItem3", "MenuItem5", "MenuItem6", "MenuItem27"};
// Column switches for toggleColumn: the first eight act on the day and menu grids, the last eight
// on the exercise grid.
constexpr const char *kColumnSwitches[]
    = {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItem22", "MenuItem23", "MenuItem24", "MenuItem25", "MenuItem35",
        "MenuItem16", "MenuItem17", "MenuItem18", "MenuItem19", "MenuItem20", "MenuItem21", "MenuItem36", "MenuItem37"};
} // namespace

void RandomUser::switchTab()
{
    // The bound is the array's size, so each of the six listed pages is equally likely.
    const int index = kVisibleTabs[pick(int(std::size(kVisibleTabs)))];
    note(QString::number(index));
    showTab(index);
}

void RandomUser::switchSubTab()
{
    // Draws 0, 1 or 2: the diary, menu or recipe page of the nutrition tab.
    const int index = pick(3);
    note(QString::number(index));
    showSubTab(index);
}

void RandomUser::toggleOption()
{
    const char *option = kOptions[pick(int(std::size(kOptions)))];
    note(QLatin1String(option));
    // The lookup's result is used directly, so every name in kOptions must be an action of the
    // window.
    window().findChild<QAction *>(QLatin1String(option))->trigger();
}

void RandomUser::toggleColumn()
{
    const char *item = kColumnSwitches[pick(int(std::size(kColumnSwitches)))];
    note(QLatin1String(item));
    window().findChild<QAction *>(QLatin1String(item))->trigger();
}

void RandomUser::refreshNorms()
{
    showTab(kProfileTab);
    click(window(), "Button7");
}

void RandomUser::profileChanged(const QString &name)
{
    // Choosing the profile already shown keeps the entry being edited.
    if (name == m_expected.profile)
        return;
    // The edited entry belongs to the profile that was shown.
    m_expected.profile = name;
    m_expected.edited.reset();
}

void RandomUser::createProfile()
{
    // There are three names, so from the fourth call on this only notes the refusal and changes
    // nothing.
    if (m_profilesMade == kProfileNames.size())
        return note(u"(enough profiles)"_s);
    showTab(kProfileTab);
    // Post-increment: the current count is the index, then it advances, so no name is used twice.
    const QString name = kProfileNames[m_profilesMade++];
    note(name);
    control<QComboBox>(window(), "ComboEditName")->setEditText(name);
    click(window(), "Button6");
    // The new profile starts with the lists the user was shown.
    m_expected.favourites[name] = m_expected.favourites.value(m_expected.profile);
    profileChanged(name);
}

void RandomUser::switchProfile()
{
    showTab(kProfileTab);
    auto *field = control<QComboBox>(window(), "ComboEditName");
    // An empty list returns without a note, and pick is never called with zero.
    if (field->count() == 0)
        return;
    const QString name = chooseListed(*field, pick(field->count()));
    note(name);
    profileChanged(name);
}

void RandomUser::savePersonalData()
{
    showTab(kProfileTab);
    // A whole mass from 40 to 119 kg.
    const double mass = 40 + pick(80);
    note(u"%1 kg"_s.arg(mass));
    // Puts the shown profile's name in the field, so Button6 saves for that profile; createProfile
    // uses the same button with a new name.
    control<QComboBox>(window(), "ComboEditName")->setEditText(m_expected.profile);
    control<QDoubleSpinBox>(window(), "SpinBox2")->setValue(mass);
    click(window(), "Button6");
}

void RandomUser::restartProgram()
{
    // The settings file keeps the profile and the view options.
    QList<bool> options;
    // Read before the restart, because the window is replaced by a new one afterwards.
    for (const char *option : kOptions)
        options << window().findChild<QAction *>(QLatin1String(option))->isChecked();
    // If the program fails to come back, nothing else is compared and m_expected is left as it
    // was.
    if (!m_running.restart())
        return problem(u"the program did not start again"_s);
    prepareWindow();
    for (int i = 0; i < int(std::size(kOptions)); ++i) {
        if (window().findChild<QAction *>(QLatin1String(kOptions[i]))->isChecked() != options[i])
            problem(u"%1 changed with the restart"_s.arg(QLatin1String(kOptions[i])));
    }
    // What the user had not saved is gone; the day is today again.
    m_expected.diaryDate = m_running.program().context().now().date();
    m_expected.currentProduct.clear();
    m_expected.edited.reset();
    m_expected.menu.clear();
    m_expected.recipeName.clear();
    m_expected.ingredients.clear();
}

} // namespace vantelo::test
