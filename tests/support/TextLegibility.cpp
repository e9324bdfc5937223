#include "TextLegibility.h"

#include "nutrition/ui/NormsList.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QtCharts/QChartView>

#include <cmath>
#include <functional>

namespace vantelo::test {

namespace {

constexpr double kNeeded = 4.5;
constexpr double kNeededDisabled = 3.0;

double luminance(QColor colour)
{
    const auto channel = [](double value) {
        value /= 255;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// Collects the text spots of one control of a window, given areas in the
// control's coordinates (or its viewport's).
class SpotCollector {
public:
    SpotCollector(const QWidget &window, const QWidget &control) : m_window(window), m_control(control) { }

    // A text in an area of a child of the control (its viewport), or of the
    // control itself.
    void add(const QString &text, const QRect &area, bool enabled = true, const QWidget *surface = nullptr)
    {
        if (text.trimmed().isEmpty() || area.width() < 4 || area.height() < 4)
            return;
        const QWidget &on = surface ? *surface : m_control;
        const QRect visible = on.visibleRegion().boundingRect().intersected(area);
        if (visible.height() < 6 || visible.width() < 4)
            return;
        m_spots.push_back(
            {owner(), text, visible.translated(on.mapTo(&m_window, QPoint())), enabled && m_control.isEnabled()});
    }

    // A text across a bar filled up to fillEnd: the filled part and the rest
    // are drawn in different colours, so each is a spot of its own, kept off
    // the edge between them.
    void addAcrossBar(const QString &text, const QRect &textArea, const QRect &bar, int fillEnd)
    {
        constexpr int kEdgeGap = 2;
        const QRect band(textArea.left(), bar.top(), textArea.width(), bar.height());
        add(text, band.intersected(QRect(QPoint(bar.left(), bar.top()), QPoint(fillEnd - kEdgeGap, bar.bottom()))));
        add(text, band.intersected(QRect(QPoint(fillEnd + kEdgeGap, bar.top()), bar.bottomRight())));
    }

    QList<TextSpot> spots() const { return m_spots; }

private:
    QString owner() const
    {
        QStringList names;
        for (const QWidget *w = &m_control; w; w = w->parentWidget()) {
            if (!w->objectName().isEmpty())
                names.prepend(w->objectName());
            if (w == &m_window)
                break;
        }
        if (m_control.objectName().isEmpty())
            names << QString::fromLatin1(m_control.metaObject()->className());
        return names.join(u'/');
    }

    const QWidget &m_window;
    const QWidget &m_control;
    QList<TextSpot> m_spots;
};

bool insideRecipeCard(const QWidget &control)
{
    for (const QWidget *w = control.parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == u"FramedScrollBoxRec")
            return true;
    }
    return false;
}

void buttonSpots(SpotCollector &spots, const QAbstractButton &button)
{
    const QStyle &style = *button.style();
    QRect area = button.rect();
    if (qobject_cast<const QCheckBox *>(&button))
        area.setLeft(style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button)
            + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button));
    else if (qobject_cast<const QRadioButton *>(&button))
        area.setLeft(style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button)
            + style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button));
    else
        area.adjust(4, 4, -4, -4); // off the button's frame
    if (const auto *tool = qobject_cast<const QToolButton *>(&button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return; // the text is not drawn
    spots.add(QString(button.text()).remove(u'&'), area);
}

void comboSpots(SpotCollector &spots, const QComboBox &combo)
{
    if (combo.isEditable())
        return; // its line edit shows the text
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    const QRect field
        = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    spots.add(combo.currentText(), field);
}

void groupBoxSpots(SpotCollector &spots, const QGroupBox &box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    spots.add(box.title(), box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box));
}

void lineEditSpots(SpotCollector &spots, const QLineEdit &edit)
{
    const int inset = edit.hasFrame() ? 3 : 1;
    const bool placeholder = edit.text().isEmpty();
    spots.add(
        placeholder ? edit.placeholderText() : edit.displayText(), edit.rect().adjusted(inset, inset, -inset, -inset));
}

