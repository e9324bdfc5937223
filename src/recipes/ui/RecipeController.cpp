/*
 * Drives the recipe page. It opens a recipe from the store into the ingredient table, the
 * instructions editor and the card, and on saving it gathers them back into a Recipe together with
 * a rendered card PNG; the designer controls restyle the selected text block. m_style is the
 * card's style record, m_selected is the block the controls edit, m_picture and m_background carry
 * the image kinds that saving goes by, and m_settingsText holds the text the settings were read
 * from. m_designerLive is false while code sets the controls, so their signals do not write back
 * into m_style. The instructions block shares the flags record of the ingredients block (flagsOf).
 */
#include "recipes/ui/RecipeController.h"

#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "base/ui/Guarded.h"
#include "common/ui/DeleteIcon.h"
#include "diary/ui/DayView.h"
#include "nutrition/ui/NutritionPage.h"
#include "recipes/RecipeNutrition.h"
#include "recipes/RecipeStore.h"
#include "recipes/ui/CardPictureWindow.h"
#include "recipes/ui/RecipeCard.h"
#include "recipes/ui/RecipePage.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

constexpr int kGramsText = 302;
constexpr int kFontHeading = 1523;
constexpr int kCardPictureCaption = 1531;
constexpr int kRecipePage = 2; // TabItem13 among the nutrition sub-tabs
constexpr int kUnshownPicture = 1590;
constexpr int kUnreadableMassForNutrients = 1591;
constexpr int kUnreadableMassForDiary = 1592;

// Columns of the ingredient table. The first three are also indices into the texts array in
// setIngredients, so they follow Ingredient's name, mass and shown mass in that order.
enum Column { NameColumn, MassColumn, ShownColumn, RemoveColumn };

// The colours the colour box offers, beside the one a block already has.
constexpr QRgb kColours[] = {0xFFFFFFFF, 0xFF000000, 0xFF404040, 0xFF808080, 0xFFC0392B, 0xFFE67E22, 0xFFF1C40F,
    0xFF27AE60, 0xFF16A085, 0xFF2980B9, 0xFF8E44AD, 0xFF6D4C41};

// The hint texts of the blocks, after "Font".
int hintText(CardBlock block)
{
    // Maps each block to the number of its hint text.
    switch (block) {
    case CardBlock::Instructions:
        return 1539;
    case CardBlock::Ingredients:
        return 1540;
    case CardBlock::Nutrients:
        return 1541;
    case CardBlock::Title:
        return 1542;
    }
    // Reached only by a value outside the four blocks.
    return 1539;
}

// A colour as stored is drawn opaque when its alpha is 0, so a block never
// coloured still shows; the stored value itself is kept.
QColor drawnColour(quint32 argb)
{
    // Example: the default colour 0 is black with alpha 0 and is drawn as opaque black, while
    // 0x80FF0000 keeps its alpha of 128.
    QColor colour = QColor::fromRgba(argb);
    if (colour.alpha() == 0)
        colour.setAlpha(255);
    return colour;
}

