/*
 * Builds the sync page's widgets, each created through named with a fixed name, and lays them out.
 * A card holds three rows of label, box and "?" button, then the start area, code field, cancel
 * button, status, explanation and help button; beside it sits a card with the record counts. All
 * of this is on the first page of an inner tab widget whose second page and tab bar are hidden.
 * showRunning and showExchanging only switch what is visible or enabled, and the constructor ends
 * idle.
 */
#include "sync/ui/SyncPage.h"

#include "common/ui/Card.h"
#include "common/ui/Named.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace vantelo {

namespace {

QPushButton *infoButton(const char *name)
{
    auto *button = named(name, new QPushButton(QStringLiteral("?")));
    // Only the width is fixed, at 28 pixels; the height follows the layout.
    button->setFixedWidth(28);
    return button;
}

} // namespace

// Fields are initialised in their order of declaration in the header, where code comes before
// exchange and exchange before exchangeImage and busy; each of these is created inside the one
// before, so reordering the fields there would pass an uninitialised pointer as parent.
SyncPage::SyncPage(QWidget *parent)
    : QWidget(parent),
      method(named("ComboBoxSyncMeh", new QComboBox)),
      methodInfo(infoButton("Button56")),
      profile(named("ComboBox12", new QComboBox)),
      profileInfo(infoButton("Button54")),
      policy(named("ComboBox13", new QComboBox)),
      policyInfo(infoButton("Button55")),
      databaseCounts(named("ListBoxDatabase", new QListWidget)),
      status(named("LabelLogServer", new QLabel)),
      startArea(named("Layout22", new QWidget)),
      start(named("Button58", new QPushButton)),
      code(named("editactoken", new QLineEdit)),
      exchange(named("ButtonToken", new QToolButton(code))),
      exchangeImage(named("Image56", new QLabel(QStringLiteral("➜"), exchange))),
      busy(named("AniIndicatorSync", new QProgressBar(exchange))),
      cancel(named("ButtonCancelSync", new QPushButton)),
      explanation(named("Memo3", new QTextEdit)),
      details(named("Button53", new QPushButton)),
      m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("TabItem10"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation->setReadOnly(true);
    start->setMinimumHeight(36);

    auto *startLayout = new QHBoxLayout(startArea);
    startLayout->setContentsMargins(0, 0, 0, 0);
    startLayout->addWidget(start);

    // The exchange button sits at the right end of the code field; while
    // the code is being exchanged a busy bar takes its picture's place.
    exchange->setCursor(Qt::PointingHandCursor);
    exchange->setFixedSize(30, 24);
    auto *inButton = new QHBoxLayout(exchange);
    inButton->setContentsMargins(2, 2, 2, 2);
    exchangeImage->setAlignment(Qt::AlignCenter);
    inButton->addWidget(exchangeImage);
    // A range of 0 to 0 makes the bar an endless busy animation.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    inButton->addWidget(busy);
    auto *inField = new QHBoxLayout(code);
    inField->setContentsMargins(0, 0, 2, 0);
    // The stretch pushes the exchange button to the field's right end.
    inField->addStretch(1);
    inField->addWidget(exchange);
    // Right text margin = button width 30 + 4 = 34 pixels, so typed text stops before the button.
    code->setTextMargins(0, 0, exchange->width() + 4, 0);
    code->setMinimumHeight(30);

    auto *control = new Card;
    auto *grid = new QGridLayout;
    const struct {
        QLabel *label;
        QComboBox *box;
        QPushButton *info;
    } rows[] = {
        {named("Label35", new QLabel), method, methodInfo},
        {named("Label36", new QLabel), profile, profileInfo},
        {named("Label37", new QLabel), policy, policyInfo},
    };
    // Row r puts label, box and info button in columns 0, 1 and 2; only the box column stretches.
    for (int row = 0; row < int(std::size(rows)); ++row) {
        grid->addWidget(rows[row].label, row, 0);
        grid->addWidget(rows[row].box, row, 1);
        grid->addWidget(rows[row].info, row, 2);
    }
    grid->setColumnStretch(1, 1);
    control->content()->addLayout(grid);
    control->content()->addSpacing(8);
    control->content()->addWidget(startArea);
    control->content()->addWidget(code);
    control->content()->addWidget(cancel);
    control->content()->addWidget(status);
    control->content()->addWidget(explanation, 1);
    control->content()->addWidget(details, 0, Qt::AlignLeft);

    auto *database = new Card;
    database->content()->addWidget(databaseCounts);

    auto *syncTab = new QWidget;
    syncTab->setObjectName(QStringLiteral("TabItem11"));
    auto *syncLayout = new QHBoxLayout(syncTab);
    syncLayout->addWidget(control, 3);
    syncLayout->addWidget(database, 2);

    auto *developerTab = new QWidget;
    developerTab->setObjectName(QStringLiteral("TabItem12"));
    new QVBoxLayout(developerTab);

    m_tabs->setObjectName(QStringLiteral("TabControl3"));
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(syncTab, QString());
    m_tabs->addTab(developerTab, QString());
    // The developer page stays hidden with an empty layout.
    m_tabs->setTabVisible(1, false);
    m_tabs->tabBar()->hide(); // the only visible page needs no tab

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tabs);
    showRunning(false);
}

void SyncPage::showRunning(bool running)
{
    // Every switch also ends the exchanging state, and going idle empties the code field so no old
    // code remains for the next run.
    startArea->setVisible(!running);
    code->setVisible(running);
    cancel->setVisible(running);
    showExchanging(false);
    if (!running)
        code->clear();
}

void SyncPage::showExchanging(bool exchanging)
{
    // The disabled code field doubles as the marker exchangeCode checks to refuse a second
    // exchange.
    code->setEnabled(!exchanging);
    exchangeImage->setVisible(!exchanging);
    busy->setVisible(exchanging);
}

} // namespace vantelo
