/*
 * Drives one activity log page of the kind the page reports. It fills the category, name and chart
 * lists from ActivityCatalogue and ActivityLog, turns the inputs into LogEntry rows and writes
 * them, and keeps the energy inputs in step. Every signal handler is wrapped by guarded with the
 * main window. Handlers share m_current, the chosen name, and m_entries, which mirrors the grid
 * rows by index. m_edited, m_loadedInputs and m_editedRowRate hold an edit opened by editRow until
 * addOrSave, deleteRow, cancelEdit or a date change ends it.
 */
#include "activity/ui/ActivityController.h"

#include "activity/EnergyEstimate.h"
#include "activity/ui/ActivityLogPage.h"
#include "activity/ui/DefinitionWindow.h"
#include "activity/ui/LogChartView.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/NumberText.h"
#include "common/ui/DeleteIcon.h"
#include "diary/ui/ChartsPage.h"
#include "nutrition/NutrientParameters.h"
#include "store/DateTimeText.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>

namespace vantelo {

namespace {

// Text numbers for the add button: kAddText while no edit is open, kSaveEditText while editRow's
// edit is open.
constexpr int kAddText = 116;
constexpr int kSaveEditText = 78;

Favourites::List favouritesOf(ActivityKind kind)
{
    return kind == ActivityKind::Exercise ? Favourites::Exercises : Favourites::Measurements;
}

QTime minuteOf(const QString &stored)
{
    const auto moment = store::dateTimeFromText(stored);
    // Seconds are dropped, and a moment that does not parse gives midnight.
    return moment ? QTime(moment->time().hour(), moment->time().minute()) : QTime(0, 0);
}

// A value with one decimal, as both grids show results and measurements.
QString oneDecimal(double value)
{
    return fixedText(value, 15, 1);
}

// The number a load or duration was stored as; 0 when it is empty.
double storedNumber(const QString &text)
{
    double value = 0;
    return parseNumber(text, &value) ? value : 0;
}

// The cells of a grid row: time, name, value, unit, and for an exercise its
// repeats, energy (empty when 0), load and duration.
QStringList cells(const LogEntry &entry)
{
    // The time column shows five characters of the stored moment text starting at position 11.
    QStringList row {entry.moment.mid(11, 5), entry.name, oneDecimal(entry.value), entry.unit};
    if (entry.kind == ActivityKind::Exercise) {
        // An empty stored load or duration shows as 0, and an energy of 0 shows as an empty cell.
        row << generalText(entry.repeats) << (entry.energy != 0 ? fixedText(entry.energy, 4) : QString())
            << (entry.load.isEmpty() ? QStringLiteral("0") : entry.load)
            << (entry.duration.isEmpty() ? QStringLiteral("0") : entry.duration);
    }
    return row;
}

} // namespace

ActivityController::ActivityController(AppContext &context, MainWindow &window, ActivityLogPage &page)
    : QObject(&page), m_context(context), m_window(window), m_page(page), m_catalogue(context.databases())
{
    QWidget *main = &window;
    // Wraps a handler with guarded for the main window; every connection below goes through it.
    const auto guard = [&](auto handler) { return guarded(context, main, std::move(handler)); };
    connect(page.level1, &QComboBox::activated, this, guard([this] { fillLevel2(); }));
    connect(page.level2, &QComboBox::activated, this, guard([this] { fillNames(); }));
    connect(&page, &ActivityLogPage::searchKeyReleased, this, guard([this] { runSearch(); }));
    if (page.searchButton)
        connect(page.searchButton, &QPushButton::clicked, this, guard([this] { runSearch(); }));
    connect(page.names, &QListWidget::itemClicked, this,
        guard([this](QListWidgetItem *item) { selectName(item->text()); }));
    connect(page.showFavourites, &QPushButton::clicked, this, guard([this] { showFavourites(); }));
    connect(page.addFavourite, &QPushButton::clicked, this, guard([this] { changeFavourite(true); }));
    connect(page.removeFavourite, &QPushButton::clicked, this, guard([this] { changeFavourite(false); }));
    connect(page.newOwn, &QPushButton::clicked, this, guard([this] { openDefinition(false); }));
    connect(page.newOwnPrefilled, &QPushButton::clicked, this, guard([this] { openDefinition(true); }));
    connect(page.deleteOwn, &QPushButton::clicked, this, guard([this] { deleteOwnDefinition(); }));
    connect(page.add, &QPushButton::clicked, this, guard([this] { addOrSave(); }));
    // Ignored until startup is done.
    connect(page.date, &QDateEdit::dateChanged, this, guard([this] {
        if (!m_context.StartupDone())
            return;
        // The edited row belongs to the day that was shown.
        cancelEdit();
        refreshGrid();
    }));
    connect(
        page.grid, &QTableWidget::cellClicked, this, guard([this](int row, int column) { cellClicked(row, column); }));
    connect(page.chooser, &QComboBox::activated, this, guard([this] { drawChart(); }));
    connect(page.barsButton, &QPushButton::clicked, this, guard([this] { setChartKind(LogChartView::kBars); }));
    connect(page.linesButton, &QPushButton::clicked, this, guard([this] { setChartKind(LogChartView::kLines); }));
    // Choosing the tab shows its day and chart afresh.
    connect(window.tabs(), &QTabWidget::currentChanged, this, guard([this](int index) {
        if (m_context.StartupDone() && m_window.tabs()->widget(index) == &m_page) {
            refreshGrid();
            drawChart();
        }
    }));
    // Duration, energy and the context menu are wired only on an exercise page.
    if (kind() == ActivityKind::Exercise) {
        connect(page.duration, &QSpinBox::valueChanged, this, guard([this](int minutes) { durationChanged(minutes); }));
        connect(page.energy, &QSpinBox::valueChanged, this, guard([this] { showEnergyShare(); }));
        page.grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(page.grid, &QTableWidget::customContextMenuRequested, this,
            guard([this](const QPoint &position) { showContextMenu(position); }));
        QMenu *popup = window.menus().exerciseGridPopup;
        connect(popup->findChild<QAction *>(QStringLiteral("MenuItem33")), &QAction::triggered, this,
            guard([this] { editRow(m_selectedRow); }));
        // The selected row is cleared after a menu delete, so a later menu action does nothing
        // until a row is chosen again.
        connect(popup->findChild<QAction *>(QStringLiteral("MenuItem34")), &QAction::triggered, this, guard([this] {
            deleteRow(m_selectedRow);
            m_selectedRow = -1;
        }));
    }
}

ActivityKind ActivityController::kind() const
{
    return m_page.kind();
}

ActivityLog ActivityController::log() const
{
    // Built on each call from the current profile, so no profile is cached here.
    return ActivityLog(m_context.databases(), m_context.CurrentProfile());
}

// ------------------------------------------------------------ the catalogue

void ActivityController::fillCategories()
{
    m_page.level1->clear();
    m_page.level1->addItems(m_catalogue.level1Categories(kind()));
    // The first category is chosen whenever there is one, and the lower lists follow through
    // fillLevel2 and then fillNames.
    m_page.level1->setCurrentIndex(m_page.level1->count() > 0 ? 0 : -1);
    fillLevel2();
}

void ActivityController::fillLevel2()
{
    m_page.level2->clear();
    m_page.names->clear();
    const QString level1 = m_page.level1->currentText();
    // Without a top category the subcategory list stays empty; the names were cleared above, so no
    // old names remain.
    if (!level1.isEmpty())
        m_page.level2->addItems(m_catalogue.level2Categories(kind(), level1));
    m_page.level2->setCurrentIndex(m_page.level2->count() > 0 ? 0 : -1);
    fillNames();
}

void ActivityController::fillNames()
{
    const QString level1 = m_page.level1->currentText();
    const QString level2 = m_page.level2->currentText();
    // With either category missing, the names list is left as it is.
    if (level1.isEmpty() || level2.isEmpty())
        return;
    m_page.names->clear();
    m_page.names->addItems(m_catalogue.names(kind(), level1, level2));
}

void ActivityController::runSearch()
{
    const QString text = m_page.search->text();
    // The same three-character limit as ActivityCatalogue::search, checked here so that a short
    // text does not clear the names list.
    if (text.size() < 3)
        return;
    m_page.names->clear();
    m_page.names->addItems(m_catalogue.search(kind(), text));
}

void ActivityController::showFavourites()
{
    m_page.names->clear();
    m_page.names->addItems(m_context.favourites().names(favouritesOf(kind())));
}

void ActivityController::changeFavourite(bool add)
{
    Favourites &favourites = m_context.favourites();
    // Both act on the current name and profile; the list is shown again only when something
    // changed.
    const bool changed = add ? favourites.add(favouritesOf(kind()), m_current, m_context.CurrentProfile())
                             : favourites.remove(favouritesOf(kind()), m_current, m_context.CurrentProfile());
    if (changed)
        showFavourites();
}

DefinitionWindow *ActivityController::definitionWindow()
{
    // Found by object name among the main window's children; its saved signal is connected once,
    // on the first lookup that finds it.
    auto *window = m_window.findChild<DefinitionWindow *>(QStringLiteral("TForm6"));
    if (window && !m_definitionWindowConnected) {
        connect(window, &DefinitionWindow::saved, this, guarded(m_context, &m_window, [this](ActivityKind saved) {
            // Only a save of this page's kind refills its lists.
            if (saved == kind())
                fillCategories();
        }));
        m_definitionWindowConnected = true;
    }
    return window;
}

void ActivityController::openDefinition(bool prefilled)
{
    DefinitionWindow *window = definitionWindow();
    if (!window)
        return;
    std::optional<ActivityDefinition> prefill;
    if (prefilled) {
        // Prefilled from the chosen categories, the current name, the unit text and the rate last
        // taken from the catalogue.
        prefill = ActivityDefinition {
            m_page.level1->currentText(), m_page.level2->currentText(), m_current, m_page.unit->text(), m_rate, kind()};
    }
    window->openFor(kind(), prefill);
}

void ActivityController::deleteOwnDefinition()
{
    try {
        m_catalogue.deleteOwn(kind(), m_current);
    } catch (const std::exception &) {
        // Nothing was deleted; the lists are refilled all the same.
    }
    fillCategories();
}

void ActivityController::selectName(const QString &name)
{
    m_current = name;
    // Choosing a name sets the time input to now.
    m_page.time->setTime(m_context.now().time());
    const auto definition = m_catalogue.find(kind(), name);
    if (definition)
        m_page.unit->setText(definition->unit);
    if (kind() == ActivityKind::Exercise) {
        m_rate = definition ? definition->rate : 0;
        m_editedRowRate = false; // another exercise's rate from now on, also during an edit
        {
            // Blocked so that durationChanged does not run for this reset; the energy is set
            // directly for one minute below.
            const QSignalBlocker blocker(m_page.duration);
            m_page.duration->setValue(1);
        }
        m_page.energy->setValue(energyForDuration(m_rate, m_context.body().mass, 1));
        // The energy set above fires showEnergyShare through valueChanged when it changes; the bar
        // and label are reset after that, so they start at 0 until the duration changes.
        m_page.energyBar->setValue(0);
        m_page.energyPercent->setText(QStringLiteral("0%"));
    }
    // The value input shows the latest logged value of that name, of any kind; without one it
    // keeps its current value.
    if (const auto last = log().lastValue(name))
        m_page.value->setValue(*last);
}

// ------------------------------------------------------------------ the log

void ActivityController::refreshGrid()
{
    const std::vector<LogEntry> rows = log().day(kind(), m_page.date->date());
    QTableWidget *grid = m_page.grid;
    // Dropping to 0 rows first removes the old items before the new count is set.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    // Built once and shared by every delete cell.
    static const QIcon icon = deleteIcon();
    for (int row = 0; row < int(rows.size()); ++row) {
        const QStringList texts = cells(rows[size_t(row)]);
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            // The value (column 2) and the exercise numbers from column 4 on are right-aligned;
            // time, name and unit (columns 0, 1 and 3) are not.
            if (column == 2 || column >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, column, item);
        }
        auto *remove = new QTableWidgetItem(icon, QString());
        remove->setFlags(Qt::ItemIsEnabled); // clicked, never selected
        grid->setItem(row, m_page.deleteColumn(), remove);
    }
    // Kept in grid order, so a row index from a click or from the menu picks the same entry.
    m_entries = rows;
}

