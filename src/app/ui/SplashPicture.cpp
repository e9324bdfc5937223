#include "app/ui/SplashPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vantelo {

namespace {

const QColor kDeepGreen(0x1f, 0x6f, 0x5c);
const QColor kFreshGreen(0x4c, 0xb0, 0x7a);
const QColor kCoral(0xf2, 0x7a, 0x5e);
const QColor kCream(0xfb, 0xf7, 0xef);

// A leaf inside a ring, with a pulse line across it: food and the body.
void drawEmblem(QPainter &painter, QPointF centre, qreal radius)
{
    painter.setPen(QPen(kCream, radius * 0.09));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);

    QPainterPath leaf;
    const QPointF tip = centre + QPointF(radius * 0.45, -radius * 0.55);
    const QPointF stem = centre + QPointF(-radius * 0.45, radius * 0.5);
    leaf.moveTo(stem);
    leaf.cubicTo(centre + QPointF(-radius * 0.6, -radius * 0.3), centre + QPointF(0, -radius * 0.65), tip);
    leaf.cubicTo(centre + QPointF(radius * 0.6, 0), centre + QPointF(radius * 0.2, radius * 0.55), stem);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCream);
    painter.drawPath(leaf);

    QPainterPath pulse;
    pulse.moveTo(centre + QPointF(-radius * 0.8, radius * 0.05));
    pulse.lineTo(centre + QPointF(-radius * 0.25, radius * 0.05));
    pulse.lineTo(centre + QPointF(-radius * 0.1, -radius * 0.3));
    pulse.lineTo(centre + QPointF(radius * 0.08, radius * 0.35));
    pulse.lineTo(centre + QPointF(radius * 0.22, radius * 0.05));
    pulse.lineTo(centre + QPointF(radius * 0.8, radius * 0.05));
    painter.setPen(QPen(kCoral, radius * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(pulse);
}

} // namespace

QPixmap drawSplashPicture(QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient background(area.topLeft(), area.bottomRight());
    background.setColorAt(0, kFreshGreen);
    background.setColorAt(1, kDeepGreen);
    painter.fillRect(area, background);

    const qreal radius = area.height() * 0.24;
    drawEmblem(painter, QPointF(area.center().x(), area.height() * 0.36), radius);

    QFont title = painter.font();
    title.setPixelSize(int(area.height() * 0.16));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kCream);
    const QRectF titleArea(0, area.height() * 0.64, area.width(), area.height() * 0.2);
    painter.drawText(titleArea, Qt::AlignCenter, QStringLiteral("Vantelo"));

    QFont subtitle = title;
    subtitle.setBold(false);
    subtitle.setPixelSize(int(area.height() * 0.075));
    subtitle.setLetterSpacing(QFont::PercentageSpacing, 160);
    painter.setFont(subtitle);
    const QRectF subtitleArea(0, area.height() * 0.83, area.width(), area.height() * 0.12);
    painter.drawText(subtitleArea, Qt::AlignCenter, QStringLiteral("UNIVERSAL"));
    return pixmap;
}

} // namespace vantelo
