#include "nutrition/ui/NormsList.h"

#include "common/NumberText.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vantelo {

namespace {

constexpr int kBarWidth = 180;
constexpr int kBarHeight = 16;
constexpr int kMargin = 6;
// The dark-orange percent reads at 4.5:1 or more on both parts of the bar,
// which are dark for it in every look.
const QColor kPercentColour(255, 140, 0);
const QColor kBarColour(0x1b, 0x40, 0x2e);
const QColor kBarBackground(0x2b, 0x27, 0x23);

// Paints a row of the norms list: the name in bold, under it the norm in a
// smaller font, and a bar of the day's share with the percent on it. Painting
// the rows, rather than giving each one widgets, keeps a refresh instant.
class NormRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        painter->save();
        const QRect area = option.rect.adjusted(kMargin, 3, -kMargin, -3);
        QFont bold = option.font;
        bold.setBold(true);
        const QFont small = smallFont(option.font);
        const int nameHeight = QFontMetrics(bold).height();
        const int normHeight = QFontMetrics(small).height();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(bold);
        painter->drawText(QRect(area.left(), area.top(), area.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(NormsList::NameRole).toString());
        painter->setFont(small);
        painter->drawText(QRect(area.left(), area.top() + nameHeight, area.width(), normHeight),
            Qt::AlignLeft | Qt::AlignVCenter, index.data(NormsList::NormRole).toString());

        const QRect bar(area.left(), area.top() + nameHeight + normHeight + 2, kBarWidth, kBarHeight);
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

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        QFont bold = option.font;
        bold.setBold(true);
        return {kBarWidth + 2 * kMargin,
            QFontMetrics(bold).height() + QFontMetrics(smallFont(option.font)).height() + kBarHeight + 10};
    }

private:
    static QFont smallFont(QFont font)
    {
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 2));
        return font;
    }
};

} // namespace

NormsList::NormsList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ListBox3"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new NormRowDelegate(this));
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

} // namespace vantelo
