/*
 * Builds one log tab from a per-kind table of object names, choosing kExerciseNames or
 * kMeasurementNames by the kind passed in, and lays its controls out as a catalogue card and an
 * entry card side by side above a log card, inside two splitters. The exercise-only spin boxes and
 * energy bar are created only for the exercise kind and stay null otherwise. The grid's column
 * count comes from the table, and deleteColumn must name its last column. The page does no logic
 * of its own: it only re-emits key releases in the search field as searchKeyReleased.
 */
#include "activity/ui/ActivityLogPage.h"

#include "activity/ui/LogChartView.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "common/ui/SymbolButton.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vantelo {

namespace {

constexpr int kRowHeight = 21;

// The objectNames of one tab's controls.
struct ControlNames {
    // The fields are filled positionally by the two tables below, so a new field must be added at
    // the same place in both initialisers; a null searchButton means the tab gets no search
    // button.
    const char *page, *level1, *level2, *names, *search, *searchButton, *newOwn, *newOwnPrefilled, *deleteOwn,
        *showFavourites, *addFavourite, *removeFavourite, *date, *time, *value, *unit, *add, *grid, *chooser, *chart,
        *barSeries, *lineSeries, *barsButton, *linesButton, *valueLabel, *dateLabel;
    // The grid's column count; deleteColumn hard-codes the last index of it for each kind.
    int columns;
};

// The search button entry is nullptr here, so the exercise tab has no search button.
constexpr ControlNames kExerciseNames {"TabItem4", "ComboBox5", "ComboBox6", "ListBox5", "Edit3", nullptr, "Button25",
    "Button34", "Button26", "Button22", "Button23", "Button24", "DateEdit5", "TimeEditsport", "SpinBoxSport",
    "ComboEdit1", "Button11", "StringGridsport", "ComboBox11", "Chart5", "Series2", "LineSeries1", "Button49",
    "Button50", "Label17", "Label24", 9};
constexpr ControlNames kMeasurementNames {"TabItem7", "ComboBoxCat1Measure", "ComboBoxCat2Measure", "ListBoxmeasure",
    "EditMeasure", "Button35", "Button40", "Button42", "Button41", "Button37", "Button38", "Button39",
    "DateEditMeasure", "TimeEditMeasure", "SpinBoxmeasure", "ComboEditmeasure", "Button36", "StringGridMeasure",
    "ComboBox10", "Chart3", "Series10", "Series4", "Button47", "Button48", "Label33", "Label34", 5};

// The exercise's repeats, load, duration and energy inputs, all whole numbers from 0 to 9999.
QSpinBox *wholeNumbers(const char *name)
{
    auto *box = named(name, new QSpinBox);
    box->setRange(0, 9999);
    box->setMaximumWidth(120);
    return box;
}

} // namespace