void tabSpots(SpotCollector &spots, const QTabBar &bar)
{
    for (int i = 0; i < bar.count(); ++i) {
        if (bar.isTabVisible(i))
            spots.add(QString(bar.tabText(i)).remove(u'&'), bar.tabRect(i).adjusted(4, 3, -4, -4), bar.isTabEnabled(i));
    }
}

void actionSpots(SpotCollector &spots, const QWidget &owner, const std::function<QRect(QAction *)> &geometry)
{
    for (QAction *action : owner.actions()) {
        if (action->isVisible() && !action->isSeparator())
            spots.add(action->text().remove(u'&'), geometry(action).adjusted(2, 1, -2, -1), action->isEnabled());
    }
}

void headerSpots(SpotCollector &spots, const QHeaderView &header)
{
    if (!header.model())
        return;
    const bool across = header.orientation() == Qt::Horizontal;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const int start = header.sectionViewportPosition(section);
        const int size = header.sectionSize(section);
        const QRect area = across ? QRect(start, 0, size, header.height()) : QRect(0, start, header.width(), size);
        spots.add(header.model()->headerData(section, header.orientation()).toString(), area.adjusted(3, 3, -3, -3),
            true, header.viewport());
    }
}

// The norms list paints its rows itself: the name, the norm and the percent
// on the bar of the day's share.
void normsSpots(SpotCollector &spots, const NormsList &list)
{
    const QRect shown = list.viewport()->rect();
    QFont bold = list.font();
    bold.setBold(true);
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        const QRect rect = list.visualRect(index);
        if (!shown.contains(rect))
            continue;
        const NormsList::RowLayout parts = list.rowLayout(rect);
        spots.add(index.data(NormsList::NameRole).toString(), parts.name, true, list.viewport());
        spots.add(index.data(NormsList::NormRole).toString(), parts.norm, true, list.viewport());
        const QString percent = index.data(NormsList::PercentRole).toString();
        const QRect textArea = QFontMetrics(bold).boundingRect(parts.bar, Qt::AlignCenter, percent);
        const int progress = std::clamp(index.data(NormsList::ProgressRole).toInt(), 0, 100);
        spots.addAcrossBar(percent, textArea, parts.bar, parts.bar.left() + parts.bar.width() * progress / 100);
    }
}

void itemViewSpots(SpotCollector &spots, const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    const QRect shown = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect cell = view.visualRect(index);
            // A cell cut off at the top or bottom may show no text at all.
            if (cell.top() < shown.top() || cell.bottom() > shown.bottom())
                continue;
            spots.add(index.data().toString(), cell.adjusted(1, 1, -1, -1).intersected(shown),
                model->flags(index).testFlag(Qt::ItemIsEnabled), view.viewport());
        }
    }
}

// A memo's text, anywhere in its viewport.
void memoSpots(SpotCollector &spots, const QString &text, const QWidget &viewport)
{
    spots.add(text, viewport.rect().adjusted(2, 2, -2, -2), true, &viewport);
}

void progressSpots(SpotCollector &spots, const QProgressBar &bar)
{
    if (!bar.isTextVisible() || bar.maximum() <= bar.minimum())
        return;
    const QRect inner = bar.rect().adjusted(2, 2, -2, -2);
    const QRect textArea = bar.fontMetrics().boundingRect(inner, Qt::AlignCenter, bar.text());
    const double share = double(bar.value() - bar.minimum()) / (bar.maximum() - bar.minimum());
    spots.addAcrossBar(bar.text(), textArea, inner, bar.rect().left() + int(bar.rect().width() * share));
}

// Every text a chart draws: title, axis titles and labels, legend entries.
void chartSpots(SpotCollector &spots, const QChartView &view)
{
    QList<QGraphicsItem *> items = view.chart()->childItems();
    while (!items.isEmpty()) {
        QGraphicsItem *item = items.takeLast();
        items << item->childItems();
        const auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item);
        if (text && text->isVisible()) {
            const QRect area = view.mapFromScene(text->sceneBoundingRect()).boundingRect();
            spots.add(text->toPlainText(), area.adjusted(2, 2, -2, -2), true, view.viewport());
        }
    }
}