void selectColour(QComboBox &box, quint32 argb)
{
    // Looks the stored value up among the items' data, so a colour with alpha 0 matches only an
    // item holding that exact value.
    int index = box.findData(argb);
    // A colour not yet offered is added with a swatch and its drawn colour's name as text, so the
    // box can always show the block's own colour. Items added this way stay in the box for later
    // selections.
    if (index < 0) {
        QPixmap swatch(16, 16);
        swatch.fill(drawnColour(argb));
        box.addItem(QIcon(swatch), drawnColour(argb).name(), argb);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

// What the card shows for a picture that is there but cannot be read.
QPixmap placeholder()
{
    QPixmap picture(96, 96);
    picture.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&picture);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.drawText(picture.rect(), Qt::AlignCenter, u"?"_s);
    return picture;
}

// Bold, underline and italic as the flags say; strike-out is never shown.
void applyFontFlags(QLabel &target, const BlockStyle &flags)
{
    // Starts from the label's current font, so the family and size set by applyBlockLook are kept.
    QFont font = target.font();
    font.setBold(flags.bold);
    font.setUnderline(flags.under);
    font.setItalic(flags.ital);
    target.setFont(font);
}

QByteArray pngOf(const QImage &image)
{
    // Encodes the image as PNG into this byte array through a QBuffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The controller is a child of the main window. m_chooseFile asks for a picture through an open
// dialog filtered to common image types; a cancelled dialog gives an empty path.
RecipeController::RecipeController(AppContext &context, MainWindow &window)
    : QObject(&window), m_context(context), m_window(window), m_page(*window.recipePage()), m_chooseFile([&window] {
          return QFileDialog::getOpenFileName(&window, QString(), QString(), u"*.png *.jpg *.jpeg *.bmp *.gif"_s);
      })
{
    QWidget *main = &window;
    // Handlers that can fail are wrapped by guarded with the context and the main window.
    const auto guard = [&](auto handler) { return guarded(context, main, std::move(handler)); };
    RecipePage &page = m_page;
    // Offers each colour of kColours once, since selectColour adds only values the box lacks, and
    // then starts on the first.
    for (QRgb colour : kColours)
        selectColour(*page.colour, colour);
    page.colour->setCurrentIndex(0);

    NutritionPage &nutrition = *window.nutritionPage();
    // Each time the recipe sub-tab becomes current, the page is set up again.
    connect(nutrition.subTabs(), &QTabWidget::currentChanged, this, guard([this](int index) {
        if (index == kRecipePage)
            ShowRecipePage();
    }));
    // Not guarded: any standard exception from AddIngredient is dropped here.
    connect(nutrition.addToRecipe, &QPushButton::clicked, this, [this] {
        try {
            AddIngredient();
        } catch (const std::exception &) {
            // An ingredient that cannot be added is left out.
        }
    });
    // activated comes only from the user's choice, so setting the index in code opens nothing by
    // itself.
    connect(
        page.name, &QComboBox::activated, this, guard([this](int index) { OpenRecipe(m_page.name->itemText(index)); }));
    // The card's title follows the typed name at once; because the title label is the receiver,
    // the connection ends when that label is destroyed.
    connect(page.name, &QComboBox::editTextChanged, page.card->title, [this](const QString &text) {
        m_page.card->title->setText(text);
        m_page.card->arrange();
    });
    connect(page.save, &QPushButton::clicked, this, guard([this] { SaveRecipe(); }));
    connect(page.remove, &QPushButton::clicked, this, guard([this] { DeleteRecipe(); }));
    connect(page.clear, &QPushButton::clicked, this, guard([this] { ClearRecipe(); }));
    // Any click in the table selects the ingredients block for the designer; a click in the remove
    // column also removes that row.
    connect(page.ingredients, &QTableWidget::cellClicked, this, guard([this](int row, int column) {
        SelectBlock(CardBlock::Ingredients);
        if (column == RemoveColumn)
            RemoveIngredient(row);
    }));
    // setIngredients blocks the table's signals, so this reacts only to the user's edits of the
    // shown mass, the one editable column.
    connect(page.ingredients, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == ShownColumn)
            refillIngredientBlock();
    });
    connect(page.instructions, &QPlainTextEdit::textChanged, this,
        [this] { m_page.card->instructions->setText(m_page.instructions->toPlainText()); });
    // Finds which of the four blocks the clicked label is; a label that is none of them selects
    // nothing.
    connect(page.card, &RecipeCard::blockClicked, this, [this](QLabel *block) {
        for (CardBlock which :
            {CardBlock::Instructions, CardBlock::Ingredients, CardBlock::Nutrients, CardBlock::Title}) {
            if (label(which) == block)
                SelectBlock(which);
        }
    });
    // Focusing or clicking the instructions editor selects the instructions block; doing so on the
    // name field selects the title block.
    for (QObject *field : {static_cast<QObject *>(page.instructions), static_cast<QObject *>(page.name->lineEdit())})
        field->installEventFilter(this);

    // These signals also fire when code sets the controls; ApplyStyleControls ignores them while
    // m_designerLive is false.
    connect(page.fontFamily, &QComboBox::activated, this, [this] { ApplyStyleControls(); });
    connect(page.colour, &QComboBox::activated, this, [this] { ApplyStyleControls(); });
    connect(page.fontSize, &QSpinBox::valueChanged, this, [this] { ApplyStyleControls(); });
    connect(page.bold, &QPushButton::clicked, this, [this] { ToggleStyle(&BlockStyle::bold); });
    connect(page.underline, &QPushButton::clicked, this, [this] { ToggleStyle(&BlockStyle::under); });
    connect(page.italic, &QPushButton::clicked, this, [this] { ToggleStyle(&BlockStyle::ital); });
    connect(page.alignLeft, &QPushButton::clicked, this, [this] { AlignBlock(Qt::AlignLeading); });
    connect(page.alignCentre, &QPushButton::clicked, this, [this] { AlignBlock(Qt::AlignHCenter); });
    connect(page.alignRight, &QPushButton::clicked, this, [this] { AlignBlock(Qt::AlignTrailing); });
    for (QSpinBox *size : {page.cardWidth, page.cardHeight})
        connect(size, &QSpinBox::valueChanged, this, [this] { ResizeCard(); });
    connect(page.chooseBackground, &QPushButton::clicked, this, guard([this] { choosePicture(true); }));
    connect(page.choosePicture, &QPushButton::clicked, this, guard([this] { choosePicture(false); }));
    // The checkbox shows and hides the nutrients label directly; currentRecipe reads the saved
    // state from the checkbox.
    connect(page.showNutrients, &QCheckBox::toggled, page.card->nutrients, &QLabel::setVisible);
    connect(page.computeNutrients, &QPushButton::clicked, this, guard([this] { FillRecipeNutrients(); }));
    connect(page.toDiary, &QPushButton::clicked, this, guard([this] { AddRecipeToDiary(); }));
    connect(page.showPicture, &QPushButton::clicked, this, guard([this] { ShowCardPicture(); }));
    connect(page.copyPicture, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setImage(m_page.card->renderImage()); });
    page.card->nutrients->setVisible(false);
}

