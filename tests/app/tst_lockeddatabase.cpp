/*
 * Drives the running program while a second connection holds an exclusive transaction on the
 * personal database. Each diary or dish action must then report exactly one error naming a lock,
 * from the expected window, and leave the stored rows unchanged. Once the transaction is rolled
 * back, a later action must succeed. A separate case installs a busy handler that releases the
 * lock on its first call, so the add goes through without an error. Another case checks the busy
 * timeout that each of the three connections reports.
 */
#include "Controls.h"
#include "ProductChoice.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "diary/ui/DayView.h"
#include "store/Sqlite.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// Picks which user step is tried while the lock is held; each data row pairs it with the window
// expected to report the failure.
enum class Action { Add, SaveEdit, DeleteByIcon, SaveDish, ClickProduct };

// Another process takes the personal database for itself.
void lockExclusively(RunningProgram &running, store::Connection &other)
{
    // The caller's connection must live as long as the lock is wanted: the exclusive transaction
    // stays open until that connection runs ROLLBACK.
    running.folder().openForWriting(other, QStringLiteral("Dezororuvpers.sqlite3"));
    other.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
}

// Reads the first column of the first row as text, or an empty string when the query yields no
// row; used both for counts and for the concatenated snapshots.
QString count(store::Connection &db, const QString &sql)
{
    auto query = db.prepare(sql);
    return query.next() ? query.text(0) : QString();
}

// What the diary and the dishes hold, as one text to compare before and after.
QString contents(store::Connection &db)
{
    // Ordering the diary rows by id makes two snapshots equal exactly when the same rows hold the
    // same values; the diary part and the dish part are joined with '|'.
    return count(db,
               QStringLiteral("SELECT group_concat(Datetimenow || ' ' || Productname || ' ' || Mass, '/') FROM "
                              "(SELECT * FROM Foodprofile ORDER BY id)"))
        + u'|' + count(db, QStringLiteral("SELECT group_concat(Name3category || ' ' || Protein) FROM Dish"));
}

} // namespace

// Registers Action with the meta-type system so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Action)

// Another process holding the personal database (a second copy of the
// program, a backup tool) makes an action fail with a message over its
// window; nothing is lost and the program goes on. A short lock is waited for.
class TestLockedDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test function, so each one starts with the English (United Kingdom)
    // default locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void actionFailsAndKeepsTheData_data();
    void actionFailsAndKeepsTheData();
    void shortLockIsWaitedFor();
    void everyConnectionWaits();
};

void TestLockedDatabase::actionFailsAndKeepsTheData_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("add") << Action::Add << QStringLiteral("TForm2");
    QTest::newRow("save an edit") << Action::SaveEdit << QStringLiteral("TForm2");
    QTest::newRow("delete by icon") << Action::DeleteByIcon << QStringLiteral("TForm2");
    QTest::newRow("save a dish") << Action::SaveDish << QStringLiteral("TForm3");
    QTest::newRow("click a product") << Action::ClickProduct << QStringLiteral("TForm2");
}

