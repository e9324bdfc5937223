#pragma once

#include "recipes/RecipeSettings.h"

#include <QFrame>
#include <QImage>

class QLabel;

namespace vantelo {

class CardDivider;

// The recipe card (FramedScrollBoxRec) at its own size: the background
// stretched over it, the title along the top, the picture and the
// ingredients in the top row of the main column, the instructions below
// them, the nutrient block in the right column, and the signature. Three
// dividers, moved with the left button, set the areas; the picture and the
// text blocks other than the title are moved with the right button, and
// every element keeps a part of itself on the card. Everything is placed
// by the card itself, so it draws the same whether shown or not.
class RecipeCard : public QWidget {
    Q_OBJECT

public:
    explicit RecipeCard(QWidget *parent = nullptr);

    QLabel *background; // ImageFon
    QLabel *title; // LabelReceptTitle
    QLabel *nutrients; // LabelReceptHim
    QLabel *picture; // ImageRecepta
    QLabel *ingredients; // LabelSostavRecepta
    QLabel *instructions; // LabelDeistviyaRecepta
    QLabel *signature; // LabelReceptSign

    void setCardSize(QSize size);
    // Positions of the elements and the dividers; the nutrient block's
    // visibility is kept by the page.
    CardLayout cardLayout() const { return m_layout; }
    void setCardLayout(const CardLayout &layout);
    // Places every element after a change of text, font or picture.
    void arrange();

    // The card as it looks, without the dividers, at its size in logical
    // pixels.
    QImage renderImage();

Q_SIGNALS:
    // A text block was clicked with the left button.
    void blockClicked(QLabel *block);
    // An element or divider was moved by the user.
    void layoutChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointF *positionOf(QObject *element);
    QRect areaOf(QObject *element) const;
    int titleBottom() const;
    QPointF keptOnCard(QObject *element, QPointF position) const;

    CardLayout m_layout;
    CardDivider *m_splitter14;
    CardDivider *m_splitter16;
    CardDivider *m_splitter17;
    // The right-button drag under way: the element and the press point in
    // its own coordinates.
    QObject *m_dragged = nullptr;
    QPointF m_pressPoint;
};

} // namespace vantelo
