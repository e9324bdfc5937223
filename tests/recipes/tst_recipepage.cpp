/*
 * Drives the running program's recipe page through its widgets. Kitchen starts the program, writes
 * recipe folders under Recepts, switches the nutrition page to the recipe sub-tab and picks
 * recipes the way a user would. Each test then checks what RecipePage, RecipeCard and
 * RecipeController show, save and read back: the card's PNG, block styles, dragging, nutrient
 * totals, diary copies and the messages for unreadable pictures. init sets an English default
 * locale before every test, so numbers on the page use a decimal point. solid and oversizedPng
 * make the picture files these checks need.
 */
#include "Controls.h"
#include "Fixtures.h"
#include "RunningProgram.h"
#include "app/ui/MainWindow.h"
#include "base/AppContext.h"
#include "common/ui/SystemFonts.h"
#include "nutrition/ui/NutritionPage.h"
#include "recipes/ui/RecipeCard.h"
#include "recipes/ui/RecipeController.h"
#include "recipes/ui/RecipePage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace vantelo;
using vantelo::test::RunningProgram;

namespace {

// Index of the recipe sub-tab among the nutrition page's sub-tabs; showPage switches to it.
constexpr int kRecipeTab = 2;

struct Kitchen {
    RunningProgram running;

    // The program is started at construction, and every accessor below relies on it, so a failed
    // start ends the run.
    explicit Kitchen(const QString &marker = QStringLiteral("ENG.txt")) : running(marker)
    {
        if (!running.start())
            qFatal("the program did not start");
    }
    MainWindow &window() { return running.mainWindow(); }
    RecipePage &page() { return *window().recipePage(); }
    RecipeCard &card() { return *page().card; }
    RecipeController &controller() { return *window().recipeController(); }
    QString path(const QString &relative) { return running.folder().filePath(relative); }

    // Sostav.csv is always written, but Settings.ini only when given, so a recipe without settings
    // opens with the defaults.
    void writeRecipe(const QString &name, const QByteArray &sostav, const QByteArray &settings = {})
    {
        QDir(running.folder().path()).mkpath(QStringLiteral("Recepts/") + name);
        running.folder().writeFile(QStringLiteral("Recepts/%1/Sostav.csv").arg(name), sostav);
        if (!settings.isEmpty())
            running.folder().writeFile(QStringLiteral("Recepts/%1/Settings.ini").arg(name), settings);
    }
    void showPage() { window().nutritionPage()->subTabs()->setCurrentIndex(kRecipeTab); }
    // setCurrentIndex does not emit activated, which Qt keeps for user choices, so the signal is
    // sent by hand to open the recipe as a real pick would.
    void pick(const QString &name)
    {
        const int index = page().name->findText(name);
        QVERIFY(index >= 0);
        page().name->setCurrentIndex(index);
        Q_EMIT page().name->activated(index);
    }
};

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A PNG whose header claims 100000 x 100000 pixels, checksums right.
QByteArray oversizedPng()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A real 1 x 1 PNG is the starting point, so only the size fields and their checksum differ
    // from a valid file.
    solid(QSize(1, 1), Qt::red).save(&buffer, "PNG");
    const auto crc32 = [](QByteArrayView bytes) {
        // Bitwise CRC-32 as PNG chunks carry it: start from all ones, fold each byte in low bit
        // first, and invert at the end. The term 0 - (crc & 1) is all ones only when the low bit
        // is set, so the polynomial is applied only then.
        quint32 crc = 0xFFFFFFFF;
        for (char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    };
    // indexOf finds the chunk type, and the 13 data bytes follow it, width first and then height,
    // each four bytes big-endian.
    const qsizetype header = png.indexOf("IHDR");
    const auto put = [&png](qsizetype at, quint32 value) {
        // Writes the most significant byte first, so 100000, which is 0x000186A0, is stored as 00
        // 01 86 A0.
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (24 - 8 * i));
    };
    put(header + 4, 100000);
    put(header + 8, 100000);
    // The checksum covers the four type bytes and the 13 data bytes and sits right after the data,
    // so the chunk still passes its CRC check and only the claimed size is wrong.
    put(header + 4 + 13, crc32(QByteArrayView(png).sliced(header, 4 + 13)));
    return png;
}

} // namespace

class TestRecipePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function, because the number fields on the page follow the default
    // locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void fontFamiliesAreListedByTheirCodes_data();
    void fontFamiliesAreListedByTheirCodes();
    void systemFontsAreListedOnceInOrder();
    void pageShowsItsAddButtonAndOpensTheFirstRecipe();
    void nameBoxOpensOnAPickNeverWhileTyping();
    void ingredientsAndInstructionsFillTheCard();
    void savedCardPictureIsTheCardAsShown_data();
    void savedCardPictureIsTheCardAsShown();
    void sharedBoldAndTitleAlignmentSurviveReopening();
    void settingsOutsideTheBoxesAreHeld();
    void draggingFollowsThePointerAndStaysOnTheCard();
    void nutrientsAndDiaryCopy();
    void unreadablePictureShowsAPlaceholder_data();
    void unreadablePictureShowsAPlaceholder();
    void unreadableChosenPictureKeepsTheOldOne();
    void colourNeverSetIsDrawnOpaque();
};

void TestRecipePage::fontFamiliesAreListedByTheirCodes_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("listed");
    // Only input neighbours that are equal but for case collapse, and the first is kept; the rest
    // is then sorted by character code. In the second row the two spellings are not neighbours, so
    // both stay, with the capital first.
    QTest::newRow("neighbours equal but for case")
        << QStringList {u"Arial"_s, u"arial"_s, u"Bitter"_s} << QStringList {u"Arial"_s, u"Bitter"_s};
    QTest::newRow("equal names apart are both kept")
        << QStringList {u"arial"_s, u"Bitter"_s, u"Arial"_s} << QStringList {u"Arial"_s, u"Bitter"_s, u"arial"_s};
    QTest::newRow("capitals before small letters, Cyrillic last") << QStringList {
        u"Ёлка"_s, u"noto"_s, u"Zed"_s, u"Calibri"_s} << QStringList {u"Calibri"_s, u"Zed"_s, u"noto"_s, u"Ёлка"_s};
    QTest::newRow("empty") << QStringList {} << QStringList {};
}

void TestRecipePage::fontFamiliesAreListedByTheirCodes()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, listed);
    QCOMPARE(listedFontFamilies(families), listed);
}

void TestRecipePage::systemFontsAreListedOnceInOrder()
{
    const QStringList families = systemFontFamilies();
    QVERIFY(!families.isEmpty());
    // Each pair of neighbours must be in strict code order and must differ even when case is
    // ignored, so no family is listed twice in any spelling.
    for (qsizetype i = 1; i < families.size(); ++i) {
        QVERIFY(families[i - 1] < families[i]);
        QVERIFY(families[i - 1].compare(families[i], Qt::CaseInsensitive) != 0);
    }
    Kitchen kitchen;
    QComboBox *list = kitchen.page().fontFamily;
    QCOMPARE(list->count(), families.size());
    // The family box selects the family named here; if the system lacks it, findText and
    // currentIndex are both -1 and still agree.
    QCOMPARE(list->currentIndex(), list->findText(QStringLiteral("Calibri")));
}

void TestRecipePage::pageShowsItsAddButtonAndOpensTheFirstRecipe()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Borsch"), "Beetroot\r\n200\r\n200 g\r\n");
    kitchen.writeRecipe(QStringLiteral("Apple pie"), "Apple\r\n300\r\n3 apples\r\n");
    NutritionPage &nutrition = *kitchen.window().nutritionPage();
    kitchen.showPage();
    // On the recipe sub-tab the add-to-recipe button replaces the add-entry button, and leaving
    // the tab hides it again.
    QVERIFY(nutrition.addToRecipe->isVisibleTo(&nutrition));
    QVERIFY(!nutrition.addEntry->isVisibleTo(&nutrition));
    // The recipes were written Borsch first, yet Apple pie opens, as it is first in the listing.
    QCOMPARE(kitchen.page().name->currentText(), QStringLiteral("Apple pie"));
    QCOMPARE(kitchen.card().title->text(), QStringLiteral("Apple pie"));
    QCOMPARE(kitchen.page().ingredients->rowCount(), 1);
    QVERIFY(kitchen.controller().DesignerLive());

    nutrition.subTabs()->setCurrentIndex(0);
    QVERIFY(!nutrition.addToRecipe->isVisibleTo(&nutrition));
    // Shown again with a recipe open: nothing is opened anew.
    kitchen.page().instructions->setPlainText(QStringLiteral("Bake."));
    kitchen.showPage();
    QCOMPARE(kitchen.page().instructions->toPlainText(), QStringLiteral("Bake."));
}