void TestLockedDatabase::actionFailsAndKeepsTheData()
{
    QFETCH(Action, action);
    QFETCH(QString, window);
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    store::Connection &personal = running.program().context().databases().personal();

    // An entry to edit or delete, and the product chosen.
    QListWidgetItem *carrots = vantelo::test::searchProduct(w, QStringLiteral("Carrots, raw"));
    QVERIFY(carrots);
    Q_EMIT control<QListWidget>(w, "ListBox1")->itemClicked(carrots);
    control<QSpinBox>(w, "SpinBoxProduct")->setValue(100);
    control<QTimeEdit>(w, "TimeEditProduct")->setTime(QTime(7, 20));
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    // Only the SaveDish row uses this window, both to open the dish and to press its save button.
    QWidget &dishEditor = *running.program().window(u"TForm3");
    // The setup entry (100 g of carrots at 7:20) exists in every row; only SaveEdit and SaveDish
    // go on to put a change in progress that the locked click will try to store.
    if (action == Action::SaveEdit) {
        running.mainWindow().dayView()->editRow(0);
        control<QSpinBox>(w, "SpinBoxProduct")->setValue(250);
    } else if (action == Action::SaveDish) {
        QTest::mouseClick(control<QPushButton>(w, "Button18"), Qt::LeftButton);
        control<QLineEdit>(dishEditor, "ComboEdit3")->setText(QStringLiteral("Soup"));
    }
    // Taken after all the setup and before the lock, so a difference can only come from the locked
    // action; an empty error list proves that the setup itself wrote without trouble.
    const QString before = contents(personal);
    QVERIFY(running.actionErrors.isEmpty());

    store::Connection other;
    lockExclusively(running, other);
    switch (action) {
    case Action::Add:
    case Action::SaveEdit:
        QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
        break;
    case Action::DeleteByIcon:
        Q_EMIT control<QTableWidget>(w, "StringGridEatDay")->cellClicked(0, DayView::kDeleteColumn);
        break;
    case Action::SaveDish:
        QTest::mouseClick(control<QPushButton>(dishEditor, "Button1"), Qt::LeftButton);
        break;
    case Action::ClickProduct:
        Q_EMIT control<QListWidget>(w, "ListBox1")->itemClicked(carrots);
        break;
    }
    QCOMPARE(running.actionErrors.size(), 1);
    QCOMPARE(running.actionErrors[0].window, window);
    QVERIFY2(running.actionErrors[0].message.contains(QStringLiteral("locked")),
        qPrintable(running.actionErrors[0].message));
    // The lock is released before the comparison so that the snapshot can read the personal
    // database again.
    other.executeScript(QStringLiteral("ROLLBACK"));

    QCOMPARE(contents(personal), before);
    QVERIFY(!running.program().failed());
    QVERIFY(w.isVisible());
    // Once the lock is gone the same program works on.
    running.mainWindow().dayView()->cancelEdit();
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    QCOMPARE(running.actionErrors.size(), 1);
    QVERIFY(contents(personal) != before);
}

void TestLockedDatabase::shortLockIsWaitedFor()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    store::Connection &personal = running.program().context().databases().personal();
    QVERIFY(vantelo::test::chooseProduct(w, QStringLiteral("Carrots, raw")));

    store::Connection other;
    lockExclusively(running, other);
    // The other process lets go while the program waits.
    int calls = 0;
    // SQLite calls the handler while the lock blocks the program. Returning true means try again,
    // and false gives up. Call 1 runs ROLLBACK and returns true, so the retry finds the lock gone.
    // A tenth call would return false.
    personal.setBusyHandler([&](int) {
        if (++calls == 1)
            other.executeScript(QStringLiteral("ROLLBACK"));
        return calls < 10;
    });
    QTest::mouseClick(control<QPushButton>(w, "Button2"), Qt::LeftButton);
    QVERIFY(calls >= 1);
    QVERIFY(running.actionErrors.isEmpty());
    QCOMPARE(count(personal, QStringLiteral("SELECT count(*) FROM Foodprofile")), QStringLiteral("1"));
    QCOMPARE(control<QTableWidget>(w, "StringGridEatDay")->rowCount(), 3);
}

void TestLockedDatabase::everyConnectionWaits()
{
    RunningProgram running;
    QVERIFY(running.start());
    store::Databases &databases = running.program().context().databases();
    for (store::Connection *connection : {&databases.personal(), &databases.product(), &databases.texts()}) {
        QCOMPARE(count(*connection, QStringLiteral("PRAGMA busy_timeout")), QStringLiteral("50"));
        QCOMPARE(connection->busyTimeout(), 50);
    }
    QCOMPARE(store::Databases::kBusyTimeoutMs, 3000);
}

QTEST_MAIN(TestLockedDatabase)
#include "tst_lockeddatabase.moc"