RecipeController::~RecipeController() = default;

bool RecipeController::eventFilter(QObject *watched, QEvent *event)
{
    // Only the instructions editor and the name field are watched, so anything other than the
    // editor stands for the title. The event is passed on and never consumed.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        SelectBlock(watched == m_page.instructions ? CardBlock::Instructions : CardBlock::Title);
    return QObject::eventFilter(watched, event);
}

RecipeStore RecipeController::store() const
{
    // Builds a new store on each call from the context's folder, language code and texts as they
    // are at that moment.
    return RecipeStore(m_context.folder(), m_context.LanguageCode(), m_context.texts());
}

QLabel *RecipeController::label(CardBlock block) const
{
    RecipeCard &card = *m_page.card;
    switch (block) {
    case CardBlock::Ingredients:
        return card.ingredients;
    case CardBlock::Instructions:
        return card.instructions;
    case CardBlock::Nutrients:
        return card.nutrients;
    case CardBlock::Title:
        return card.title;
    }
    // Reached only by a value outside the four blocks.
    return card.instructions;
}

CardBlock RecipeController::flagsOf(CardBlock block)
{
    // Names the record that holds a block's style flags. The instructions use the ingredients'
    // record, so toggling bold on the instructions flips the ingredients' bold flag; family, size
    // and colour stay the block's own.
    return block == CardBlock::Instructions ? CardBlock::Ingredients : block;
}

// ------------------------------------------------------------ the recipe

void RecipeController::ShowRecipePage()
{
    NutritionPage &nutrition = *m_window.nutritionPage();
    // Applies the width and height boxes to the card and the style record before anything is
    // shown.
    ResizeCard();
    // On this sub-tab the nutrition page offers adding to the recipe in place of the entry and
    // menu buttons.
    nutrition.addEntry->hide();
    nutrition.addToMenu->hide();
    nutrition.addToRecipe->show();
    m_page.card->nutrients->setVisible(m_page.showNutrients->isChecked());
    ListRecipes();
    // The first recipe is opened only when no name is typed or chosen, so returning to the tab
    // keeps the recipe being edited.
    if (m_page.name->currentText().isEmpty() && m_page.name->count() > 0) {
        m_page.name->setCurrentIndex(0);
        OpenRecipe(m_page.name->itemText(0));
    }
    m_pageShown = true;
}