void TestRecipePage::nameBoxOpensOnAPickNeverWhileTyping()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Borsch"), "Beetroot\r\n200\r\n200 g\r\n");
    kitchen.showPage();
    QCOMPARE(kitchen.page().ingredients->rowCount(), 1);
    QLineEdit *typed = kitchen.page().name->lineEdit();
    typed->clear();
    // Typing into the combo's line edit only retitles the card; no recipe is opened, and relisting
    // keeps the typed text.
    QTest::keyClicks(typed, QStringLiteral("Soup of the day"));
    QCOMPARE(kitchen.card().title->text(), QStringLiteral("Soup of the day"));
    QCOMPARE(kitchen.page().ingredients->rowCount(), 1); // nothing opened or cleared
    kitchen.controller().ListRecipes();
    QCOMPARE(kitchen.page().name->currentText(), QStringLiteral("Soup of the day"));
}

void TestRecipePage::ingredientsAndInstructionsFillTheCard()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Soup"), "Water\r\n500\r\nhalf a litre\r\nSalt\r\n5\r\n5 g\r\n");
    kitchen.showPage();
    // Each card line is the name, the shown mass and a space, ended by CR LF; the numeric mass
    // column is not shown.
    QCOMPARE(kitchen.card().ingredients->text(), QStringLiteral("Water half a litre \r\nSalt 5 g \r\n"));
    // Removing the first row by its remove cell.
    QTableWidget *grid = kitchen.page().ingredients;
    // Column 3 is the remove cell, so a click there deletes that row and the card's list follows.
    Q_EMIT grid->cellClicked(0, 3);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(kitchen.card().ingredients->text(), QStringLiteral("Salt 5 g \r\n"));
    // The shown mass is edited on the card's list.
    grid->item(0, 2)->setText(QStringLiteral("a pinch"));
    QCOMPARE(kitchen.card().ingredients->text(), QStringLiteral("Salt a pinch \r\n"));
    kitchen.page().instructions->setPlainText(QStringLiteral("Boil.\nSalt."));
    QCOMPARE(kitchen.card().instructions->text(), QStringLiteral("Boil.\nSalt."));
}

void TestRecipePage::savedCardPictureIsTheCardAsShown_data()
{
    QTest::addColumn<bool>("tabShown");
    QTest::addColumn<bool>("titleRight");
    QTest::newRow("tab shown, title centred") << true << false;
    QTest::newRow("tab never shown") << false << false;
    QTest::newRow("title at the right") << true << true;
}

