#pragma once

#include "Controls.h"
#include "RunningProgram.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTime>

// What the random user's actions share: the pages they bring into view and
// the small steps of driving a control.
namespace vantelo::test {

// Pages of the main tab control, and the nutrition page's own tabs.
inline constexpr int kNutritionTab = 0;
inline constexpr int kProfileTab = 1;
inline constexpr int kSportTab = 3;
inline constexpr int kDiaryPage = 0;
inline constexpr int kMenuPage = 1;
inline constexpr int kRecipePage = 2;

// The day and menu grids: the delete icon's column, and the two summary
// rows under the item rows.
inline constexpr int kDeleteColumn = 8;
inline constexpr int kSummaryRows = 2;

inline QString hhmm(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

inline void click(QWidget &window, const char *button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// Chooses an item of a combo box's list, as the user does; returns its text.
inline QString chooseListed(QComboBox &box, int index)
{
    chooseItem(box, index);
    return box.itemText(index);
}

// The text of the last message box; empty when none was shown.
inline QString lastMessage(const RunningProgram &running)
{
    return running.messages.isEmpty() ? QString() : running.messages.last();
}

} // namespace vantelo::test
