#include "Controls.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "common/TextFile.h"
#include "diary/FoodDiary.h"
#include "nutrition/ui/NormsList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace vantelo;
using vantelo::test::control;
using vantelo::test::RunningProgram;

namespace {

// The man of 30 on the profile tab, saved.
void enterMan(RunningProgram &running)
{
    QWidget &w = running.mainWindow();
    control<QRadioButton>(w, "RadioButton1")->setChecked(true);
    control<QDoubleSpinBox>(w, "SpinBox2")->setValue(70);
    control<QSpinBox>(w, "SpinBox3")->setValue(175);
    control<QDateEdit>(w, "DateEdit3")->setDate(RunningProgram::kNow.date().addDays(-(30 * 365 + 190)));
    control<QComboBox>(w, "ComboBox3")->setCurrentIndex(0);
    QTest::mouseClick(control<QPushButton>(w, "Button6"), Qt::LeftButton);
}

QString rowText(QWidget &window, int row, NormsList::Role role)
{
    return control<QListWidget>(window, "ListBox3")->item(row)->data(role).toString();
}

} // namespace

class TestNormsGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void savedBodyDataGiveTheNorms();
    void sexControls();
    void manualNormsWindow();
    void noNegativeBodyFat();
};

void TestNormsGui::savedBodyDataGiveTheNorms()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    AppContext &context = running.program().context();
    FoodDiary(context.databases(), QStringLiteral("Name"))
        .insertEntry(RunningProgram::kNow, QStringLiteral("Butter, salted"), 200);
    enterMan(running);
    auto *list = control<QListWidget>(w, "ListBox3");
    QCOMPARE(list->count(), 62);
    QCOMPARE(rowText(w, 59, NormsList::NormRole), QStringLiteral("2447.0 kcal"));
    QCOMPARE(rowText(w, 0, NormsList::NameRole), running.program().context().TextByNumber(400));
    QCOMPARE(rowText(w, 0, NormsList::NormRole), QStringLiteral("73.4 g"));
    QCOMPARE(rowText(w, 60, NormsList::NormRole).left(6), QStringLiteral("2100.0"));
    // 200 g of butter: 1.7 g of protein of 73.41, 162.22 g of fat of 91.76.
    QCOMPARE(rowText(w, 0, NormsList::PercentRole), QStringLiteral("2 %"));
    QCOMPARE(rowText(w, 3, NormsList::PercentRole), QStringLiteral("176 %"));
    QCOMPARE(rowText(w, 12, NormsList::PercentRole), running.program().context().TextByNumber(31));

    // Refresh against another diary day: nothing eaten there.
    control<QDateEdit>(w, "DateEditProduct")->setDate(RunningProgram::kNow.date().addDays(-1));
    QTest::mouseClick(control<QPushButton>(w, "Button7"), Qt::LeftButton);
    QCOMPARE(rowText(w, 3, NormsList::PercentRole), QStringLiteral("0 %"));

    list->setCurrentRow(19);
    QCOMPARE(control<QPlainTextEdit>(w, "Memo1")->toPlainText(), running.program().context().TextByNumber(819));
}

void TestNormsGui::sexControls()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    auto *pregnancy = control<QCheckBox>(w, "CheckBox1");
    control<QRadioButton>(w, "RadioButton2")->setChecked(true);
    QVERIFY(pregnancy->isEnabled());
    pregnancy->setChecked(true);
    control<QRadioButton>(w, "RadioButton1")->setChecked(true);
    QVERIFY(!pregnancy->isChecked());
    QVERIFY(!pregnancy->isEnabled());
    QVERIFY(!control<QCheckBox>(w, "CheckBox2")->isEnabled());
    QVERIFY(control<QCheckBox>(w, "CheckBox3")->isEnabled());
}

