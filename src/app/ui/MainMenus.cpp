#include "app/ui/MainMenus.h"

#include "base/AppContext.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vantelo {

namespace {

QMenu *submenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        bar->addMenu(menu);
    else if (auto *owner = qobject_cast<QMenu *>(parent))
        owner->addMenu(menu);
    return menu;
}

QAction *command(QMenu *menu, const char *name, const QKeySequence &shortcut = {})
{
    auto *action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QAction *check(QMenu *menu, const char *name, bool initiallyOn, const QKeySequence &shortcut = {})
{
    QAction *action = command(menu, name, shortcut);
    action->setCheckable(true);
    action->setChecked(initiallyOn);
    return action;
}

// The pop-up menu of a grid: a submenu of column switches (all on) when the
// grid has one, then its row commands.
QMenu *gridPopup(QMainWindow &window, const char *name, const char *columnsMenu,
    std::initializer_list<const char *> columnSwitches, std::initializer_list<const char *> rowCommands)
{
    auto *popup = new QMenu(&window);
    popup->setObjectName(QString::fromLatin1(name));
    if (columnsMenu) {
        QMenu *columns = submenu(popup, columnsMenu);
        for (const char *item : columnSwitches)
            check(columns, item, true);
    }
    for (const char *item : rowCommands)
        command(popup, item);
    return popup;
}

} // namespace

MainMenus buildMainMenus(QMainWindow &window, AppContext &context)
{
    QMenuBar *bar = window.menuBar();
    // A command whose address is empty stays disabled.
    const auto browse = [&context](QAction *action, const QUrl &address) {
        action->setEnabled(!address.isEmpty());
        QObject::connect(action, &QAction::triggered, action, [&context, address] { context.openUrl(address); });
    };
    const Addresses &addresses = context.addresses();
    const QString language = context.LanguageCode();

    QMenu *program = submenu(bar, "MenuItem1");
    check(program, "MenuItem27", true);
    browse(command(program, "MenuItem28"), addresses.mobileStore(language));
    QMenu *tools = submenu(program, "MenuItem30");
    QMenu *history = submenu(tools, "MenuItem38");
    command(history, "MenuItem32");
    command(history, "MenuItem31");
    program->addSeparator();
    QAction *exit = command(program, "MenuItem4");
    QObject::connect(exit, &QAction::triggered, &window, &QMainWindow::close);

    QMenu *view = submenu(bar, "MenuItem2");
    check(view, "MenuItem3", false, QKeySequence(Qt::CTRL | Qt::Key_B));
    check(view, "MenuItem5", true, QKeySequence(Qt::CTRL | Qt::Key_H));
    check(view, "MenuItem6", true);
    view->addSeparator();
    command(view, "MenuItem10", QKeySequence(Qt::CTRL | Qt::Key_G));
    command(view, "MenuItem41");

    QMenu *help = submenu(bar, "MenuItem26");
    browse(command(help, "MenuItem42"), helpPage(context.folder(), language, QStringLiteral("recipes")));
    browse(command(help, "MenuItem8"), addresses.site(language));
    browse(command(help, "MenuItem39"), addresses.socialGroup);
    browse(command(help, "MenuItem40"), addresses.secondSocialGroup);

    MainMenus menus;
    menus.diaryGridPopup = gridPopup(window, "PopupMenuDiary", "MenuItem11",
        {"MenuItem12", "MenuItem13", "MenuItem14", "MenuItem22", "MenuItem23", "MenuItem24", "MenuItem25",
            "MenuItem35"},
        {"MenuItem7", "MenuItem9"});
    menus.exerciseGridPopup = gridPopup(window, "PopupMenuSport", "MenuItem15",
        {"MenuItem16", "MenuItem17", "MenuItem18", "MenuItem19", "MenuItem20", "MenuItem21", "MenuItem36",
            "MenuItem37"},
        {"MenuItem33", "MenuItem34"});
    menus.menuGridPopup = gridPopup(window, "PopupMenu3", nullptr, {}, {"MenuItem29"});
    return menus;
}

} // namespace vantelo