LogEntry ActivityController::entryFromInputs() const
{
    LogEntry entry;
    entry.kind = kind();
    entry.name = m_current;
    entry.value = m_page.value->value();
    entry.unit = m_page.unit->text();
    if (kind() == ActivityKind::Exercise) {
        entry.repeats = m_page.repeats->value();
        entry.energy = m_page.energy->value();
        // Load and duration are stored as the text of whole spin box numbers; a measurement gets
        // "0" for both.
        entry.load = QString::number(m_page.load->value());
        entry.duration = QString::number(m_page.duration->value());
    } else {
        entry.load = QStringLiteral("0");
        entry.duration = QStringLiteral("0");
    }
    return entry;
}

void ActivityController::addOrSave()
{
    LogEntry entry = entryFromInputs();
    if (m_edited) {
        // What the user left as the edit loaded it keeps its stored value
        // (a spin box shows fewer decimals than a row may hold).
        const LogEntry &stored = *m_edited;
        // Each field is compared with the inputs as editRow loaded them: a stored 12.345 shown
        // rounded and left alone is saved as 12.345, while a field changed to 12.4 is saved as
        // 12.4.
        if (entry.value == m_loadedInputs.value)
            entry.value = stored.value;
        if (entry.repeats == m_loadedInputs.repeats)
            entry.repeats = stored.repeats;
        if (entry.energy == m_loadedInputs.energy)
            entry.energy = stored.energy;
        if (entry.load == m_loadedInputs.load)
            entry.load = stored.load;
        if (entry.duration == m_loadedInputs.duration)
            entry.duration = stored.duration;
        const auto moment = store::dateTimeFromText(stored.moment);
        // The edited row keeps its own date and minute whatever the date and time inputs show; the
        // page's date is used only when the stored moment does not parse.
        log().replace(stored, QDateTime(moment ? moment->date() : m_page.date->date(), minuteOf(stored.moment)), entry);
        m_page.time->setTime(minuteOf(stored.moment));
        cancelEdit();
    } else if (!m_current.isEmpty()) {
        // Nothing is logged until a name is chosen, but the grid is refreshed all the same.
        log().insert(QDateTime(m_page.date->date(), m_page.time->time()), entry);
    }
    refreshGrid();
    // The chooser is refilled because a new name may now be logged, and its first name is chosen.
    fillChooser();
    drawChart();
}

