/*
 * The random user's actions in the secondary windows: measures, dish editor, norms, preferences,
 * definition, and history export and import. Each action opens its window with a main-window
 * button or menu action and looks the window up by object name. If the window is not visible, the
 * action reports a problem and stops; otherwise it drives the window's controls and checks how it
 * closes. exportHistory stores, per file path, the diary entries it expects the file to hold.
 * importHistory reads them back into the expected diary by the same skipping rule the program is
 * held to.
 */
#include "RandomUser.h"

#include "UserSteps.h"
#include "app/ui/MainWindow.h"
#include "diary/ui/HistoryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {
// Limits saving: dishWindow saves only while m_dishesMade is at most 4, so from the fifth new dish
// on, every editor is closed unsaved.
constexpr int kMostDishes = 4;
// Text numbers for TextByNumber: the message expected after an export and the start of the message
// expected after an import.
constexpr int kExportedText = 700;
constexpr int kImportedText = 1022;
} // namespace

void RandomUser::measuresWindow()
{
    showTab(kNutritionTab);
    click(window(), "Button44");
    QWidget &measures = secondary("TForm1");
    if (!measures.isVisible())
        return problem(u"TForm1 did not open"_s);
    auto *grid = control<QTableWidget>(measures, "GridofMeri");
    // Only half the visits pick a measure; the other half just close the window.
    if (grid->rowCount() > 0 && pick(2) == 0) {
        const int row = pick(grid->rowCount());
        // Never column 0; draws a column from 1 to the last one.
        const int column = 1 + pick(grid->columnCount() - 1);
        const QTableWidgetItem *cell = grid->item(row, column);
        const QString text = cell ? cell->text() : QString();
        note(u"picks \"%1\""_s.arg(text));
        // Emitted directly, just as the grid would emit it on a click.
        Q_EMIT grid->cellClicked(row, column);
        bool isNumber = false;
        // Parsed in the default locale; a cell that is not a number expects neither the window to
        // close nor the mass to change.
        const double grams = QLocale().toDouble(text, &isNumber);
        if (isNumber && measures.isVisible())
            problem(u"TForm1 stays open after a measure was picked"_s);
        // The mass is expected to be the grams rounded and held within 1 to 1000: "1250.4" gives
        // 1000, "0.3" rounds to 0 and gives 1.
        if (isNumber && control<QSpinBox>(window(), "SpinBoxProduct")->value() != std::clamp(qRound(grams), 1, 1000))
            problem(u"the picked measure is not the mass"_s);
    }
    measures.close();
}

void RandomUser::dishWindow()
{
    showTab(kNutritionTab);
    // Editing the current product needs there to be one and wins half the time; otherwise Button18
    // starts a new dish.
    const bool fromProduct = !m_expected.currentProduct.isEmpty() && pick(2) == 0;
    click(window(), fromProduct ? "Button17" : "Button18");
    QWidget &editor = secondary("TForm3");
    if (!editor.isVisible())
        return problem(u"TForm3 did not open"_s);
    QString name = control<QLineEdit>(editor, "ComboEdit3")->text();
    if (!fromProduct) {
        ++m_dishesMade;
        // Odd counts take the Cyrillic name and even counts the accented one, each with its
        // number: 1 gives "Борщ 1", 2 gives "Crème brûlée 2".
        name = (m_dishesMade % 2 ? u"Борщ %1"_s : u"Crème brûlée %1"_s).arg(m_dishesMade);
        control<QLineEdit>(editor, "ComboEdit3")->setText(name);
    }
    auto *parameters = control<QListWidget>(editor, "ListBox1");
    // At most three edits, each setting a parameter to between 0.0 and 29.9 in steps of a tenth.
    for (int i = 0; i < 3 && parameters->count() > 0; ++i) {
        parameters->setCurrentRow(pick(parameters->count()));
        control<QDoubleSpinBox>(editor, "SpinBox1")->setValue(pick(300) / 10.0);
    }
    // While under the limit, two in three visits save.
    const bool save = m_dishesMade <= kMostDishes && pick(3) != 0;
    note(u"%1 \"%2\""_s.arg(save ? u"saves"_s : u"closes"_s, name));
    if (!save) {
        editor.close();
        return;
    }
    click(editor, "Button1");
    if (editor.isVisible())
        problem(u"TForm3 stays open after saving"_s);
    // Only new dishes join m_dishes; an edited product is already named elsewhere.
    if (!fromProduct)
        m_dishes << name;
}

void RandomUser::deleteDish()
{
    showTab(kNutritionTab);
    note(m_expected.currentProduct);
    click(window(), "Button19");
    // If the current product is not one of the user's dishes, this removes nothing.
    m_dishes.removeAll(m_expected.currentProduct);
}

