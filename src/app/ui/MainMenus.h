#pragma once

class QMainWindow;
class QMenu;

namespace vantelo {

class AppContext;

// The menu bar of the main window and the pop-up menus of its grids. Every
// item carries its name (MenuItem1 …) as objectName; its text comes from the
// main-window texts. Items whose actions belong to a page are connected by
// that page, found by name.
struct MainMenus {
    QMenu *diaryGridPopup; // column switches, edit and delete of a diary row
    QMenu *exerciseGridPopup; // column switches, edit and delete of an exercise row
    QMenu *menuGridPopup; // delete of a menu row
};

MainMenus buildMainMenus(QMainWindow &window, AppContext &context);

} // namespace vantelo
