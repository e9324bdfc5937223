#include "nutrition/ui/NutritionPage.h"

#include "base/AppContext.h"
#include "common/ui/Card.h"
#include "common/ui/Named.h"
#include "common/ui/SymbolButton.h"
#include "nutrition/ui/CompositionChartView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

namespace vantelo {

namespace {

constexpr int kSearchPauseMs = 300;

QLabel *caption(const char *name)
{
    auto *label = named(name, new QLabel);
    label->setProperty("caption", true);
    return label;
}

// A figure of the day's totals, beside its caption.
QLabel *dayFigure(const char *name)
{
    auto *label = named(name, new QLabel(QStringLiteral("0")));
    label->setProperty("figure", true);
    label->setMinimumWidth(48);
    return label;
}

QWidget *subTab(const char *name, Card *content)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(content);
    return page;
}

} // namespace

NutritionPage::NutritionPage(AppContext &context, QWidget *parent)
    : QWidget(parent),
      level1(named("ComboBox1", new QComboBox)),
      level2(named("ComboBox2", new QComboBox)),
      search(named("Editproductname", new QLineEdit)),
      searchTimer(named("TimerSeekProduct", new QTimer(this))),
      water(symbolButton("Button14", "H₂O")),
      newDish(symbolButton("Button18", "✚")),
      dishFromProduct(symbolButton("Button17", "✎")),
      deleteDish(symbolButton("Button19", "✖")),
      showFavourites(symbolButton("Button13", "★")),
      addFavourite(symbolButton("Button15", "☆+")),
      removeFavourite(symbolButton("Button16", "☆−")),
      openMeasures(symbolButton("Button44", "⚖")),
      products(named("ListBox1", new QListWidget)),
      chart(new CompositionChartView),
      pieMode(symbolButton("Button5", "◔")),
      mainNormsMode(symbolButton("Button4", "▥")),
      allNormsMode(symbolButton("Button3", "▦")),
      portionMass(named("SpinBoxProduct", new QSpinBox)),
      addEntry(named("Button2", new QPushButton)),
      addToMenu(named("Button28", new QPushButton)),
      addToRecipe(named("Button76", new QPushButton)),
      dayProtein(dayFigure("LabelDayProtein")),
      dayFat(dayFigure("LabelDayFat")),
      dayCarbohydrate(dayFigure("LabelDayCarbohydrate")),
      dayEnergy(dayFigure("LabelDayEnergy")),
      dayBreadUnitsCaption(caption("Label31")),
      dayBreadUnits(named("ProgressBar6", new QProgressBar)),
      m_context(context),
      m_catalogue(new Card),
      m_composition(new Card),
      m_diary(new Card),
      m_menus(new Card),
      m_recipes(new Card),
      m_subTabs(new QTabWidget),
      m_date(new QDateEdit),
      m_time(new QTimeEdit)
{
    setObjectName(QStringLiteral("TabItem1"));

    searchTimer->setInterval(kSearchPauseMs);
    search->setClearButtonEnabled(true);
    search->installEventFilter(this);
    portionMass->setRange(1, 1000);
    portionMass->setSingleStep(25);
    portionMass->setValue(100);
    m_date->setObjectName(QStringLiteral("DateEditProduct"));
    m_date->setCalendarPopup(true);
    m_time->setObjectName(QStringLiteral("TimeEditProduct"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_context.StartupDone())
            Q_EMIT diaryDateChanged(date);
    });

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(search, 1);
    searchRow->addWidget(water);
    auto *favouritesRow = new QHBoxLayout;
    favouritesRow->addWidget(showFavourites);
    favouritesRow->addWidget(addFavourite);
    favouritesRow->addWidget(removeFavourite);
    favouritesRow->addStretch(1);
    favouritesRow->addWidget(newDish);
    favouritesRow->addWidget(dishFromProduct);
    favouritesRow->addWidget(deleteDish);
    favouritesRow->addSpacing(12);
    favouritesRow->addWidget(openMeasures);
    QBoxLayout *catalogue = m_catalogue->content();
    catalogue->addWidget(caption("Label32"));
    catalogue->addWidget(level1);
    catalogue->addWidget(level2);
    catalogue->addWidget(caption("Label23"));
    catalogue->addLayout(searchRow);
    catalogue->addWidget(products, 1);
    catalogue->addLayout(favouritesRow);

    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(pieMode);
    modeRow->addWidget(mainNormsMode);
    modeRow->addWidget(allNormsMode);
    modeRow->addStretch(1);
    modeRow->addWidget(caption("Label7"));
    modeRow->addWidget(portionMass);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(caption("Label1"));
    entryRow->addWidget(m_date);
    entryRow->addWidget(m_time);
    entryRow->addStretch(1);
    entryRow->addWidget(addEntry);
    entryRow->addWidget(addToMenu);
    addToMenu->hide();
    entryRow->addWidget(addToRecipe);
    addToRecipe->hide();
    m_composition->content()->addLayout(modeRow);
    m_composition->content()->addWidget(chart, 1);
    m_composition->content()->addLayout(entryRow);

    auto *totalsRow = new QHBoxLayout;
    QLabel *total = caption("Label12");
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
    totalsRow->addWidget(total);
    totalsRow->addSpacing(8);
    const std::pair<const char *, QLabel *> figures[]
        = {{"Label8", dayProtein}, {"Label9", dayFat}, {"Label10", dayCarbohydrate}, {"Label11", dayEnergy}};
    for (const auto &[name, figure] : figures) {
        totalsRow->addWidget(caption(name));
        totalsRow->addWidget(figure);
        totalsRow->addSpacing(6);
    }
    dayBreadUnits->setRange(0, 100);
    dayBreadUnits->setFormat(QString()); // no figures before the day is shown
    dayBreadUnits->setFixedWidth(160);
    totalsRow->addWidget(dayBreadUnitsCaption);
    totalsRow->addWidget(dayBreadUnits);
    totalsRow->addStretch(1);
    m_diary->content()->addLayout(totalsRow);

    m_subTabs->setObjectName(QStringLiteral("TabControl2"));
    m_subTabs->setDocumentMode(true);
    m_subTabs->addTab(subTab("TabItem8", m_diary), QString());
    m_subTabs->addTab(subTab("TabItem9", m_menus), QString());
    m_subTabs->addTab(subTab("TabItem13", m_recipes), QString());

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_catalogue);
    top->addWidget(m_composition);
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 3);
    top->setSizes({400, 600});

    auto *whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(m_subTabs);
    whole->setSizes({560, 440});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(whole);
}

void NutritionPage::setDiaryMoment(const QDateTime &moment)
{
    m_date->setDate(moment.date());
    m_time->setTime(moment.time());
}

bool NutritionPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == search && event->type() == QEvent::KeyRelease)
        Q_EMIT searchKeyReleased();
    return QWidget::eventFilter(watched, event);
}

} // namespace vantelo
