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
// The dark-orange percent reads at 4.5:1 or more on both parts of the bar,
// which are dark for it in every look.
const QColor kPercentColour(255, 140, 0);
const QColor kBarColour(0x1b, 0x40, 0x2e);
const QColor kBarBackground(0x2b, 0x27, 0x23);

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
    using QStyledItemDelegate::QStyledItemDelegate;

    NormRowMetrics metrics;
    QFont smallFont; // SmallFont; the program's default font until start-up sets it

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        painter->save();
        const QFont bold = boldOf(smallFont);
        const QFont normFont = normFontOf(smallFont);
        const int nameHeight = QFontMetrics(bold).height();
        const int normHeight = QFontMetrics(normFont).height();
        // The content keeps the spacing on the left and sits in the middle of a higher row.
        const int left = option.rect.left() + metrics.spacing;
        const int width = option.rect.width() - 2 * metrics.spacing;
        const int top = option.rect.top() + (option.rect.height() - contentHeight()) / 2;
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(bold);
        painter->drawText(QRect(left, top, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(NormsList::NameRole).toString());
        painter->setFont(normFont);
        painter->drawText(QRect(left, top + nameHeight, width, normHeight), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(NormsList::NormRole).toString());

        const QRect bar(left, top + nameHeight + normHeight + kLineGap, kBarWidth, kBarHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kBarBackground);
        painter->drawRoundedRect(bar, 3, 3);
        const int progress = std::clamp(index.data(NormsList::ProgressRole).toInt(), 0, 100);
        painter->setBrush(kBarColour);
        painter->drawRoundedRect(QRect(bar.topLeft(), QSize(bar.width() * progress / 100, bar.height())), 3, 3);
        painter->setPen(kPercentColour);
        painter->setFont(bold);
        painter->drawText(bar, Qt::AlignCenter, index.data(NormsList::PercentRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        const int height
            = std::max({contentHeight() + 2 * metrics.spacing, metrics.composite(), metrics.doubledFieldHeight});
        return {kBarWidth + 2 * metrics.spacing, height};
    }

private:
    int contentHeight() const
    {
        return QFontMetrics(boldOf(smallFont)).height() + QFontMetrics(normFontOf(smallFont)).height() + kLineGap
            + kBarHeight;
    }
};

NormsList::NormsList(QWidget *parent) : QListWidget(parent), m_delegate(new RowDelegate(this))
{
    setObjectName(QStringLiteral("ListBox3"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(m_delegate);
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
