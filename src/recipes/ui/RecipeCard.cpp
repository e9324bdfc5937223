/*
 * Lays out the recipe card by hand from a CardLayout. Each text block and the picture sits at an
 * offset inside an area, and the areas are bounded by the title's bottom edge and by the dividers
 * at splitter16 and splitter17; splitter14 is only drawn. Dragging a divider with the left button,
 * or an element with the right button, changes m_layout, runs arrange() again and emits
 * layoutChanged. A left click on a text block comes out as blockClicked. renderImage() draws the
 * placed children into an image, with the dividers hidden.
 */
#include "recipes/ui/RecipeCard.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <functional>

namespace vantelo {

namespace {

// Width of a vertical divider and height of the horizontal one; areaOf also leaves this gap
// between an area and the divider before it.
constexpr int kDividerThickness = 4;
// However far an element is dragged or read, this much of it stays on the
// card, so it can always be taken again.
constexpr int kKeptOnCard = 16;

// Makes a transparent, word-wrapped text block aligned to the top leading corner; the constructor
// overrides wrapping and alignment for the title and the signature.
QLabel *cardText(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

// A line between two areas of the card, moved with the left button.
class CardDivider : public QFrame {
public:
    // A vertical divider is dragged sideways, so it shows the horizontal resize cursor; a
    // horizontal one shows the vertical cursor.
    CardDivider(const char *name, Qt::Orientation orientation, QWidget *parent)
        : QFrame(parent), m_orientation(orientation)
    {
        setObjectName(QString::fromLatin1(name));
        setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        setStyleSheet(QStringLiteral("background: rgba(120, 120, 120, 90);"));
    }

    // Called on each left-button move with x for a vertical divider and y for a horizontal one. It
    // is called without a check, so it must be set before the divider gets mouse moves; the
    // RecipeCard constructor sets it for all three.
    std::function<void(double)> moved; // to the pointer's place on the card

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Moves with no left button held, such as hovering, move nothing.
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // The divider is a child of the card, so mapping to its parent gives card coordinates.
        const QPointF onCard = mapToParent(event->position());
        moved(m_orientation == Qt::Vertical ? onCard.x() : onCard.y());
    }

private:
    Qt::Orientation m_orientation;
};

RecipeCard::RecipeCard(QWidget *parent)
    : QWidget(parent),
      background(new QLabel(this)),
      title(cardText("LabelReceptTitle", this)),
      nutrients(cardText("LabelReceptHim", this)),
      picture(new QLabel(this)),
      ingredients(cardText("LabelSostavRecepta", this)),
      instructions(cardText("LabelDeistviyaRecepta", this)),
      signature(cardText("LabelReceptSign", this)),
      m_splitter14(new CardDivider("Splitter14", Qt::Vertical, this)),
      m_splitter16(new CardDivider("Splitter16", Qt::Vertical, this)),
      m_splitter17(new CardDivider("Splitter17", Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("FramedScrollBoxRec"));
    setAutoFillBackground(true);
    background->setObjectName(QStringLiteral("ImageFon"));
    background->setScaledContents(true);
    picture->setObjectName(QStringLiteral("ImageRecepta"));
    picture->setScaledContents(true);
    title->setWordWrap(false);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    signature->setWordWrap(false);
    signature->setText(QStringLiteral("Vantelo"));
    signature->setAlignment(Qt::AlignTrailing | Qt::AlignTop);
    // Lowered under every sibling so the stretched background is drawn behind the blocks.
    background->lower();
    // These five route their mouse events through eventFilter. The background and the signature do
    // not, so they can be neither clicked nor dragged.
    for (QWidget *element :
        {static_cast<QWidget *>(title), static_cast<QWidget *>(nutrients), static_cast<QWidget *>(picture),
            static_cast<QWidget *>(ingredients), static_cast<QWidget *>(instructions)})
        element->installEventFilter(this);

    // Binds a divider to the CardLayout field it sets, through a pointer to member.
    const auto divider = [this](CardDivider *line, double CardLayout::*position) {
        line->moved = [this, line, position](double to) {
            // splitter17 is horizontal, so it is held within the height; the other two are held
            // within the width.
            const double limit = line == m_splitter17 ? height() : width();
            // Example: on a 640-wide card, splitter16 dragged to x 700 is stored as 624, and one
            // dragged to -5 is stored as 16.
            m_layout.*position = std::clamp(to, double(kKeptOnCard), limit - kKeptOnCard);
            arrange();
            Q_EMIT layoutChanged();
        };
    };
    divider(m_splitter14, &CardLayout::splitter14);
    divider(m_splitter16, &CardLayout::splitter16);
    divider(m_splitter17, &CardLayout::splitter17);
    setCardSize(QSize(640, 480));
}

// A fixed size means the page around the card never stretches it; every element is then placed
// again for that size.
void RecipeCard::setCardSize(QSize size)
{
    setFixedSize(size);
    arrange();
}

void RecipeCard::setCardLayout(const CardLayout &layout)
{
    m_layout = layout;
    // This first arrange() gives the elements the sizes that keptOnCard measures them by; the
    // second call below places them at the clamped positions.
    arrange();
    // A position read from a file is held to the card like a dragged one.
    for (QObject *element : {static_cast<QObject *>(picture), static_cast<QObject *>(ingredients),
             static_cast<QObject *>(instructions), static_cast<QObject *>(nutrients)})
        *positionOf(element) = keptOnCard(element, *positionOf(element));
    arrange();
}

// Bottom edge of the title, from its stored y and its preferred height. Example: a title at y 0
// with a preferred height of 22 gives 22.
int RecipeCard::titleBottom() const
{
    return int(m_layout.title.y()) + title->sizeHint().height();
}

// The area an element's stored position counts from.
QRect RecipeCard::areaOf(QObject *element) const
{
    // A title moved above the card would give a negative top, so the top is held at 0.
    const int top = std::max(0, titleBottom());
    const int column = int(m_layout.splitter16);
    const int row = int(m_layout.splitter17);
    // Example with splitter16 at 350, splitter17 at 200 and the title's bottom at 22, on a 640 ×
    // 480 card: the nutrients get (354, 22, 286, 458), the instructions get (0, 204, 350, 276),
    // and the picture and ingredients share (0, 22, 350, 178).
    if (element == nutrients)
        return QRect(column + kDividerThickness, top, width() - column - kDividerThickness, height() - top);
    if (element == instructions)
        return QRect(0, row + kDividerThickness, column, height() - row - kDividerThickness);
    if (element == title)
        return rect();
    return QRect(0, top, column, row - top); // the picture and the ingredients
}

// The stored offset an element is dragged by. It is null for the title and any other element, and
// eventFilter takes null as "not draggable".
QPointF *RecipeCard::positionOf(QObject *element)
{
    if (element == nutrients)
        return &m_layout.nutrients;
    if (element == instructions)
        return &m_layout.instructions;
    if (element == ingredients)
        return &m_layout.ingredients;
    if (element == picture)
        return &m_layout.picture;
    return nullptr;
}

// Keeps at least kKeptOnCard pixels of the element inside the card on each axis, with the offset
// counted from the corner of its area. Example: a 100-wide ingredients block, in an area starting
// at x 0 on a 640-wide card, may take x from -84 to 624.
QPointF RecipeCard::keptOnCard(QObject *element, QPointF position) const
{
    const QRect area = areaOf(element);
    // Each caller passes one of the card's labels, so the static cast holds.
    const auto *widget = static_cast<const QWidget *>(element);
    const double x = std::clamp(
        position.x(), double(kKeptOnCard - widget->width() - area.left()), double(width() - kKeptOnCard - area.left()));
    const double y = std::clamp(
        position.y(), double(kKeptOnCard - widget->height() - area.top()), double(height() - kKeptOnCard - area.top()));
    return {x, y};
}

void RecipeCard::arrange()
{
    background->setGeometry(rect());
    // The signature spans the top of the card at its preferred height; its trailing alignment puts
    // the text at the right.
    signature->setGeometry(0, 0, width(), signature->sizeHint().height());
    // The title is as wide as the card and starts at its stored x, so a nonzero x shifts its
    // centred text as well.
    title->setGeometry(int(m_layout.title.x()), int(m_layout.title.y()), width(), title->sizeHint().height());

    // The picture keeps the stored pictureWidth × pictureHeight and is not limited to its area.
    const QRect top = areaOf(picture);
    picture->setGeometry(top.left() + int(m_layout.picture.x()), top.top() + int(m_layout.picture.y()),
        int(m_layout.pictureWidth), int(m_layout.pictureHeight));
    // A text block reaches from its offset to the right and bottom edges of its area, but is never
    // smaller than 32 × 16. Example: ingredients at (92, 3) in the area (0, 22, 350, 178) get x
    // 92, y 25, width 349 - 92 = 257 and height 199 - 25 = 174.
    const auto place = [this](QLabel *block, QPointF offset) {
        const QRect area = areaOf(block);
        const int x = area.left() + int(offset.x());
        const int y = area.top() + int(offset.y());
        block->setGeometry(x, y, std::max(kKeptOnCard * 2, area.right() - x), std::max(kKeptOnCard, area.bottom() - y));
    };
    place(ingredients, m_layout.ingredients);
    place(instructions, m_layout.instructions);
    place(nutrients, m_layout.nutrients);

    // splitter16 runs from below the title to the bottom. splitter14 runs from below the title
    // down to splitter17, and has no height when splitter17 is above the title. splitter17 runs
    // from the left edge to splitter16.
    const int topOfColumns = std::max(0, titleBottom());
    m_splitter16->setGeometry(int(m_layout.splitter16), topOfColumns, kDividerThickness, height() - topOfColumns);
    m_splitter14->setGeometry(int(m_layout.splitter14), topOfColumns, kDividerThickness,
        std::max(0, int(m_layout.splitter17) - topOfColumns));
    m_splitter17->setGeometry(0, int(m_layout.splitter17), int(m_layout.splitter16), kDividerThickness);
    // Raised after the blocks are placed, so the dividers stay above any block dragged over them
    // and the signature stays above everything.
    for (QWidget *line : {m_splitter14, m_splitter16, m_splitter17})
        line->raise();
    signature->raise();
}

QImage RecipeCard::renderImage()
{
    // Placed first, so the image matches the current layout even when the card is not shown.
    arrange();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // With only DrawChildren the card's own background is not painted, so the window colour is
    // filled in first.
    image.fill(palette().color(QPalette::Window));
    const std::array<QWidget *, 3> dividers {m_splitter14, m_splitter16, m_splitter17};
    // The dividers are hidden just for this render and shown again after it.
    for (QWidget *line : dividers)
        line->setVisible(false);
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (QWidget *line : dividers)
        line->setVisible(true);
    return image;
}

bool RecipeCard::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every event type; the cast gives null for events that are not mouse events.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!mouse)
            break;
        // Every watched element is a QLabel, so the static cast holds. A left click on the picture
        // selects nothing.
        if (mouse->button() == Qt::LeftButton && watched != picture)
            Q_EMIT blockClicked(static_cast<QLabel *>(watched));
        // Only an element with a stored position can be dragged, so a right press on the title
        // starts nothing.
        if (mouse->button() == Qt::RightButton && positionOf(watched)) {
            m_dragged = watched;
            m_pressPoint = mouse->position();
        }
        break;
    case QEvent::MouseMove:
        // The element follows the pointer, so in the element's own coordinates the pointer stays
        // near the press point, and each difference is the move since the last placement. Example:
        // a difference of (5, 1) moves the element 5 to the right and not down.
        if (mouse && watched == m_dragged) {
            // Per axis, a move of more than one pixel moves the element by
            // the difference, so it follows the pointer.
            QPointF *position = positionOf(watched);
            const QPointF difference = mouse->position() - m_pressPoint;
            QPointF moved = *position;
            if (std::abs(difference.x()) > 1)
                moved.rx() += difference.x();
            if (std::abs(difference.y()) > 1)
                moved.ry() += difference.y();
            if (moved != *position) {
                *position = keptOnCard(watched, moved);
                arrange();
                Q_EMIT layoutChanged();
            }
        }
        break;
    case QEvent::MouseButtonRelease:
    // Releasing the button, or the pointer leaving the element, ends the drag; a new right press
    // is needed to take the element again.
    case QEvent::Leave:
        if (watched == m_dragged)
            m_dragged = nullptr;
        break;
    default:
        break;
    }
    // Events are never consumed, so the labels still receive them.
    return QWidget::eventFilter(watched, event);
}

} // namespace vantelo