void TestNormsGui::manualNormsWindow()
{
    RunningProgram running;
    QVERIFY(running.start());
    QWidget &w = running.mainWindow();
    enterMan(running);
    auto *openButton = control<QPushButton>(w, "Button20");
    QVERIFY(!openButton->isEnabled());
    control<QRadioButton>(w, "RadioButton4")->setChecked(true);
    QVERIFY(openButton->isEnabled());
    QTest::mouseClick(openButton, Qt::LeftButton);

    QWidget &norms = *running.program().window(u"TForm4");
    QVERIFY(norms.isVisible());
    QCOMPARE(norms.windowTitle(), running.program().context().TextByNumber(175));
    auto *parameters = control<QListWidget>(norms, "ListBox1");
    QCOMPARE(parameters->count(), 62);
    QCOMPARE(parameters->currentRow(), 0);
    auto *norm = control<QDoubleSpinBox>(norms, "SpinBox1");
    QCOMPARE(norm->value(), 73.41); // the norm in force became the manual one
    QCOMPARE(control<QLineEdit>(norms, "ComboEdit1")->text(), running.program().context().TextByNumber(307));
    // Energy of protein 73.41 × 4.1, fat 91.76 × 9.3, carbohydrate 354.79 × 4.1, by the smallest.
    QCOMPARE(control<QLineEdit>(norms, "ComboEditbe")->text(), QStringLiteral("1.0"));
    QCOMPARE(control<QLineEdit>(norms, "ComboEditje")->text(), QStringLiteral("2.8"));
    QCOMPARE(control<QLineEdit>(norms, "ComboEdituu")->text(), QStringLiteral("4.8"));

    norm->setValue(100);
    QCOMPARE(running.program().context().dailyNorms()[0], 100.0); // manual mode: in force at once
    QCOMPARE(running.program().context().dailyNorms()[59], 2446.85); // the others as they were

    control<QCheckBox>(norms, "Switch1")->setChecked(false);
    int visible = 0;
    for (int i = 0; i < parameters->count(); ++i)
        visible += parameters->item(i)->isHidden() ? 0 : 1;
    QCOMPARE(visible, 4);
    QVERIFY(control<QLabel>(norms, "MetropolisUIListBoxItemBMI")->text().endsWith(QStringLiteral(" 22.9")));

    QTest::mouseClick(control<QPushButton>(norms, "Button1"), Qt::LeftButton);
    QVERIFY(!norms.isVisible());
    const QString settings
        = readTextFile(running.folder().filePath(QStringLiteral("GrubConfig.ini")), QStringLiteral("ENG"));
    QVERIFY(settings.contains(QStringLiteral("param0=100\r\n")));
    QVERIFY(settings.contains(QStringLiteral("Active=1\r\n")));
}

// The default profile's waist of 65 cm is below the body-fat formula's
// range: no negative share, and no lean-mass estimate from it.
void TestNormsGui::noNegativeBodyFat()
{
    RunningProgram running;
    QVERIFY(running.start());
    control<QRadioButton>(running.mainWindow(), "RadioButton4")->setChecked(true);
    QTest::mouseClick(control<QPushButton>(running.mainWindow(), "Button20"), Qt::LeftButton);
    QWidget &norms = *running.program().window(u"TForm4");
    auto *bodyFat = control<QLabel>(norms, "MetropolisUIListBoxItemDgir");
    auto *leanMass = control<QLabel>(norms, "MetropolisUIListBoxItemArdl");
    QVERIFY2(!bodyFat->text().contains(u'-'), qPrintable(bodyFat->text()));
    QVERIFY(bodyFat->text().endsWith(QStringLiteral(" —")));
    QCOMPARE(bodyFat->toolTip(), running.program().context().TextByNumber(1546));
    QVERIFY(leanMass->text().endsWith(QStringLiteral(" —")));

    auto *waist = control<QSpinBox>(norms, "SpinBoxDgir");
    waist->setValue(110);
    QVERIFY(bodyFat->text().endsWith(QStringLiteral(" %")));
    QVERIFY(bodyFat->toolTip().isEmpty());
    QVERIFY(leanMass->text().endsWith(running.program().context().TextByNumber(308)));
}

QTEST_MAIN(TestNormsGui)
#include "tst_normsgui.moc"