void RecipeController::ListRecipes()
{
    // Refilling the list would empty the name being typed.
    const QString typed = m_page.name->currentText();
    // Signals are blocked so that clearing and refilling the box reach no handler, including the
    // one that copies the text into the card title; the typed text is then put back.
    const QSignalBlocker quiet(m_page.name);
    m_page.name->clear();
    m_page.name->addItems(store().ListRecipes());
    m_page.name->setEditText(typed);
}

void RecipeController::OpenRecipe(const QString &name)
{
    // The designer controls are set below from the new style, and those changes must not write
    // into m_style.
    m_designerLive = false;
    // Nothing of the previous recipe stays, even when the new one opens only in part.
    ClearRecipe();
    const OpenedRecipe opened = store().OpenRecipe(name);
    const Recipe &recipe = opened.recipe;
    QStringList problems = opened.problems;
    // Kept for SaveRecipe, so the file's keys that the card does not use are written back.
    m_settingsText = recipe.settings.iniText;
    ApplyCardSettings(recipe.settings);
    // An empty name gives only the settings; the table, the instructions and the pictures stay
    // cleared.
    if (!name.isEmpty()) {
        m_page.instructions->setPlainText(recipe.instructions);
        setIngredients(recipe.ingredients);
        refillIngredientBlock();
        // These paths use one fixed spelling and serve only the path fields and the messages; the
        // images themselves come from the bytes the store read.
        const QString folder = u"Recepts/"_s + name + u'/' + name;
        const QString picturePath = m_context.folder().path(folder + u"ImageRecepta.png"_s);
        const QString backgroundPath = m_context.folder().path(folder + u"ImageFon.png"_s);
        m_picture = recipe.picture;
        // showImage may turn an undecodable picture into Keep and leave a message in
        // m_unshownPicture.
        showImage(m_page.card->picture, m_picture, recipe.picture.png, picturePath);
        m_page.picturePath->setText(m_picture.kind == RecipeImage::Kind::None ? QString() : picturePath);
        m_background = recipe.background;
        showImage(m_page.card->background, m_background, recipe.background.png, backgroundPath);
        m_page.backgroundPath->setText(m_background.kind == RecipeImage::Kind::None ? QString() : backgroundPath);
        // Messages left by showImage are moved into the list and emptied, so each is reported
        // once.
        for (QString *problem : {&m_unshownPicture, &m_unshownBackground}) {
            if (!problem->isEmpty())
                problems << std::exchange(*problem, QString());
        }
    }
    StyleSignature();
    // When the nutrient block is shown, its totals are computed again from the opened ingredients.
    // An unreadable mass leaves the block empty, as ClearRecipe left it, and adds a problem.
    if (m_page.showNutrients->isChecked() && m_page.ingredients->rowCount() > 0) {
        const RecipeTotals totals = RecipeNutrientTotals(m_context.databases(), ingredients());
        if (totals.unreadableMass)
            problems << m_context.TextByNumber(kUnreadableMassForNutrients).arg(*totals.unreadableMass);
        else
            m_page.card->nutrients->setText(recipeNutrientLines(totals, m_context.texts()));
    }
    // The title shows the opened name, and the arrange that follows places every block by its
    // final text and font.
    m_page.card->title->setText(name);
    m_page.card->arrange();
    // The designer is live again before any message box appears.
    m_designerLive = true;
    report(problems);
}

void RecipeController::report(const QStringList &problems)
{
    // All problems of one open are shown in a single message, one per line; an empty list shows
    // nothing.
    if (!problems.isEmpty())
        m_context.showError(&m_window, problems.join(u'\n'));
}