// A 640 x 480 card with a blue background, a green picture at a known place
// and a red title: the saved NAME.png shows the background at the corners
// and where the dividers are, the picture only in its rectangle and the
// title's red in its rectangle; it equals the card and the picture window.
void TestRecipePage::savedCardPictureIsTheCardAsShown()
{
    QFETCH(bool, tabShown);
    QFETCH(bool, titleRight);
    Kitchen kitchen;
    const QColor blue(20, 40, 200);
    const QColor green(20, 200, 40);
    QDir().mkpath(kitchen.path(QStringLiteral("pictures")));
    solid(QSize(50, 50), blue).save(kitchen.path(QStringLiteral("pictures/back.png")));
    solid(QSize(20, 20), green).save(kitchen.path(QStringLiteral("pictures/dish.png")));
    kitchen.writeRecipe(QStringLiteral("Card"), "Bread\r\n100\r\n100 g\r\n",
        "[Size]\r\nImageFonwidth=640\r\nImageFonHeight=480\r\nImageReceptawidth=80\r\nImageReceptaHeight=60\r\n"
        "[PosX]\r\nImageReceptaPosX=10\r\n[PosY]\r\nImageReceptaPosY=5\r\n"
        "[View]\r\nLabelReceptTitlecolor=$FFFF0000\r\nLabelReceptTitleSize=20\r\n");
    // Both paths must give the same card, so the saved layout cannot depend on the tab ever having
    // been shown.
    if (tabShown)
        kitchen.showPage();
    else
        kitchen.controller().ListRecipes();
    RecipePage &page = kitchen.page();
    page.name->setEditText(QStringLiteral("Card"));
    kitchen.controller().OpenRecipe(QStringLiteral("Card"));
    QCOMPARE(kitchen.card().size(), QSize(640, 480));
    QStringList files {
        kitchen.path(QStringLiteral("pictures/back.png")), kitchen.path(QStringLiteral("pictures/dish.png"))};
    // The chooser hands out the two files in order: the background click takes back.png and the
    // picture click takes dish.png.
    kitchen.controller().setFileChooser([&files] { return files.takeFirst(); });
    page.chooseBackground->click();
    page.choosePicture->click();
    if (titleRight) {
        kitchen.controller().SelectBlock(CardBlock::Title);
        page.alignRight->click();
    }
    page.save->click();
    QVERIFY(kitchen.running.actionErrors.isEmpty());

    const QImage saved(kitchen.path(QStringLiteral("Recepts/Card/Card.png")));
    QCOMPARE(saved.size(), QSize(640, 480));
    const QImage card = kitchen.card().renderImage().convertToFormat(saved.format());
    QCOMPARE(saved, card);
    // These points lie away from every block, so only the background shows there.
    for (QPoint corner : {QPoint(0, 479), QPoint(639, 479), QPoint(639, 200)})
        QCOMPARE(QColor(saved.pixel(corner)), blue);
    const CardLayout layout = kitchen.card().cardLayout();
    QCOMPARE(QColor(saved.pixel(int(layout.splitter16) + 1, 400)), blue); // where a divider is drawn
    const QRect picture = kitchen.card().picture->geometry();
    QCOMPARE(picture.size(), QSize(80, 60));
    QCOMPARE(QColor(saved.pixel(picture.center())), green);
    QCOMPARE(QColor(saved.pixel(picture.right() + 2, picture.center().y())), blue);

    // The red of the title lies in its rectangle, in the middle or at the
    // right; the signature, in the title's colour, is right-aligned on top.
    const QRect title = kitchen.card().title->geometry();
    const QLabel *signature = kitchen.card().signature;
    // The signature's rectangle is estimated as its text width plus 4, right-aligned in its label
    // and starting at the top, so its red pixels are left out of the title check.
    const int signatureWidth = signature->fontMetrics().horizontalAdvance(signature->text()) + 4;
    const QRect signed_(signature->geometry().right() - signatureWidth, 0, signatureWidth + 1, signature->height());
    int left = saved.width(), right = -1;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            const QColor pixel = saved.pixel(x, y);
            // A pixel counts as title red when red is above 180 and green and blue are below 90,
            // and every such pixel must lie inside the title's geometry.
            if (pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90 && !signed_.contains(x, y)) {
                QVERIFY2(title.contains(x, y), qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right > left);
    // Right alignment leaves a right margin smaller than the left. Centred text leaves margins
    // within 4 pixels of each other: a left edge at 300 and a right edge at 343 give margins of
    // 300 and 297.
    if (titleRight)
        QVERIFY(640 - right < left);
    else
        QVERIFY(std::abs((640 - right) - left) <= 4);

    page.showPicture->click();
    QWidget *pictureWindow = kitchen.window().findChild<QWidget *>(QStringLiteral("TForm10"));
    // The picture window is 20 pixels wider and 40 taller than the 640 x 480 card, and its Image1
    // label holds exactly the saved picture.
    QCOMPARE(pictureWindow->size(), QSize(660, 520));
    const QPixmap shown = pictureWindow->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap();
    QCOMPARE(shown.toImage().convertToFormat(saved.format()), saved);
}

void TestRecipePage::sharedBoldAndTitleAlignmentSurviveReopening()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Stew"), "Beef\r\n300\r\n300 g\r\n");
    kitchen.showPage();
    RecipeController &controller = kitchen.controller();
    controller.SelectBlock(CardBlock::Ingredients);
    // Bold is set with only the ingredients block selected. After saving and reopening, the
    // instructions block is bold too, so the two blocks come back with one shared bold value.
    kitchen.page().bold->click();
    QVERIFY(kitchen.card().ingredients->font().bold());
    QVERIFY(!kitchen.card().instructions->font().bold());
    controller.SelectBlock(CardBlock::Title);
    kitchen.page().alignRight->click();
    // Right alignment sets alright and clears alleft, and after reopening the title is
    // trailing-aligned.
    QVERIFY(controller.style().block(CardBlock::Title).alright);
    QVERIFY(!controller.style().block(CardBlock::Title).alleft);
    kitchen.page().save->click();

    controller.OpenRecipe(QStringLiteral("Stew"));
    QVERIFY(kitchen.card().ingredients->font().bold());
    QVERIFY(kitchen.card().instructions->font().bold());
    QVERIFY(kitchen.card().title->alignment() & Qt::AlignTrailing);
}