void RandomUser::normsWindow()
{
    showTab(kProfileTab);
    control<QRadioButton>(window(), "RadioButton4")->click();
    click(window(), "Button20");
    QWidget &norms = secondary("TForm4");
    if (!norms.isVisible())
        return problem(u"TForm4 did not open"_s);
    auto *parameters = control<QListWidget>(norms, "ListBox1");
    if (parameters->count() > 0) {
        parameters->setCurrentRow(pick(parameters->count()));
        // A whole value from 1 to 500.
        control<QDoubleSpinBox>(norms, "SpinBox1")->setValue(1 + pick(500));
    }
    const bool save = pick(2) == 0;
    note(save ? u"saves"_s : u"closes"_s);
    if (save)
        click(norms, "Button1");
    else
        norms.close();
    // Half the time selects RadioButton3 afterwards, so RadioButton4 is not always left selected.
    if (pick(2) == 0)
        control<QRadioButton>(window(), "RadioButton3")->click();
}

void RandomUser::preferencesWindow()
{
    const bool fonts = pick(2) == 0;
    // Both actions open TForm5; which one was used decides which save button a saving visit
    // presses.
    window().findChild<QAction *>(fonts ? u"MenuItem41"_s : u"MenuItem10"_s)->trigger();
    QWidget &preferences = secondary("TForm5");
    if (!preferences.isVisible())
        return problem(u"TForm5 did not open"_s);
    const int choice = pick(3);
    // One visit in three saves; the other two close without saving.
    if (choice == 0 && fonts) {
        note(u"saves the font"_s);
        control<QCheckBox>(preferences, "CheckBoxProgramFont")->click();
        click(preferences, "Button2");
    } else if (choice == 0) {
        note(u"saves the chart colours"_s);
        click(preferences, "Button1");
    }
    preferences.close();
}

void RandomUser::definitionWindow()
{
    showTab(kSportTab);
    click(window(), "Button25");
    QWidget &definition = secondary("TForm6");
    if (!definition.isVisible())
        return problem(u"TForm6 did not open"_s);
    definition.close();
}

void RandomUser::exportHistory()
{
    window().findChild<QAction *>(u"MenuItem32"_s)->trigger();
    QWidget &history = secondary("TForm7");
    if (!history.isVisible())
        return problem(u"TForm7 did not open for the export"_s);
    // First date is up to 5 days back and the last up to 3 days later, so a range can run past
    // today: now−1 to now+2.
    const QDate first = m_running.program().context().now().date().addDays(-pick(6));
    const QDate last = first.addDays(pick(4));
    control<QDateEdit>(history, "DateEdit1")->setDate(first);
    control<QDateEdit>(history, "DateEdit2")->setDate(last);
    // The path shown in Label1, with separators normalised, is the key under which the expected
    // entries are stored.
    const QString path = QDir::fromNativeSeparators(control<QLabel>(history, "Label1")->text());
    note(QFileInfo(path).fileName());
    click(history, "Button1");
    // Success means the window has closed and the last message equals the export text exactly.
    if (history.isVisible() || lastMessage(m_running) != m_running.program().context().TextByNumber(kExportedText))
        return problem(u"the export did not finish"_s);
    m_expected.exports[path] = m_expected.diary.rangeEntries(m_expected.profile, first, last);
}

void RandomUser::importHistory()
{
    if (m_expected.exports.isEmpty())
        return note(u"(nothing exported)"_s);
    const QString path = pickFrom(m_expected.exports.keys());
    note(QFileInfo(path).fileName());
    window().findChild<QAction *>(u"MenuItem31"_s)->trigger();
    auto &history = static_cast<HistoryWindow &>(secondary("TForm7"));
    if (!history.isVisible())
        return problem(u"TForm7 did not open for the import"_s);
    // The chooser returns the picked path, so no file dialog is shown.
    history.setFileChooser([path] { return path; });
    click(history, "Button3");
    click(history, "Button2");

    // A record already in the profile is skipped, as often as it was there.
    const DiaryModel before = m_expected.diary;
    QList<ModelEntry> skipped;
    int inserted = 0;
    for (ModelEntry entry : m_expected.exports.value(path)) {
        // Exported entries are imported into the profile shown now.
        entry.profile = m_expected.profile;
        const auto alike = [&entry](const ModelEntry &other) { return other.sameAs(entry); };
        // Skips as many copies as the profile already held: with 2 alike held and 3 in the file,
        // the first two are skipped and the third is inserted.
        if (std::count_if(skipped.begin(), skipped.end(), alike) < before.countAlike(entry)) {
            skipped << entry;
            continue;
        }
        m_expected.diary.add(entry);
        ++inserted;
    }
    note(u"adds %1"_s.arg(inserted));
    const QString expected
        = m_running.program().context().TextByNumber(kImportedText) + u' ' + QString::number(inserted) + u' ';
    if (history.isVisible() || !lastMessage(m_running).startsWith(expected))
        problem(u"the import did not report %1 entries"_s.arg(inserted));
}

} // namespace vantelo::test
