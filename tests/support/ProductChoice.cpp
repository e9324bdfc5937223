#include "ProductChoice.h"

#include "Controls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace vantelo::test {

QListWidgetItem *searchProduct(QWidget &mainWindow, const QString &name)
{
    auto *search = control<QLineEdit>(mainWindow, "Editproductname");
    search->setText(name);
    QTest::keyClick(search, Qt::Key_End);
    // The type-ahead stops its timer once it has searched; every tick wakes
    // the wait, so it lasts no longer than the ticks themselves.
    auto *timer = control<QTimer>(mainWindow, "TimerSeekProduct");
    const QDeadlineTimer deadline(5000);
    while (timer->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (timer->isActive())
        return nullptr;
    const auto items = control<QListWidget>(mainWindow, "ListBox1")->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.first();
}

bool chooseProduct(QWidget &mainWindow, const QString &name)
{
    QListWidgetItem *item = searchProduct(mainWindow, name);
    if (item)
        Q_EMIT control<QListWidget>(mainWindow, "ListBox1")->itemClicked(item);
    return item != nullptr;
}

bool preparePortion(QWidget &mainWindow, const QString &name, int grams, QTime time)
{
    if (!chooseProduct(mainWindow, name))
        return false;
    control<QSpinBox>(mainWindow, "SpinBoxProduct")->setValue(grams);
    control<QTimeEdit>(mainWindow, "TimeEditProduct")->setTime(time);
    return true;
}

} // namespace vantelo::test
