#include "recipes/ui/RecipePage.h"

#include "common/ui/Named.h"
#include "common/ui/SymbolButton.h"
#include "recipes/ui/RecipeCard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>

namespace vantelo {

namespace {

QSpinBox *sizeBox(const char *name, int value)
{
    auto *box = named(name, new QSpinBox);
    box->setRange(300, 3000);
    box->setValue(value);
    return box;
}

QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return line;
}

} // namespace

RecipePage::RecipePage(QWidget *parent)
    : QWidget(parent),
      card(new RecipeCard),
      cardArea(new QScrollArea),
      name(named("ComboEditRecept", new QComboBox)),
      ingredients(named("StringGridRecept", new QTableWidget(0, 4))),
      instructions(named("Memosostavrecepta", new QPlainTextEdit)),
      fontHeading(named("Label39", new QLabel)),
      fontFamily(named("ComboBoxFontRec", new QComboBox)),
      colour(named("ComboColorBoxRecept", new QComboBox)),
      fontSize(named("SpinBoxReceptFontsize", new QSpinBox)),
      bold(symbolButton("Button71", "B")),
      underline(symbolButton("Button79", "U")),
      italic(symbolButton("Button81", "I")),
      alignLeft(symbolButton("Button84", "⇤")),
      alignCentre(symbolButton("Button85", "↔")),
      alignRight(symbolButton("Button86", "⇥")),
      cardWidth(sizeBox("SpinBoxWidth", 640)),
      cardHeight(sizeBox("SpinBoxHeight", 480)),
      backgroundPath(named("EditImageFonname", new QLineEdit)),
      chooseBackground(symbolButton("Button82", "…")),
      picturePath(named("Editreceptimgname", new QLineEdit)),
      choosePicture(symbolButton("Button83", "…")),
      showNutrients(named("CheckBoxHimVva", new QCheckBox)),
      computeNutrients(symbolButton("ButtonReceptHimcount", "Σ")),
      toDiary(symbolButton("Button70", "✚")),
      remove(symbolButton("Button73", "✖")),
      save(symbolButton("Button74", "⤓")),
      clear(symbolButton("Button75", "⌫")),
      showPicture(symbolButton("Button87", "▣")),
      copyPicture(symbolButton("Button72", "❐"))
{
    name->setEditable(true);
    name->setInsertPolicy(QComboBox::NoInsert);
    name->setMinimumWidth(200);
    ingredients->horizontalHeader()->hide();
    ingredients->verticalHeader()->hide();
    ingredients->setSelectionBehavior(QAbstractItemView::SelectRows);
    ingredients->setSelectionMode(QAbstractItemView::SingleSelection);
    fontSize->setRange(8, 20);
    fontSize->setValue(8);
    for (QLineEdit *path : {backgroundPath, picturePath})
        path->setReadOnly(true);
    for (QPushButton *style : {bold, underline, italic})
        style->setCheckable(false);
    QFont look = bold->font();
    look.setBold(true);
    bold->setFont(look);
    look = underline->font();
    look.setUnderline(true);
    underline->setFont(look);
    look = italic->font();
    look.setItalic(true);
    italic->setFont(look);

    cardArea->setObjectName(QStringLiteral("ScrollBoxRecept"));
    cardArea->setWidget(card);
    cardArea->setWidgetResizable(false);
    cardArea->setAlignment(Qt::AlignCenter);

    auto *tools = new QWidget;
    auto *toolLayout = new QVBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->addWidget(named("Label38", new QLabel));
    toolLayout->addWidget(row({name, save, remove, clear}));
    toolLayout->addWidget(ingredients, 2);
    toolLayout->addWidget(instructions, 2);
    toolLayout->addWidget(fontHeading);
    toolLayout->addWidget(row({fontFamily, colour, fontSize}));
    toolLayout->addWidget(row({bold, underline, italic, alignLeft, alignCentre, alignRight}));
    auto *grid = new QGridLayout;
    grid->addWidget(named("Label40", new QLabel), 0, 0);
    grid->addWidget(row({cardWidth, new QLabel(QStringLiteral("×")), cardHeight}), 0, 1);
    grid->addWidget(named("Label41", new QLabel), 1, 0);
    grid->addWidget(row({backgroundPath, chooseBackground}), 1, 1);
    grid->addWidget(named("Label42", new QLabel), 2, 0);
    grid->addWidget(row({picturePath, choosePicture}), 2, 1);
    toolLayout->addLayout(grid);
    toolLayout->addWidget(row({showNutrients, computeNutrients}));
    toolLayout->addWidget(row({toDiary, showPicture, copyPicture}));

    // A short window scrolls the designer's controls rather than squeezing
    // their rows into each other.
    auto *toolArea = new QScrollArea;
    toolArea->setFrameShape(QFrame::NoFrame);
    toolArea->setWidgetResizable(true);
    toolArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolArea->setWidget(tools);
    toolArea->setObjectName(QStringLiteral("ScrollBoxReceptTools"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cardArea, 3);
    layout->addWidget(toolArea, 2);
}

} // namespace vantelo
