#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;

namespace vantelo {

class RecipeCard;

// The recipe page (inside TabItem13): the card in a scroll area at its own
// size, and beside it the recipe's name, ingredients and instructions and
// the tools that style the card.
class RecipePage : public QWidget {
    Q_OBJECT

public:
    explicit RecipePage(QWidget *parent = nullptr);

    RecipeCard *card; // FramedScrollBoxRec
    QScrollArea *cardArea;
    QComboBox *name; // ComboEditRecept
    QTableWidget *ingredients; // StringGridRecept: name, grams, as shown, remove
    QPlainTextEdit *instructions; // Memosostavrecepta
    QLabel *fontHeading; // Label39
    QComboBox *fontFamily; // ComboBoxFontRec
    QComboBox *colour; // ComboColorBoxRecept
    QSpinBox *fontSize; // SpinBoxReceptFontsize
    QPushButton *bold; // Button71
    QPushButton *underline; // Button79
    QPushButton *italic; // Button81
    QPushButton *alignLeft; // Button84
    QPushButton *alignCentre; // Button85
    QPushButton *alignRight; // Button86
    QSpinBox *cardWidth; // SpinBoxWidth
    QSpinBox *cardHeight; // SpinBoxHeight
    QLineEdit *backgroundPath; // EditImageFonname
    QPushButton *chooseBackground; // Button82
    QLineEdit *picturePath; // Editreceptimgname
    QPushButton *choosePicture; // Button83
    QCheckBox *showNutrients; // CheckBoxHimVva
    QPushButton *computeNutrients; // ButtonReceptHimcount
    QPushButton *toDiary; // Button70
    QPushButton *remove; // Button73
    QPushButton *save; // Button74
    QPushButton *clear; // Button75
    QPushButton *showPicture; // Button87
    QPushButton *copyPicture; // Button72
};

} // namespace vantelo