void RecipeController::showImage(QLabel *target, RecipeImage &image, const QByteArray &bytes, const QString &path)
{
    // With no picture the label is emptied and the kind stays None.
    if (image.kind == RecipeImage::Kind::None)
        return target->clear();
    QImage decoded;
    // Only a Png whose bytes decode is shown as it is.
    if (image.kind == RecipeImage::Kind::Png && decoded.loadFromData(bytes)) {
        target->setPixmap(QPixmap::fromImage(decoded));
        return;
    }
    // There but not readable: shown as such, and saving leaves the file alone.
    target->setPixmap(placeholder());
    // A Keep was already reported by the store as unreadable, so only a Png that failed to decode
    // gets a message here; the target label picks which message field it goes to.
    if (image.kind == RecipeImage::Kind::Png)
        (target == m_page.card->picture ? m_unshownPicture : m_unshownBackground)
            = m_context.TextByNumber(kUnshownPicture).arg(path);
    // Either way the image is now Keep, so saving leaves the file on disk as it is.
    image.kind = RecipeImage::Kind::Keep;
}

void RecipeController::SaveRecipe()
{
    const QString name = m_page.name->currentText();
    // An empty name saves nothing and shows nothing.
    if (name.isEmpty())
        return;
    const RecipeStore recipes = store();
    // Checked before the card is rendered; the store checks the name again.
    if (const std::optional<QString> problem = recipes.nameProblem(name))
        return m_context.showError(&m_window, *problem);
    // The card image is rendered at save time, so the saved card file matches what the page shows.
    const QString error = recipes.SaveRecipe(currentRecipe(), pngOf(m_page.card->renderImage()));
    if (!error.isEmpty())
        m_context.showError(&m_window, error);
    // The list is read again after any outcome, so a new recipe appears and the typed name is
    // kept.
    ListRecipes();
}

Recipe RecipeController::currentRecipe() const
{
    Recipe recipe;
    recipe.name = m_page.name->currentText();
    recipe.ingredients = ingredients();
    recipe.instructions = m_page.instructions->toPlainText();
    recipe.settings.style = m_style;
    recipe.settings.layout = m_page.card->cardLayout();
    // The card does not keep the nutrient block's visibility, so it is taken from the checkbox.
    recipe.settings.layout.himVisible = m_page.showNutrients->isChecked();
    // The text of the opened settings; the store falls back on it when it cannot read a
    // Settings.ini under the name being saved.
    recipe.settings.iniText = m_settingsText;
    // The kinds go as they stand: Keep leaves a file untouched and None removes it.
    recipe.picture = m_picture;
    recipe.background = m_background;
    return recipe;
}

void RecipeController::DeleteRecipe()
{
    const QString error = store().DeleteRecipe(m_page.name->currentText());
    if (!error.isEmpty())
        m_context.showError(&m_window, error);
    // Whatever the outcome of the delete, the page is cleared and the list is read again.
    ClearRecipe();
    ListRecipes();
}

void RecipeController::ClearRecipe()
{
    // Leaves the name, the title, the style record and the layout as they are; only the contents
    // and the pictures go.
    RecipeCard &card = *m_page.card;
    // Both images go back to a default RecipeImage, the same value the store gives for a missing
    // file.
    m_picture = {};
    m_background = {};
    card.picture->clear();
    card.background->clear();
    m_page.picturePath->clear();
    m_page.backgroundPath->clear();
    m_page.instructions->clear();
    m_page.ingredients->setRowCount(0);
    for (QLabel *block : {card.instructions, card.ingredients, card.nutrients})
        block->clear();
    card.arrange();
}

// ------------------------------------------------------------ ingredients

std::vector<Ingredient> RecipeController::ingredients() const
{
    std::vector<Ingredient> list;
    const QTableWidget &grid = *m_page.ingredients;
    const auto cell = [&grid](int row, int column) {
        const QTableWidgetItem *item = grid.item(row, column);
        return item ? item->text() : QString();
    };
    // Rows are read up to the first one with an empty name, and any row after it is left out. A
    // missing cell reads as empty.
    for (int row = 0; row < grid.rowCount() && !cell(row, NameColumn).isEmpty(); ++row)
        list.push_back({cell(row, NameColumn), cell(row, MassColumn), cell(row, ShownColumn)});
    return list;
}