void ActivityController::deleteRow(int row)
{
    if (row < 0 || row >= int(m_entries.size()))
        return;
    const LogEntry entry = m_entries[size_t(row)];
    // After an exercise row is removed, the time input takes that row's minute, so a row added
    // next lands at the same time.
    if (log().remove(entry) && kind() == ActivityKind::Exercise)
        m_page.time->setTime(minuteOf(entry.moment));
    // An open edit of the deleted row is ended.
    if (m_edited && m_edited->id == entry.id)
        cancelEdit();
    refreshGrid();
    drawChart();
}

void ActivityController::editRow(int row)
{
    // Editing is for exercises only; a row index out of range, such as -1 from the menu, is
    // ignored.
    if (kind() != ActivityKind::Exercise || row < 0 || row >= int(m_entries.size()))
        return;
    m_selectedRow = row;
    const LogEntry &entry = m_entries[size_t(row)];
    m_current = entry.name;
    m_page.time->setTime(minuteOf(entry.moment));
    m_page.unit->setText(entry.unit);
    {
        // Every input from the stored row, the energy too (also when it is 0).
        const QSignalBlocker blockDuration(m_page.duration);
        m_page.value->setValue(entry.value);
        m_page.repeats->setValue(qRound(entry.repeats));
        m_page.load->setValue(qRound(storedNumber(entry.load)));
        m_page.duration->setValue(qRound(storedNumber(entry.duration)));
        // Set last, while the duration's signal is blocked, so the stored energy is kept and not
        // recomputed from a rate.
        m_page.energy->setValue(qRound(entry.energy));
    }
    m_edited = entry;
    // The inputs as just loaded, in their rounded spin box form, for addOrSave to compare against.
    m_loadedInputs = entryFromInputs();
    // From now on a duration change scales the stored energy, until another name is chosen or the
    // edit ends.
    m_editedRowRate = true;
    m_page.add->setText(m_context.TextByNumber(kSaveEditText));
}

