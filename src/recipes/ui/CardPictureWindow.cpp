/*
 * Shows a rendered card as a pixmap in a dialog, with the label Image1 at the card's size in the
 * top-left corner and a second label, Image2, created hidden.
 */
#include "recipes/ui/CardPictureWindow.h"

#include "common/ui/Named.h"

#include <QLabel>

namespace vantelo {

CardPictureWindow::CardPictureWindow(QWidget *parent) : QDialog(parent), m_image(named("Image1", new QLabel(this)))
{
    named("Image2", new QLabel(this))->hide();
}

void CardPictureWindow::showCard(const QImage &card, const QString &caption)
{
    resize(card.width() + 20, card.height() + 40);
    m_image->setGeometry(QRect(QPoint(0, 0), card.size()));
    m_image->setPixmap(QPixmap::fromImage(card));
    setWindowTitle(caption);
    show();
}

} // namespace vantelo