void controlSpots(SpotCollector &spots, const QWidget &control)
{
    if (const auto *norms = qobject_cast<const NormsList *>(&control))
        normsSpots(spots, *norms);
    else if (const auto *header = qobject_cast<const QHeaderView *>(&control))
        headerSpots(spots, *header);
    else if (const auto *view = qobject_cast<const QAbstractItemView *>(&control))
        itemViewSpots(spots, *view);
    else if (const auto *label = qobject_cast<const QLabel *>(&control))
        spots.add(label->text(), label->contentsRect());
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        buttonSpots(spots, *button);
    else if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        lineEditSpots(spots, *edit);
    else if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        comboSpots(spots, *combo);
    else if (const auto *box = qobject_cast<const QGroupBox *>(&control))
        groupBoxSpots(spots, *box);
    else if (const auto *tabs = qobject_cast<const QTabBar *>(&control))
        tabSpots(spots, *tabs);
    else if (const auto *menu = qobject_cast<const QMenu *>(&control))
        actionSpots(spots, *menu, [menu](QAction *action) { return menu->actionGeometry(action); });
    else if (const auto *bar = qobject_cast<const QMenuBar *>(&control))
        actionSpots(spots, *bar, [bar](QAction *action) { return bar->actionGeometry(action); });
    else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(&control))
        memoSpots(spots, memo->toPlainText(), *memo->viewport());
    else if (const auto *rich = qobject_cast<const QTextEdit *>(&control))
        memoSpots(spots, rich->toPlainText(), *rich->viewport());
    else if (const auto *progress = qobject_cast<const QProgressBar *>(&control))
        progressSpots(spots, *progress);
    else if (const auto *chart = qobject_cast<const QChartView *>(&control))
        chartSpots(spots, *chart);
}

QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void catchStyleSheetWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QStringLiteral("Could not parse")))
        warnings << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

double measuredContrast(const QImage &picture, const QRect &area)
{
    const qreal scale = picture.devicePixelRatio();
    const QRect pixels = QRect((QPointF(area.topLeft()) * scale).toPoint(), (QSizeF(area.size()) * scale).toSize())
                             .intersected(picture.rect());
    const QImage opaque
        = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(opaque.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[line[x]];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(ground)));
    return best;
}

QList<TextSpot> textSpots(QWidget &window)
{
    QList<TextSpot> spots;
    QList<QWidget *> controls = window.findChildren<QWidget *>();
    controls.prepend(&window);
    for (QWidget *control : controls) {
        if (!control->isVisible() || (control != &window && control->window() != &window) || insideRecipeCard(*control))
            continue;
        SpotCollector collector(window, *control);
        controlSpots(collector, *control);
        spots << collector.spots();
    }
    return spots;
}

QStringList illegibleTexts(QWidget &window)
{
    const QImage grab = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList found;
    for (const TextSpot &spot : textSpots(window)) {
        const double ratio = measuredContrast(grab, spot.area);
        if (ratio < (spot.enabled ? kNeeded : kNeededDisabled))
            found << QStringLiteral("%1 \"%2\"%3 %4:1")
                         .arg(spot.owner, spot.text.left(40), spot.enabled ? QString() : QStringLiteral(" (disabled)"))
                         .arg(ratio, 0, 'f', 2);
    }
    return found;
}

StyleSheetWarnings::StyleSheetWarnings()
{
    warnings.clear();
    previousHandler = qInstallMessageHandler(catchStyleSheetWarnings);
}

StyleSheetWarnings::~StyleSheetWarnings()
{
    qInstallMessageHandler(previousHandler);
}

QStringList StyleSheetWarnings::messages() const
{
    return warnings;
}

} // namespace vantelo::test