void TestRecipePage::settingsOutsideTheBoxesAreHeld()
{
    Kitchen kitchen;
    // 1e999 overflows to infinity and -90000 lies far to the left, yet both blocks must end up
    // overlapping the card.
    kitchen.writeRecipe(QStringLiteral("Narrow"), "Tea\r\n200\r\n1 cup\r\n",
        "[Size]\r\nImageFonwidth=250\r\nImageFonHeight=480\r\n[PosX]\r\nLabelReceptHimPosX=1e999\r\n"
        "LabelmassareceptaPosX=-90000\r\n[View]\r\nLabelmassareceptaAlleft=1\r\nLabelmassareceptaAlright=1\r\n");
    kitchen.showPage();
    kitchen.pick(QStringLiteral("Narrow"));
    // A card width of 250 read from the file is shown and applied as 300.
    QCOMPARE(kitchen.page().cardWidth->value(), 300);
    QCOMPARE(kitchen.card().width(), 300);
    // Both alignment flags: the right one wins.
    QVERIFY(kitchen.card().ingredients->alignment() & Qt::AlignTrailing);
    // A block read far off the card keeps a part of itself on it.
    QVERIFY(kitchen.card().ingredients->geometry().intersects(kitchen.card().rect()));
    QVERIFY(kitchen.card().nutrients->geometry().intersects(kitchen.card().rect()));
}

