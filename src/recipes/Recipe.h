#pragma once

#include "recipes/Ingredient.h"
#include "recipes/RecipeSettings.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace vantelo {

// A picture of the card, and what saving does with its file.
struct RecipeImage {
    enum class Kind {
        None, // no picture: saving removes an old file
        Keep, // the file exists but could not be read: saving leaves it as it is
        Png, // these bytes
    };
    Kind kind = Kind::None;
    QByteArray png;
    bool operator==(const RecipeImage &) const = default;
};

// A recipe as its folder holds it.
struct Recipe {
    QString name;
    std::vector<Ingredient> ingredients;
    QString instructions; // lines joined with '\n'
    RecipeSettings settings;
    RecipeImage picture; // NAME + "ImageRecepta.png"
    RecipeImage background; // NAME + "imagefon.png" (opened as NAME + "ImageFon.png", case-blind)
};

struct OpenedRecipe {
    Recipe recipe; // whatever could be read; defaults for the rest
    QStringList problems; // one message per fault, naming the recipe, the file and the fault
    bool complete = false; // Sostav.csv was read
};

} // namespace vantelo
