#include "recipes/RecipeFiles.h"

#include "diary/MenuFile.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace vantelo {

namespace {

const QString kLineEnd = u"\r\n"_s;

QString linesText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kLineEnd;
    return text;
}

QString oneLine(QString cell)
{
    cell.replace(kLineEnd, u" "_s);
    cell.replace(u'\r', u' ');
    cell.replace(u'\n', u' ');
    return cell;
}

} // namespace

std::vector<Ingredient> readIngredients(const QString &text)
{
    const QStringList lines = textLines(text);
    std::vector<Ingredient> ingredients;
    for (qsizetype line = 0; line < lines.size(); line += 3)
        ingredients.push_back({lines.value(line), lines.value(line + 1), lines.value(line + 2)});
    return ingredients;
}

QString writeIngredients(const std::vector<Ingredient> &ingredients)
{
    QStringList lines;
    for (const Ingredient &ingredient : ingredients)
        lines << oneLine(ingredient.name) << oneLine(ingredient.mass) << oneLine(ingredient.shownMass);
    return linesText(lines);
}

QString readInstructions(const QString &text)
{
    return textLines(text).join(u'\n');
}

QString writeInstructions(const QString &instructions)
{
    if (instructions.isEmpty())
        return {}; // an empty file, not one empty line
    return linesText(QString(instructions).replace(kLineEnd, u"\n"_s).split(u'\n'));
}

} // namespace vantelo
