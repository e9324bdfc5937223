#include "nutrition/ui/NormsList.h"

#include "common/NumberText.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vantelo {

namespace {

constexpr int kBarWidth = 180;
constexpr int kBarHeight = 16;
constexpr int kLineGap = 2;
constexpr double kNormFontDecrease = 2; // points below SmallFont
constexpr double kSmallestFont = 6;
const QColor kPercentColour(255, 140, 0); // dark orange

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

QFont normFontOf(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(kSmallestFont, font.pointSizeF() - kNormFontDecrease));
    return font;
}

} // namespace

// Paints a row of the norms list: the name in bold, under it the norm in a
// smaller font, and a bar of the day's share with the percent on it. Painting
// the rows, rather than giving each one widgets, keeps a refresh instant.
class NormsList::RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(NormsList &list) : QStyledItemDelegate(&list), m_list(list) { }

    NormRowMetrics metrics;
    QFont smallFont; // SmallFont; the program's default font until start-up sets it

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        // The list's own style, so the window's style sheet reaches the rows.
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        painter->save();
        const NormsList::RowLayout parts = m_list.rowLayout(option.rect);
        const QFont bold = boldOf(smallFont);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(bold);
        painter->drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter, index.data(NormsList::NameRole).toString());
        painter->setFont(normFontOf(smallFont));
        painter->drawText(parts.norm, Qt::AlignLeft | Qt::AlignVCenter, index.data(NormsList::NormRole).toString());

        painter->setPen(Qt::NoPen);
        painter->setBrush(m_list.barColour());
        painter->drawRoundedRect(parts.bar, 3, 3);
        const int progress = std::clamp(index.data(NormsList::ProgressRole).toInt(), 0, 100);
        painter->setBrush(m_list.barFillColour());
        painter->drawRoundedRect(
            QRect(parts.bar.topLeft(), QSize(parts.bar.width() * progress / 100, parts.bar.height())), 3, 3);
        painter->setPen(kPercentColour);
        painter->setFont(bold);
        painter->drawText(parts.bar, Qt::AlignCenter, index.data(NormsList::PercentRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        const int height
            = std::max({contentHeight() + 2 * metrics.spacing, metrics.composite(), metrics.doubledFieldHeight});
        return {kBarWidth + 2 * metrics.spacing, height};
    }

    int contentHeight() const
    {
        return QFontMetrics(boldOf(smallFont)).height() + QFontMetrics(normFontOf(smallFont)).height() + kLineGap
            + kBarHeight;
    }

private:
    const NormsList &m_list;
};

// The content keeps the spacing on the left and sits in the middle of a
// higher row.
NormsList::RowLayout NormsList::rowLayout(const QRect &row) const
{
    const NormRowMetrics &metrics = m_delegate->metrics;
    const int nameHeight = QFontMetrics(boldOf(m_delegate->smallFont)).height();
    const int normHeight = QFontMetrics(normFontOf(m_delegate->smallFont)).height();
    const int left = row.left() + metrics.spacing;
    const int width = row.width() - 2 * metrics.spacing;
    const int top = row.top() + (row.height() - m_delegate->contentHeight()) / 2;
    return {QRect(left, top, width, nameHeight), QRect(left, top + nameHeight, width, normHeight),
        QRect(left, top + nameHeight + normHeight + kLineGap, kBarWidth, kBarHeight)};
}

NormsList::NormsList(QWidget *parent) : QListWidget(parent), m_delegate(new RowDelegate(*this))
{
    setObjectName(QStringLiteral("ListBox3"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(m_delegate);
}

void NormsList::setBarColour(const QColor &colour)
{
    m_barColour = colour;
    viewport()->update();
}

void NormsList::setBarFillColour(const QColor &colour)
{
    m_barFillColour = colour;
    viewport()->update();
}

void NormsList::fill(const std::vector<TParam> &parameters)
{
    clear();
    for (const TParam &parameter : parameters) {
        auto *item = new QListWidgetItem(this);
        item->setData(NameRole, parameter.Nazvanie);
        item->setData(NormRole, fixedText(parameter.ValueMax, 4) + u' ' + parameter.Razmernosstr);
        item->setData(PercentRole, parameter.ValuePercentString);
        item->setData(ProgressRole, parameter.Progress);
    }
}

void NormsList::setRowMetrics(int dateFieldHeight)
{
    m_delegate->metrics.doubledFieldHeight = 2 * dateFieldHeight;
    scheduleDelayedItemsLayout();
}

void NormsList::setSmallFont(const QFont &timeFieldFont)
{
    QFont font;
    if (timeFieldFont.pointSizeF() > 0)
        font.setPointSizeF(timeFieldFont.pointSizeF());
    else
        font.setPixelSize(timeFieldFont.pixelSize());
    m_delegate->smallFont = font;
    scheduleDelayedItemsLayout();
}

const NormRowMetrics &NormsList::rowMetrics() const
{
    return m_delegate->metrics;
}

const QFont &NormsList::smallFont() const
{
    return m_delegate->smallFont;
}

} // namespace vantelo