void ActivityController::cancelEdit()
{
    m_edited.reset();
    m_editedRowRate = false;
    m_page.add->setText(m_context.TextByNumber(kAddText));
}

void ActivityController::durationChanged(int minutes)
{
    // During an edit with its own rate, 200 kcal stored for 40 minutes and set to 30 minutes gives
    // 150; otherwise the chosen exercise's rate and the body mass give the energy.
    if (m_edited && m_editedRowRate)
        m_page.energy->setValue(energyForEditedDuration(m_edited->energy, storedNumber(m_edited->duration), minutes));
    else
        m_page.energy->setValue(energyForDuration(m_rate, m_context.body().mass, minutes));
    showEnergyShare();
}

void ActivityController::showEnergyShare()
{
    // Compares the energy input with the daily energy norm of the context.
    const EnergyShare share = energyShare(m_page.energy->value(), m_context.dailyNorms()[kEnergy], m_context.texts());
    m_page.energyBar->setValue(share.bar);
    m_page.energyPercent->setText(share.label);
}

void ActivityController::cellClicked(int row, int column)
{
    // Any click selects the row for the menu; only the delete column deletes.
    m_selectedRow = row;
    if (column == m_page.deleteColumn())
        deleteRow(row);
}

void ActivityController::showContextMenu(const QPoint &position)
{
    // rowAt gives -1 below the last row, which editRow and deleteRow ignore.
    m_selectedRow = m_page.grid->rowAt(position.y());
    QMenu *popup = m_window.menus().exerciseGridPopup;
    const bool hasRows = m_page.grid->rowCount() > 0;
    for (const char *item : {"MenuItem33", "MenuItem34"})
        popup->findChild<QAction *>(QString::fromLatin1(item))->setEnabled(hasRows);
    popup->popup(m_page.grid->viewport()->mapToGlobal(position));
}

// ---------------------------------------------------------------- the chart

void ActivityController::fillChooser()
{
    m_page.chooser->clear();
    m_page.chooser->addItems(log().loggedNames(kind()));
    // The first name is chosen when there is one; otherwise drawChart clears the chart.
    m_page.chooser->setCurrentIndex(m_page.chooser->count() > 0 ? 0 : -1);
}

void ActivityController::drawChart()
{
    const QString name = m_page.chooser->currentText();
    if (name.isEmpty()) {
        // Nothing logged of this kind: no other person's chart stays.
        m_page.chart->clear();
        return;
    }
    const ChartsPage &period = *m_window.chartsPage();
    // The period comes from the charts page, so this chart follows the period chosen there.
    const DaySeries series = daySeries(m_context.databases(), m_context.CurrentProfile(), kind(), name,
        period.periodStart->date(), period.periodEnd->date());
    m_page.chart->show(name, series, m_context.chartKind());
}

void ActivityController::setChartKind(int chartKind)
{
    // The chart kind is stored in the context, and the chart is redrawn with it.
    m_context.setChartKind(chartKind);
    drawChart();
}

} // namespace vantelo