void RecipeController::setIngredients(const std::vector<Ingredient> &list)
{
    QTableWidget &grid = *m_page.ingredients;
    // Signals are blocked so that adding the items emits no itemChanged, which would otherwise
    // refill the card block once per cell.
    const QSignalBlocker quiet(&grid);
    grid.setRowCount(int(list.size()));
    for (int row = 0; row < int(list.size()); ++row) {
        const Ingredient &ingredient = list[size_t(row)];
        const std::array<QString, 3> texts {ingredient.name, ingredient.mass, ingredient.shownMass};
        for (int column = NameColumn; column <= ShownColumn; ++column) {
            auto *item = new QTableWidgetItem(texts[size_t(column)]);
            // Only the shown mass can be edited; the name and the mass stay as they were added.
            if (column != ShownColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid.setItem(row, column, item);
        }
        // The remove column holds only an icon; a click on it is handled by the cellClicked
        // connection.
        auto *remove = new QTableWidgetItem(deleteIcon(), QString());
        remove->setFlags(remove->flags() & ~Qt::ItemIsEditable);
        grid.setItem(row, RemoveColumn, remove);
    }
}

void RecipeController::refillIngredientBlock()
{
    QString text;
    // One line per ingredient: name, a space, the shown mass, then a space and CR LF. Example:
    // name Flour with shown mass 200 g gives "Flour 200 g \r\n".
    for (const Ingredient &ingredient : ingredients())
        text += ingredient.name + u' ' + ingredient.shownMass + u" \r\n"_s;
    m_page.card->ingredients->setText(text);
}

void RecipeController::AddIngredient()
{
    // Nothing is added while no product is current.
    const QString product = m_context.currentProduct();
    if (product.isEmpty())
        return;
    // cleanText gives the spin box's text without prefix or suffix; the shown mass appends the
    // grams text to it.
    const QString mass = m_window.nutritionPage()->portionMass->cleanText();
    // The ingredient is appended as a new row even when the product is already listed.
    std::vector<Ingredient> list = ingredients();
    list.push_back({product, mass, mass + u' ' + m_context.TextByNumber(kGramsText)});
    setIngredients(list);
    refillIngredientBlock();
}

void RecipeController::RemoveIngredient(int row)
{
    // The focus change can bring a FocusIn to eventFilter, which then selects the instructions
    // block.
    m_page.instructions->setFocus();
    std::vector<Ingredient> list = ingredients();
    // A row outside the list removes nothing, but the table is still rebuilt from what was read.
    if (row >= 0 && row < int(list.size()))
        list.erase(list.begin() + row);
    setIngredients(list);
    refillIngredientBlock();
}

void RecipeController::FillRecipeNutrients()
{
    // An empty table computes nothing.
    if (m_page.ingredients->rowCount() == 0)
        return;
    const RecipeTotals totals = RecipeNutrientTotals(m_context.databases(), ingredients());
    // An unreadable mass shows its message and leaves the nutrient block as it was.
    if (totals.unreadableMass)
        return m_context.showError(
            &m_window, m_context.TextByNumber(kUnreadableMassForNutrients).arg(*totals.unreadableMass));
    m_page.card->nutrients->setText(recipeNutrientLines(totals, m_context.texts()));
    m_page.card->arrange();
}

void RecipeController::AddRecipeToDiary()
{
    NutritionPage &nutrition = *m_window.nutritionPage();
    // The entry's moment comes from the nutrition page's date and time fields.
    const QDateTime moment(nutrition.diaryDate()->date(), nutrition.entryTime()->time());
    const std::optional<QString> refused
        = vantelo::AddRecipeToDiary(m_context.databases(), m_context.CurrentProfile(), moment, ingredients());
    // A refusal names what could not be read; on success the day view is refreshed.
    if (refused)
        return m_context.showError(&m_window, m_context.TextByNumber(kUnreadableMassForDiary).arg(*refused));
    m_window.dayView()->refresh();
}

// ------------------------------------------------------------ pictures

void RecipeController::choosePicture(bool background)
{
    const QString path = m_chooseFile();
    // A cancelled choice changes nothing.
    if (path.isEmpty())
        return;
    QFile file(path);
    QImage image;
    // Any format QImage reads is accepted and stored re-encoded as PNG. A file that cannot be
    // opened or decoded shows a message and changes nothing.
    if (!file.open(QIODevice::ReadOnly) || !image.loadFromData(file.readAll()))
        return m_context.showError(&m_window, m_context.TextByNumber(kUnshownPicture).arg(path));
    (background ? m_background : m_picture) = {RecipeImage::Kind::Png, pngOf(image)};
    (background ? m_page.card->background : m_page.card->picture)->setPixmap(QPixmap::fromImage(image));
    (background ? m_page.backgroundPath : m_page.picturePath)->setText(path);
}

void RecipeController::ShowCardPicture()
{
    // Made after the main window, the picture window is found when used.
    if (auto *window = m_window.findChild<CardPictureWindow *>(u"TForm10"_s))
        window->showCard(m_page.card->renderImage(), m_context.TextByNumber(kCardPictureCaption));
}

// ------------------------------------------------------------ the designer

void RecipeController::SelectBlock(CardBlock block)
{
    // The controls are set with the designer off, so their change signals do not write the values
    // back into the block's style.
    m_designerLive = false;
    m_selected = block;
    const BlockStyle &style = m_style.block(block);
    selectColour(*m_page.colour, style.colour);
    // The size box holds whole numbers, so a fractional size is shown truncated.
    m_page.fontSize->setValue(int(style.size));
    // The family is matched ignoring case; a family the box lacks shows its first entry.
    m_page.fontFamily->setCurrentIndex(std::max(0, m_page.fontFamily->findText(style.family, Qt::MatchFixedString)));
    m_page.fontHeading->setText(m_context.TextByNumber(kFontHeading) + u' ' + m_context.TextByNumber(hintText(block)));
    m_designerLive = true;
}

void RecipeController::ApplyStyleControls()
{
    if (!m_designerLive)
        return;
    // Writes all three controls into the selected block, whichever of them changed.
    BlockStyle &style = m_style.block(m_selected);
    style.colour = m_page.colour->currentData().toUInt();
    style.size = m_page.fontSize->value();
    // An empty family text keeps the block's family.
    if (!m_page.fontFamily->currentText().isEmpty())
        style.family = m_page.fontFamily->currentText();
    applyBlockLook(m_selected);
    // The signature takes the title's family and colour, so a title change restyles it.
    if (m_selected == CardBlock::Title)
        StyleSignature();
    m_page.card->arrange();
}

void RecipeController::applyBlockLook(CardBlock block)
{
    QLabel *target = label(block);
    const BlockStyle &style = m_style.block(block);
    // Starts from the label's font, so bold, underline and italic set from the flags stay.
    QFont font = target->font();
    font.setFamily(style.family);
    font.setPointSizeF(style.size);
    target->setFont(font);
    QPalette palette = target->palette();
    palette.setColor(QPalette::WindowText, drawnColour(style.colour));
    target->setPalette(palette);
}

void RecipeController::applyFlags(CardBlock block, const BlockStyle &flags)
{
    QLabel *target = label(block);
    applyFontFlags(*target, flags);
    // The flags are applied left, centre, right: the last one set wins, and
    // none set leaves the alignment as it was.
    Qt::Alignment horizontal = target->alignment() & Qt::AlignHorizontal_Mask;
    // Example: with alleft and alright both set the result is trailing; with none set the title
    // keeps its centre alignment.
    if (flags.alleft)
        horizontal = Qt::AlignLeading;
    if (flags.alcenter)
        horizontal = Qt::AlignHCenter;
    if (flags.alright)
        horizontal = Qt::AlignTrailing;
    target->setAlignment(horizontal | (target->alignment() & Qt::AlignVertical_Mask));
}

void RecipeController::ToggleStyle(bool BlockStyle::*flag)
{
    if (!m_designerLive)
        return;
    // The flag lives in the record that flagsOf names; for the instructions that is the
    // ingredients' record.
    BlockStyle &flags = m_style.block(flagsOf(m_selected));
    flags.*flag = !(flags.*flag);
    // Only the selected label changes now; the other block sharing the
    // flags takes them when the recipe is opened again.
    applyFontFlags(*label(m_selected), flags);
    // Also writes the controls into the selected block and reapplies its font and colour.
    ApplyStyleControls();
}

void RecipeController::AlignBlock(Qt::Alignment alignment)
{
    if (!m_designerLive)
        return;
    BlockStyle &flags = m_style.block(flagsOf(m_selected));
    // Exactly one of the three flags ends up set, so a later applyFlags gives back this same
    // alignment; the vertical alignment stays as it was.
    flags.alleft = alignment == Qt::AlignLeading;
    flags.alcenter = alignment == Qt::AlignHCenter;
    flags.alright = alignment == Qt::AlignTrailing;
    QLabel *target = label(m_selected);
    target->setAlignment(alignment | (target->alignment() & Qt::AlignVertical_Mask));
}

void RecipeController::ResizeCard()
{
    // The style record follows the boxes, so a save stores the size the card actually has.
    m_style.height = float(m_page.cardHeight->value());
    m_style.width = float(m_page.cardWidth->value());
    m_page.card->setCardSize(QSize(m_page.cardWidth->value(), m_page.cardHeight->value()));
    StyleSignature();
}

void RecipeController::StyleSignature()
{
    QLabel *signature = m_page.card->signature;
    const BlockStyle &title = m_style.block(CardBlock::Title);
    QFont font = signature->font();
    font.setFamily(title.family);
    // The signature is always 8 points, whatever the title's size.
    font.setPointSize(8);
    signature->setFont(font);
    QPalette palette = signature->palette();
    palette.setColor(QPalette::WindowText, drawnColour(title.colour));
    signature->setPalette(palette);
    m_page.card->arrange();
}

void RecipeController::ApplyCardSettings(const RecipeSettings &settings)
{
    // The checkbox is set and the label shown or hidden to match, so the visible state is right
    // whether or not toggled fires.
    m_page.showNutrients->setChecked(settings.layout.himVisible);
    m_page.card->nutrients->setVisible(settings.layout.himVisible);
    {
        // Blocked so that setting the boxes does not call ResizeCard while m_style still holds the
        // previous recipe's style.
        const QSignalBlocker quietWidth(m_page.cardWidth);
        const QSignalBlocker quietHeight(m_page.cardHeight);
        m_page.cardWidth->setValue(int(settings.style.width));
        m_page.cardHeight->setValue(int(settings.style.height));
    }
    m_style = settings.style;
    // The boxes' values then go into the new m_style as whole numbers, and the card takes that
    // size.
    ResizeCard();
    for (CardBlock block : {CardBlock::Ingredients, CardBlock::Instructions, CardBlock::Nutrients, CardBlock::Title}) {
        // Each block takes its own font and colour, plus the flags of the record that flagsOf
        // names.
        applyBlockLook(block);
        applyFlags(block, m_style.block(flagsOf(block)));
    }
    // The layout is set after the resize, so the positions are held to the new card size.
    m_page.card->setCardLayout(settings.layout);
    // The controls are set to the instructions block's style with the designer off, and the
    // earlier state is put back afterwards.
    const bool live = std::exchange(m_designerLive, false);
    const BlockStyle &instructions = m_style.block(CardBlock::Instructions);
    m_page.fontFamily->setCurrentIndex(
        std::max(0, m_page.fontFamily->findText(instructions.family, Qt::MatchFixedString)));
    selectColour(*m_page.colour, instructions.colour);
    m_page.fontSize->setValue(int(instructions.size));
    m_designerLive = live;
}

} // namespace vantelo
