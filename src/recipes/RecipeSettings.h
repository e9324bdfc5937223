#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <cstddef>

namespace vantelo {

// The four text blocks of a card, in the order of the style record.
enum class CardBlock { Ingredients, Instructions, Nutrients, Title };

// One block's font, colour and flags.
struct BlockStyle {
    QString family = QStringLiteral("calibri");
    double size = 12;
    quint32 colour = 0; // ARGB as stored; 0 = "clBlack"
    bool bold = false, under = false, ital = false, strike = false, alleft = false, alcenter = false, alright = false;
    bool operator==(const BlockStyle &) const = default;
};

// The card style record.
struct TRecept {
    std::array<BlockStyle, 4> blocks; // indexed by CardBlock
    float height = 640;
    float width = 480;

    BlockStyle &block(CardBlock which) { return blocks[std::size_t(which)]; }
    const BlockStyle &block(CardBlock which) const { return blocks[std::size_t(which)]; }
    bool operator==(const TRecept &) const = default;
};

// Positions and sizes on the card, in logical pixels.
struct CardLayout {
    QPointF instructions {3, 3}; // LabelDeistviyaRecepta
    QPointF ingredients {92, 3}; // Labelmassarecepta / LabelSostavRecepta
    QPointF nutrients {0, 0}; // LabelReceptHim
    QPointF picture {0, 0}; // ImageRecepta
    QPointF title {0, 0}; // LabelReceptTitle
    double splitter14 = 100, splitter16 = 350, splitter17 = 200;
    double pictureWidth = 100, pictureHeight = 100;
    bool himVisible = false;
    bool operator==(const CardLayout &) const = default;
};

// What a recipe's Settings.ini holds.
struct RecipeSettings {
    TRecept style;
    CardLayout layout;
    // The text the settings were read from. Saving keeps its keys that are
    // not among the card's, also when the recipe is saved under a new name.
    QString iniText;
};

// Reads every key of the card; a key that is missing, unreadable or out of
// what can be drawn (not finite, a font size outside 0..500, a card or
// picture size outside 0..10000, a position beyond ±100000) keeps its
// default. Colours are kept as read, alpha 0 included.
RecipeSettings readRecipeSettings(const QString &iniText);

// The previous text with every key of the card replaced (or added, in the
// file's order) and every other key kept. The instruction block's style
// flags and the "Strike" flags are written from the record like the rest:
// the designer never changes them, so they go back as they were read.
QString writeRecipeSettings(const RecipeSettings &settings, const QString &previousIniText);

} // namespace vantelo