void TestRecipePage::draggingFollowsThePointerAndStaysOnTheCard()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Toast"), "Bread\r\n50\r\n1 slice\r\n");
    kitchen.showPage();
    RecipeCard &card = kitchen.card();
    QLabel *block = card.instructions;
    const QPoint start = block->pos();
    const QPoint press(10, 10);
    // Dragging uses the held right button. Every move event carries the press point as its global
    // position and changes only the local one.
    QTest::mousePress(block, Qt::RightButton, {}, press);
    QMouseEvent oneAcross(QEvent::MouseMove, QPointF(press + QPoint(1, 0)), block->mapToGlobal(QPointF(press)),
        Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(block, &oneAcross);
    // A one-pixel move leaves the block where it was, while the two-pixel move below shifts it by
    // exactly that offset.
    QCOMPARE(block->pos(), start);
    QMouseEvent twoDown(QEvent::MouseMove, QPointF(press + QPoint(0, 2)), block->mapToGlobal(QPointF(press)),
        Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(block, &twoDown);
    QCOMPARE(block->pos(), start + QPoint(0, 2));
    // Far past the edge: a part of the block stays on the card.
    QMouseEvent away(QEvent::MouseMove, QPointF(press + QPoint(5000, 5000)), block->mapToGlobal(QPointF(press)),
        Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(block, &away);
    QVERIFY(block->geometry().intersects(card.rect()));
    QTest::mouseRelease(block, Qt::RightButton);
    const QPoint released = block->pos();
    // After the release no button is held, so moves no longer drag the block.
    QMouseEvent after(QEvent::MouseMove, QPointF(press + QPoint(-30, -30)), block->mapToGlobal(QPointF(press)),
        Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(block, &after);
    QCOMPARE(block->pos(), released);
}

void TestRecipePage::nutrientsAndDiaryCopy()
{
    Kitchen kitchen;
    // Lentil soup has 10 g of protein per 100 g, and the recipe lists it twice, at 200 g and 50 g.
    // That gives 20 + 5 = 25.0 g of protein and two diary rows at one moment.
    test::addProduct(kitchen.running.program().context().databases().personal(), QStringLiteral("Dish"),
        QStringLiteral("Lentil soup"), {{"Protein", 10}});
    kitchen.writeRecipe(QStringLiteral("Soup bowl"), "Lentil soup\r\n200\r\n1 bowl\r\nLentil soup\r\n50\r\nspoon\r\n");
    kitchen.showPage();
    RecipePage &page = kitchen.page();
    page.showNutrients->setChecked(true);
    QVERIFY(kitchen.card().nutrients->isVisibleTo(&kitchen.card()));
    page.computeNutrients->click();
    QVERIFY(kitchen.running.actionErrors.isEmpty());
    page.toDiary->click();
    // With no ingredients the nutrient block keeps what it shows.
    const QString block = kitchen.card().nutrients->text();
    QVERIFY(block.contains(QStringLiteral(" 25.0 ")));
    // After clear the recipe has no ingredients, and computing again must leave the restored text
    // as it is rather than blank it.
    page.clear->click();
    kitchen.card().nutrients->setText(block);
    page.computeNutrients->click();
    QCOMPARE(kitchen.card().nutrients->text(), block);
    auto rows = kitchen.running.program().context().databases().personal().prepare(
        QStringLiteral("SELECT count(DISTINCT Datetimenow), count(*) FROM Foodprofile"));
    QVERIFY(rows.next());
    QCOMPARE(rows.integer(0), 1);
    QCOMPARE(rows.integer(1), 2);
}

void TestRecipePage::unreadablePictureShowsAPlaceholder_data()
{
    QTest::addColumn<QByteArray>("bytes");
    static constexpr char kRandom[] = "\x89\x13\xfe\x00\x42 not at all";
    QTest::newRow("random bytes") << QByteArray(kRandom, sizeof kRandom - 1);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("This is a note, not a picture.\r\n");
    // A PNG that is valid apart from its claimed size must lead to the same placeholder and
    // message as the other rows.
    QTest::newRow("oversized PNG") << oversizedPng();
}

// A picture that is there but cannot be shown: a placeholder, one message
// naming the file, the rest of the recipe open, and the file left as it is
// by a save.
void TestRecipePage::unreadablePictureShowsAPlaceholder()
{
    QFETCH(QByteArray, bytes);
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Pie"), "Apple\r\n300\r\n3 apples\r\n");
    const QString file = QStringLiteral("Recepts/Pie/PieImageRecepta.png");
    kitchen.running.folder().writeFile(file, bytes);
    kitchen.showPage();
    QCOMPARE(kitchen.page().ingredients->rowCount(), 1);
    QCOMPARE(kitchen.card().title->text(), QStringLiteral("Pie"));
    QVERIFY(kitchen.controller().DesignerLive());
    // The placeholder is a real pixmap, so the picture label is never left empty.
    QVERIFY(!kitchen.card().picture->pixmap().isNull());
    QCOMPARE(kitchen.running.actionErrors.size(), 1);
    QVERIFY(kitchen.running.actionErrors[0].message.contains(QStringLiteral("PieImageRecepta.png")));
    kitchen.page().save->click();
    QFile kept(kitchen.path(file));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Saving must not write the placeholder over the user's file: the bytes on disk are still the
    // ones written above.
    QCOMPARE(kept.readAll(), bytes);
}

void TestRecipePage::unreadableChosenPictureKeepsTheOldOne()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Pie"), "Apple\r\n300\r\n3 apples\r\n");
    solid(QSize(10, 10), Qt::green).save(kitchen.path(QStringLiteral("Recepts/Pie/PieImageRecepta.png")));
    kitchen.running.folder().writeFile(QStringLiteral("broken.png"), "not a picture");
    kitchen.showPage();
    // The picture shown before the bad choice is kept for comparison.
    const QImage before = kitchen.card().picture->pixmap().toImage();
    kitchen.controller().setFileChooser([&kitchen] { return kitchen.path(QStringLiteral("broken.png")); });
    kitchen.page().choosePicture->click();
    QCOMPARE(kitchen.running.actionErrors.size(), 1);
    QVERIFY(kitchen.running.actionErrors[0].message.contains(QStringLiteral("broken.png")));
    QCOMPARE(kitchen.card().picture->pixmap().toImage(), before);
    // The path field still names the recipe's own picture, not broken.png.
    QVERIFY(kitchen.page().picturePath->text().endsWith(QStringLiteral("PieImageRecepta.png")));
}

// A block whose colour was never chosen (0, fully transparent) still shows,
// and the value goes back to the file as it was.
void TestRecipePage::colourNeverSetIsDrawnOpaque()
{
    Kitchen kitchen;
    kitchen.writeRecipe(QStringLiteral("Plain"), "Rice\r\n80\r\n80 g\r\n");
    kitchen.showPage();
    // Colour 0 has alpha 0, yet the label draws with alpha 255; the colour is saved as clBlack and
    // read back as 0 again.
    QCOMPARE(kitchen.controller().style().block(CardBlock::Ingredients).colour, 0u);
    QCOMPARE(kitchen.card().ingredients->palette().color(QPalette::WindowText).alpha(), 255);
    kitchen.page().save->click();
    QFile settings(kitchen.path(QStringLiteral("Recepts/Plain/Settings.ini")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("Labelmassareceptacolor=clBlack"));
    kitchen.controller().OpenRecipe(QStringLiteral("Plain"));
    QCOMPARE(kitchen.controller().style().block(CardBlock::Ingredients).colour, 0u);
}

QTEST_MAIN(TestRecipePage)
#include "tst_recipepage.moc"
