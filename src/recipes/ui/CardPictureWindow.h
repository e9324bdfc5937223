#pragma once

#include <QDialog>

class QLabel;

namespace vantelo {

// The picture window (TForm10): the recipe card as an image (Image1), with
// a margin around it; Image2 is kept hidden.
class CardPictureWindow : public QDialog {
    Q_OBJECT

public:
    explicit CardPictureWindow(QWidget *parent = nullptr);

    // Shows the card, the window sized to it plus 20 across and 40 down.
    void showCard(const QImage &card, const QString &caption);

private:
    QLabel *m_image;
};

} // namespace vantelo
