#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "common/TextFile.h"
#include "diary/ui/DayView.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

void addToMenu(QWidget &w, const QString &product, int grams, QTime time)
{
    QVERIFY2(vantelo::test::preparePortion(w, product, grams, time), qPrintable(product));
    QTest::mouseClick(control<QPushButton>(w, "Button28"), Qt::LeftButton);
}

QString items(QWidget &w)
{
    auto *grid = control<QTableWidget>(w, "StringGridmenu");
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << QStringList {grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()}.join(u' ');
    return rows.join(u'/');
}

} // namespace

class TestMenuPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void composeSaveAndApply();
    void missingMenuIsSaid();
};

void TestMenuPage::composeSaveAndApply()
{
    RunningProgram running;
    running.folder().writeFile(QStringLiteral("menu/Aaa.csv"), "VanteloMenu\r\n07:00\r\nTea\r\n200\r\n");
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    w.tabs()->setCurrentIndex(0);
    auto *subTabs = w.findChild<QTabWidget *>(QStringLiteral("TabControl2"));
    subTabs->setCurrentIndex(1);
    QVERIFY(control<QPushButton>(w, "Button28")->isVisibleTo(&w));
    QVERIFY(!control<QPushButton>(w, "Button2")->isVisibleTo(&w));

    QTest::mouseClick(control<QPushButton>(w, "Button28"), Qt::LeftButton); // no product yet: nothing
    QCOMPARE(items(w), QString());
    addToMenu(w, QStringLiteral("Carrots, raw"), 150, QTime(8, 0));
    addToMenu(w, QStringLiteral("Butter, salted"), 10, QTime(8, 5));
    addToMenu(w, QStringLiteral("Carrots, raw"), 50, QTime(12, 0));
    QCOMPARE(items(w),
        QStringLiteral("08:00 Carrots, raw 150/08:05 Butter, salted 10/12:00 Carrots, raw 50/ Total 210/ % of "
                       "norm "));
    // Delete by icon and by the pop-up menu.
    Q_EMIT control<QTableWidget>(w, "StringGridmenu")->cellClicked(2, 8);
    QCOMPARE(items(w), QStringLiteral("08:00 Carrots, raw 150/08:05 Butter, salted 10/ Total 160/ % of norm "));
    addToMenu(w, QStringLiteral("Carrots, raw"), 50, QTime(12, 0));
    auto *grid = control<QTableWidget>(w, "StringGridmenu");
    grid->resize(600, 300);
    QMenu *popup = w.menus().menuGridPopup;
    QCOMPARE(popup->objectName(), QStringLiteral("PopupMenu3"));
    Q_EMIT grid->customContextMenuRequested(QPoint(10, grid->rowViewportPosition(2) + 5));
    popup->hide();
    popup->findChild<QAction *>(QStringLiteral("MenuItem29"))->trigger();
    QCOMPARE(items(w), QStringLiteral("08:00 Carrots, raw 150/08:05 Butter, salted 10/ Total 160/ % of norm "));

    // Save: the field keeps the saved name, so a second save writes the same menu.
    auto *name = control<QComboBox>(w, "ComboEdit2");
    QCOMPARE(name->count(), 1);
    name->setEditText(QStringLiteral("Breakfast"));
    QTest::mouseClick(control<QPushButton>(w, "Button33"), Qt::LeftButton);
    QCOMPARE(running.messages.last(), running.program().context().TextByNumber(702));
    QCOMPARE(name->currentText(), QStringLiteral("Breakfast"));
    addToMenu(w, QStringLiteral("Carrots, raw"), 25, QTime(9, 0));
    QTest::mouseClick(control<QPushButton>(w, "Button33"), Qt::LeftButton);
    const QString breakfast
        = readTextFile(running.folder().filePath(QStringLiteral("menu/Breakfast.csv")), QStringLiteral("ENG"));
    QCOMPARE(breakfast.count(QStringLiteral("\r\n")), 10);
    const QString first
        = readTextFile(running.folder().filePath(QStringLiteral("menu/Aaa.csv")), QStringLiteral("ENG"));
    QCOMPARE(first, QStringLiteral("VanteloMenu\r\n07:00\r\nTea\r\n200\r\n"));

    // Apply on a chosen day.
    const QDate day = RunningProgram::kNow.date().addDays(-3);
    control<QDateEdit>(w, "DateEditProduct")->setDate(day);
    QTest::mouseClick(control<QPushButton>(w, "Button29"), Qt::LeftButton);
    QCOMPARE(running.messages.last(), running.program().context().TextByNumber(704));
    QCOMPARE(w.dayView()->grid()->rowCount(), 3 + 2);
    subTabs->setCurrentIndex(0);
    QVERIFY(!control<QPushButton>(w, "Button28")->isVisibleTo(&w));
    QVERIFY(control<QPushButton>(w, "Button2")->isVisibleTo(&w));

    // Clear leaves the file; load reads it back; delete removes it.
    QTest::mouseClick(control<QPushButton>(w, "Button52"), Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 0);
    const int index = name->findText(QStringLiteral("Breakfast"));
    name->setCurrentIndex(index);
    Q_EMIT name->activated(index);
    QCOMPARE(grid->rowCount(), 3 + 2);
    QTest::mouseClick(control<QPushButton>(w, "Button32"), Qt::LeftButton);
    QVERIFY(!QFile::exists(running.folder().filePath(QStringLiteral("menu/Breakfast.csv"))));
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(name->count(), 1);
    QVERIFY(running.actionErrors.isEmpty());
}

void TestMenuPage::missingMenuIsSaid()
{
    RunningProgram running;
    QVERIFY(running.start());
    auto *name = control<QComboBox>(running.mainWindow(), "ComboEdit2");
    name->setEditText(QStringLiteral("Nowhere"));
    Q_EMIT name->activated(-1);
    QCOMPARE(running.actionErrors.size(), 1);
    QVERIFY(running.actionErrors[0].message.contains(QStringLiteral("Nowhere.csv")));
}

QTEST_MAIN(TestMenuPage)
#include "tst_menupage.moc"
