#include "nutrition/ui/NormsList.h"

#include "common/NumberText.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vantelo {

namespace {

constexpr int kBarWidth = 180;

QWidget *rowWidget(const TParam &parameter, const QString &norm)
{
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(1);

    auto *name = new QLabel(parameter.Nazvanie);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);

    auto *normText = new QLabel(norm);
    QFont small = normText->font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
    normText->setFont(small);
    normText->setStyleSheet(QStringLiteral("color: #5b6864;"));

    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(std::clamp(parameter.Progress, 0, 100));
    bar->setFormat(parameter.ValuePercentString);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFixedWidth(kBarWidth);
    bar->setStyleSheet(QStringLiteral("QProgressBar { color: rgb(255, 140, 0); font-weight: 600; }"));

    layout->addWidget(name);
    layout->addWidget(normText);
    layout->addWidget(bar);
    return row;
}

} // namespace

NormsList::NormsList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("ListBox3"));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void NormsList::fill(const std::vector<TParam> &parameters)
{
    clear();
    for (const TParam &parameter : parameters) {
        const QString norm = fixedText(parameter.ValueMax, 4) + u' ' + parameter.Razmernosstr;
        auto *item = new QListWidgetItem(this);
        item->setData(NameRole, parameter.Nazvanie);
        item->setData(NormRole, norm);
        item->setData(PercentRole, parameter.ValuePercentString);
        item->setData(ProgressRole, parameter.Progress);
        QWidget *row = rowWidget(parameter, norm);
        item->setSizeHint(row->sizeHint());
        setItemWidget(item, row);
    }
}

} // namespace vantelo
