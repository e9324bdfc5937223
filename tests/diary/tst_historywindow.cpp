/*
 * Drives the history window from the running main window. The export menu action opens it on the
 * current profile with a target path in the history folder, and Button1 writes that file. The
 * import action reuses the same window, takes a path from a replaced file chooser and reports
 * counts. A missing or malformed file becomes an action error while the window stays open.
 * RunningProgram provides the fixed clock, the app folder and the recorded messages and errors.
 */
#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "diary/FoodDiary.h"
#include "diary/ui/HistoryWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

class TestHistoryWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // This locale's "M/d/yy" short date is what the file-name check below relies on.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void exportThenImport();
};

void TestHistoryWindow::exportThenImport()
{
    RunningProgram running;
    QVERIFY(running.start());
    MainWindow &w = running.mainWindow();
    AppContext &context = running.program().context();
    const QDate today = RunningProgram::kNow.date();
    // One entry at the fixed clock's date gives the export one record to write and the later
    // import one to find.
    FoodDiary(context.databases(), context.CurrentProfile())
        .insertEntry(QDateTime(today, QTime(8, 0)), QStringLiteral("Tea"), 200);

    w.findChild<QAction *>(QStringLiteral("MenuItem32"))->trigger();
    // Both menu actions show this same window object, found by its form name.
    auto &window = *static_cast<HistoryWindow *>(running.program().window(u"TForm7"));
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), context.TextByNumber(142));
    QCOMPARE(control<QComboBox>(window, "ComboBox1")->currentText(), context.CurrentProfile());
    // Under "M/d/yy" the name's dates hold no "/": the file stays in "history".
    const QString target = QDir::fromNativeSeparators(control<QLabel>(window, "Label1")->text());
    QCOMPARE(QFileInfo(target).absolutePath(),
        QFileInfo(running.folder().filePath(QStringLiteral("history"))).absoluteFilePath());
    QVERIFY2(target.endsWith(QStringLiteral("Name11.12.2026-12.12.2026.csv")), qPrintable(target));
    // Export hides the window and records its result in running.messages.
    QTest::mouseClick(control<QPushButton>(window, "Button1"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(running.messages.last(), context.TextByNumber(700));
    QVERIFY(QFile::exists(target));

    // Imported into the same profile: already there, nothing added.
    w.findChild<QAction *>(QStringLiteral("MenuItem31"))->trigger();
    QCOMPARE(window.windowTitle(), context.TextByNumber(1024));
    // The replaced chooser lets Button3 fill Edit1 without opening a file dialog.
    window.setFileChooser([&] { return target; });
    QTest::mouseClick(control<QPushButton>(window, "Button3"), Qt::LeftButton);
    QCOMPARE(QDir::fromNativeSeparators(control<QLineEdit>(window, "Edit1")->text()), target);
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    // The count 0 follows text 1022 and the count 1 follows text 1552, which matches the one
    // stored entry.
    QVERIFY(running.messages.last().startsWith(context.TextByNumber(1022) + QStringLiteral(" 0 ")));
    QVERIFY(running.messages.last().endsWith(context.TextByNumber(1552) + QStringLiteral(" 1")));

    // A missing file and a broken one are said, and the window stays open.
    w.findChild<QAction *>(QStringLiteral("MenuItem31"))->trigger();
    control<QLineEdit>(window, "Edit1")->setText(running.folder().filePath(QStringLiteral("history/none.csv")));
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    // A missing file is recorded as an action error against TForm7 instead of closing the window.
    QCOMPARE(running.actionErrors.size(), 1);
    QCOMPARE(running.actionErrors[0].window, QStringLiteral("TForm7"));
    QVERIFY(window.isVisible());
    running.folder().writeFile(
        QStringLiteral("history/broken.csv"), "VanteloEatHistory\r\nName\r\nabc\r\nTea\r\n1\r\n");
    control<QLineEdit>(window, "Edit1")->setText(running.folder().filePath(QStringLiteral("history/broken.csv")));
    QTest::mouseClick(control<QPushButton>(window, "Button2"), Qt::LeftButton);
    QCOMPARE(running.actionErrors.size(), 2);
    QCOMPARE(running.actionErrors[1].message, context.TextByNumber(1553).arg(QStringLiteral("3")));
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
