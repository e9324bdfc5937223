#include "recipes/RecipeSettings.h"

#include "common/ColourText.h"
#include "common/IniFile.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

// The values a number key may take and still be drawn: above `above`, at
// most `atMost`.
struct Range {
    double above;
    double atMost;
};
constexpr Range kPlace {-100000, 100000};
constexpr Range kExtent {0, 10000};
constexpr Range kFontSize {0, 500};

// The text blocks in the order save writes their keys, with the prefix of
// their keys.
struct BlockPrefix {
    CardBlock block;
    QStringView prefix;
};
constexpr BlockPrefix kBlockPrefixes[] = {
    {CardBlock::Instructions, u"LabelDeistviyaRecepta"},
    {CardBlock::Ingredients, u"Labelmassarecepta"},
    {CardBlock::Nutrients, u"LabelReceptHim"},
    {CardBlock::Title, u"LabelReceptTitle"},
};

// The style flags in the order save writes them.
struct FlagSuffix {
    QStringView suffix;
    bool BlockStyle::*flag;
};
constexpr FlagSuffix kFlagSuffixes[] = {
    {u"Bold", &BlockStyle::bold},
    {u"Under", &BlockStyle::under},
    {u"Ital", &BlockStyle::ital},
    {u"Strike", &BlockStyle::strike},
    {u"Alleft", &BlockStyle::alleft},
    {u"Alcenter", &BlockStyle::alcenter},
    {u"Alright", &BlockStyle::alright},
};

QString keyName(QStringView prefix, QStringView suffix)
{
    return prefix.toString().append(suffix);
}

// Hands every key of the card, in the order save writes them, with the
// field it stands for to `keys`, which reads or writes it.
template<typename Keys> void visitKeys(RecipeSettings &settings, Keys &keys)
{
    TRecept &style = settings.style;
    CardLayout &layout = settings.layout;
    const QString view = u"View"_s, posX = u"PosX"_s, posY = u"PosY"_s, size = u"Size"_s;
    keys.flag(u"Adv"_s, u"HimVisible"_s, layout.himVisible);
    for (const FlagSuffix &flag : kFlagSuffixes) {
        for (const BlockPrefix &block : kBlockPrefixes)
            keys.flag(view, keyName(block.prefix, flag.suffix), style.block(block.block).*flag.flag);
    }
    for (const BlockPrefix &block : kBlockPrefixes)
        keys.colour(view, keyName(block.prefix, u"color"), style.block(block.block).colour);
    for (const BlockPrefix &block : kBlockPrefixes)
        keys.number(view, keyName(block.prefix, u"Size"), style.block(block.block).size, kFontSize);
    for (const BlockPrefix &block : kBlockPrefixes)
        keys.text(view, keyName(block.prefix, u"Family"), style.block(block.block).family);
    keys.number(posX, u"LabelDeistviyaReceptaPosX"_s, layout.instructions.rx(), kPlace);
    keys.number(posX, u"LabelmassareceptaPosX"_s, layout.ingredients.rx(), kPlace);
    keys.number(posX, u"LabelReceptHimPosX"_s, layout.nutrients.rx(), kPlace);
    keys.number(posX, u"ImageReceptaPosX"_s, layout.picture.rx(), kPlace);
    keys.number(posX, u"LabelReceptTitlePosX"_s, layout.title.rx(), kPlace);
    keys.number(posY, u"LabelDeistviyaReceptaPosY"_s, layout.instructions.ry(), kPlace);
    keys.number(posY, u"LabelmassareceptaPosY"_s, layout.ingredients.ry(), kPlace);
    keys.number(posY, u"LabelReceptHimPosY"_s, layout.nutrients.ry(), kPlace);
    keys.number(posY, u"ImageReceptaPosY"_s, layout.picture.ry(), kPlace);
    keys.number(posY, u"LabelReceptTitlePosY"_s, layout.title.ry(), kPlace);
    keys.number(posX, u"Splitter14"_s, layout.splitter14, kPlace);
    keys.number(posX, u"Splitter16"_s, layout.splitter16, kPlace);
    keys.number(posY, u"Splitter17"_s, layout.splitter17, kPlace);
    keys.number(size, u"ImageReceptawidth"_s, layout.pictureWidth, kExtent);
    keys.number(size, u"ImageReceptaHeight"_s, layout.pictureHeight, kExtent);
    keys.number(size, u"ImageFonwidth"_s, style.width, kExtent);
    keys.number(size, u"ImageFonHeight"_s, style.height, kExtent);
}

// Takes each value that reads as its type; the rest keep their defaults.
class KeyReader {
public:
    explicit KeyReader(const IniFile &ini) : m_ini(ini) { }

    void flag(const QString &section, const QString &key, bool &value) const
    {
        if (const auto text = m_ini.value(section, key))
            value = boolFromText(*text).value_or(value);
    }
    void colour(const QString &section, const QString &key, quint32 &value) const
    {
        if (const auto text = m_ini.value(section, key))
            value = colourFromText(*text).value_or(value);
    }
    void text(const QString &section, const QString &key, QString &value) const
    {
        // A font needs a family: an empty one keeps the default.
        if (const auto text = m_ini.value(section, key); text && !text->isEmpty())
            value = *text;
    }
    template<typename Number> void number(const QString &section, const QString &key, Number &value, Range range) const
    {
        const auto text = m_ini.value(section, key);
        const std::optional<double> read = text ? realFromText(*text) : std::nullopt;
        if (read && std::isfinite(*read) && *read > range.above && *read <= range.atMost)
            value = Number(*read);
    }

private:
    const IniFile &m_ini;
};

class KeyWriter {
public:
    explicit KeyWriter(IniFile &ini) : m_ini(ini) { }

    void flag(const QString &section, const QString &key, bool value) { m_ini.setBool(section, key, value); }
    void colour(const QString &section, const QString &key, quint32 value)
    {
        m_ini.setValue(section, key, colourToText(value));
    }
    void text(const QString &section, const QString &key, const QString &value) { m_ini.setValue(section, key, value); }
    template<typename Number> void number(const QString &section, const QString &key, Number value, Range)
    {
        m_ini.setReal(section, key, double(value));
    }

private:
    IniFile &m_ini;
};

} // namespace

RecipeSettings readRecipeSettings(const QString &iniText)
{
    RecipeSettings settings;
    settings.iniText = iniText;
    const IniFile ini = IniFile::parse(iniText);
    KeyReader reader(ini);
    visitKeys(settings, reader);
    return settings;
}

QString writeRecipeSettings(const RecipeSettings &settings, const QString &previousIniText)
{
    IniFile ini = IniFile::parse(previousIniText);
    KeyWriter writer(ini);
    RecipeSettings values = settings; // the visit hands out fields that could be changed
    visitKeys(values, writer);
    return ini.toText();
}

} // namespace vantelo
