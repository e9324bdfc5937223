#pragma once

#include "recipes/Recipe.h"

#include <QObject>

#include <functional>

class QLabel;
class QWidget;

namespace vantelo {

class AppContext;
class MainWindow;
class RecipePage;
class RecipeStore;

// The recipe page: the open recipe's name, ingredients, instructions and
// pictures, the card designer's commands, and the recipe's nutrients and
// its copy into the diary.
class RecipeController : public QObject {
    Q_OBJECT

public:
    RecipeController(AppContext &context, MainWindow &window);
    ~RecipeController() override;

    // Tests answer the picture file dialog: the path, or empty to cancel.
    void setFileChooser(std::function<QString()> chooser) { m_chooseFile = std::move(chooser); }

    void ShowRecipePage();
    void ListRecipes();
    void OpenRecipe(const QString &name);
    void SaveRecipe();
    void DeleteRecipe();
    void ClearRecipe();
    void AddIngredient();
    void RemoveIngredient(int row);
    void FillRecipeNutrients();
    void AddRecipeToDiary();
    void ShowCardPicture();

    // The designer.
    void SelectBlock(CardBlock block);
    void ApplyStyleControls();
    void ToggleStyle(bool BlockStyle::*flag);
    void AlignBlock(Qt::Alignment alignment);
    void ResizeCard();
    void StyleSignature();

    bool DesignerLive() const { return m_designerLive; }
    CardBlock selectedBlock() const { return m_selected; }
    const TRecept &style() const { return m_style; }

protected:
    // A click in the instructions editor selects the instructions, one in
    // the name box the title.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecipeStore store() const;
    Recipe currentRecipe() const;
    std::vector<Ingredient> ingredients() const;
    void setIngredients(const std::vector<Ingredient> &ingredients);
    void refillIngredientBlock();
    void ApplyCardSettings(const RecipeSettings &settings);
    void applyBlockLook(CardBlock block);
    void applyFlags(CardBlock block, const BlockStyle &flags);
    QLabel *label(CardBlock block) const;
    // The block whose flags a block's look uses: the instructions take the
    // ingredient block's.
    static CardBlock flagsOf(CardBlock block);
    // Shows an opened picture; one that is there but cannot be read shows
    // a placeholder and is kept as it is on save.
    void showImage(QLabel *target, RecipeImage &image, const QByteArray &bytes, const QString &path);
    void choosePicture(bool background);
    void report(const QStringList &problems);

    AppContext &m_context;
    MainWindow &m_window;
    RecipePage &m_page;
    TRecept m_style;
    QString m_settingsText; // the open recipe's Settings.ini as read
    RecipeImage m_picture;
    RecipeImage m_background;
    QString m_unshownPicture; // the messages of pictures that could not be shown
    QString m_unshownBackground;
    CardBlock m_selected = CardBlock::Instructions;
    bool m_designerLive = false;
    bool m_pageShown = false;
    std::function<QString()> m_chooseFile;
};

} // namespace vantelo
