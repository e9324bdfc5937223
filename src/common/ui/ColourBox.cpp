#include "common/ui/ColourBox.h"

#include "common/ui/OpaqueColour.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace vantelo {

namespace {
constexpr QSize kSwatch {48, 16};
} // namespace

ColourBox::ColourBox(QWidget *parent)
    : QPushButton(parent),
      m_choose([](const QColor &current, QWidget *owner) { return QColorDialog::getColor(current, owner); })
{
    setIconSize(kSwatch);
    showColour();
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = m_choose(colour(), window());
        if (!chosen.isValid())
            return;
        setArgb(chosen.rgba());
        Q_EMIT colourChosen();
    });
}

void ColourBox::setArgb(quint32 argb)
{
    m_argb = argb;
    showColour();
}

QColor ColourBox::colour() const
{
    return opaqueColour(m_argb);
}

void ColourBox::showColour()
{
    QPixmap swatch(kSwatch);
    swatch.fill(colour());
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
    setToolTip(colour().name().toUpper());
}

} // namespace vantelo