ActivityLogPage::ActivityLogPage(ActivityKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    const ControlNames &n = kind == ActivityKind::Exercise ? kExerciseNames : kMeasurementNames;
    setObjectName(QString::fromLatin1(n.page));
    level1 = named(n.level1, new QComboBox);
    level2 = named(n.level2, new QComboBox);
    names = named(n.names, new QListWidget);
    search = named(n.search, new QLineEdit);
    // symbolButton is only called when a name exists, so searchButton stays null on the exercise
    // tab and every later use must test it.
    searchButton = n.searchButton ? symbolButton(n.searchButton, "»") : nullptr;
    newOwn = symbolButton(n.newOwn, "✚");
    newOwnPrefilled = symbolButton(n.newOwnPrefilled, "✎");
    deleteOwn = symbolButton(n.deleteOwn, "✖");
    showFavourites = symbolButton(n.showFavourites, "★");
    addFavourite = symbolButton(n.addFavourite, "☆+");
    removeFavourite = symbolButton(n.removeFavourite, "☆−");
    date = named(n.date, new QDateEdit);
    time = named(n.time, new QTimeEdit);
    value = named(n.value, new QDoubleSpinBox);
    unit = named(n.unit, new QLineEdit);
    add = named(n.add, new QPushButton);
    grid = named(n.grid, new QTableWidget(0, n.columns));
    chooser = named(n.chooser, new QComboBox);
    // The chart gets its own name and the names of its bar and line series, instead of being
    // wrapped by named().
    chart = new LogChartView(n.chart, n.barSeries, n.lineSeries);
    barsButton = symbolButton(n.barsButton, "▥");
    linesButton = symbolButton(n.linesButton, "∿");

    search->setClearButtonEnabled(true);
    // Routes the search field's events through eventFilter below, which is the only source of
    // searchKeyReleased.
    search->installEventFilter(this);
    date->setCalendarPopup(true);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Steps, °C, mmol/L and kilometres need a decimal and more than 9999.
    value->setRange(0, 99999.9);
    value->setDecimals(1);
    value->setMaximumWidth(140);
    unit->setMaximumWidth(110);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Gives the delete column a blank header; deleteColumn() must fall inside the grid's columns,
    // 8 of 9 or 4 of 5.
    grid->setHorizontalHeaderItem(deleteColumn(), new QTableWidgetItem(QString()));

    // The catalogue card.
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(search, 1);
    // Only the measurements tab has this button, so the row holds just the search field on the
    // exercise tab.
    if (searchButton)
        searchRow->addWidget(searchButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showFavourites);
    buttons->addWidget(addFavourite);
    buttons->addWidget(removeFavourite);
    buttons->addStretch(1);
    buttons->addWidget(newOwn);
    buttons->addWidget(newOwnPrefilled);
    buttons->addWidget(deleteOwn);
    auto *catalogue = new Card;
    catalogue->content()->addWidget(level1);
    catalogue->content()->addWidget(level2);
    catalogue->content()->addLayout(searchRow);
    catalogue->content()->addWidget(names, 1);
    catalogue->content()->addLayout(buttons);

    // The entry card.
    auto *entry = new Card;
    auto *form = new QFormLayout;
    auto *moment = new QHBoxLayout;
    moment->addWidget(date);
    moment->addWidget(time);
    moment->addStretch(1);
    form->addRow(named(n.dateLabel, new QLabel), moment);
    auto *result = new QHBoxLayout;
    result->addWidget(value);
    result->addWidget(unit);
    result->addStretch(1);
    form->addRow(named(n.valueLabel, new QLabel), result);
    // Exercise-only inputs; on the measurements tab these members keep their nullptr defaults, so
    // callers must check the kind before touching them.
    if (kind == ActivityKind::Exercise) {
        repeats = wholeNumbers("SpinBox5");
        load = wholeNumbers("SpinBox6");
        duration = wholeNumbers("SpinBox7");
        energy = wholeNumbers("SpinBox8");
        energyBar = named("ProgressBar5", new QProgressBar);
        energyBar->setRange(0, 100);
        energyBar->setTextVisible(false);
        energyPercent = named("Label22", new QLabel(QStringLiteral("0%")));
        form->addRow(named("Label18", new QLabel), repeats);
        form->addRow(named("Label19", new QLabel), load);
        form->addRow(named("Label20", new QLabel), duration);
        form->addRow(named("Label21", new QLabel), energy);
        auto *share = new QHBoxLayout;
        share->addWidget(energyBar, 1);
        share->addWidget(energyPercent);
        // The bar and its percentage label take a full form row without a caption.
        form->addRow(share);
    }
    entry->content()->addLayout(form);
    entry->content()->addStretch(1);
    entry->content()->addWidget(add, 0, Qt::AlignRight);

    // The log card: the day's rows beside the chart of a logged name.
    auto *chartRow = new QHBoxLayout;
    chartRow->addWidget(chooser, 1);
    chartRow->addWidget(barsButton);
    chartRow->addWidget(linesButton);
    auto *chartColumn = new QVBoxLayout;
    chartColumn->addLayout(chartRow);
    chartColumn->addWidget(chart, 1);
    auto *log = new Card;
    auto *logRow = new QHBoxLayout;
    // The day's rows get three fifths of the spare width and the chart column two fifths.
    logRow->addWidget(grid, 3);
    logRow->addLayout(chartColumn, 2);
    log->content()->addLayout(logRow);

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(catalogue);
    top->addWidget(entry);
    // The stretch factors share out space on resize at 2:3, while setSizes only sets the first
    // split of 400 to 600.
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 3);
    top->setSizes({400, 600});

    auto *whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(log);
    // The first heights of the catalogue and entry row against the log card.
    whole->setSizes({440, 560});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(whole);
}

int ActivityLogPage::deleteColumn() const
{
    // Equals columns minus one from the tables: 9 columns give 8 and 5 columns give 4, so a column
    // added to a table must be matched here.
    return m_kind == ActivityKind::Exercise ? 8 : 4;
}

bool ActivityLogPage::eventFilter(QObject *watched, QEvent *event)
{
    // Fires on every key release, not only on text changes, and then hands the event on to the
    // base filter instead of consuming it, so the field still handles the key.
    if (watched == search && event->type() == QEvent::KeyRelease)
        Q_EMIT searchKeyReleased();
    return QWidget::eventFilter(watched, event);
}

} // namespace vantelo
