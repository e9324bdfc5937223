/*
 * Random user steps on the nutrition tab: searching, choosing or browsing products, favourites,
 * and setting the mass, time and chart mode. Each step notes what it does, drives the widgets, and
 * updates the m_expected model: the current product, any pending edit, and the favourites of each
 * profile. What the screen shows is compared with that model, and differences are reported through
 * problem. Choosing a product drops any pending edit, so the next add in the diary steps is
 * expected to be a new entry.
 */
#include "RandomUser.h"

#include "ProductChoice.h"
#include "UserSteps.h"
#include "app/ui/MainWindow.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTimeEdit>

using namespace Qt::Literals::StringLiterals;

namespace vantelo::test {

namespace {
// Round masses mixed with odd ones such as 333; setMass uses them two times in three.
constexpr int kMasses[] = {1, 25, 50, 75, 100, 125, 150, 200, 250, 333, 500, 1000};
} // namespace

void RandomUser::searchText()
{
    showTab(kNutritionTab);
    const QString product = pickFrom(m_catalogueProducts);
    // Searches for a prefix of at least three characters; left returns the whole name when the
    // name is shorter.
    const QString text = product.left(3 + pick(4));
    note(text);
    searchProduct(window(), text);
    if (control<QListWidget>(window(), "ListBox1")->findItems(product, Qt::MatchExactly).isEmpty())
        problem(u"searching \"%1\" does not list \"%2\""_s.arg(text, product));
}

void RandomUser::chooseProduct()
{
    showTab(kNutritionTab);
    // Dishes are picked only when some exist and pick(4) yields 0; otherwise a catalogue product
    // is picked.
    const bool dish = !m_dishes.isEmpty() && pick(4) == 0;
    const QString product = dish ? pickFrom(m_dishes) : pickFrom(m_catalogueProducts);
    note(product);
    if (!vantelo::test::chooseProduct(window(), product))
        return problem(u"\"%1\" is not found by its name"_s.arg(product));
    m_expected.currentProduct = product;
    // A newly chosen product ends any edit in the model, as it does in the program.
    m_expected.edited.reset();
}

void RandomUser::browseCategories()
{
    showTab(kNutritionTab);
    auto *level1 = control<QComboBox>(window(), "ComboBox1");
    auto *level2 = control<QComboBox>(window(), "ComboBox2");
    if (level1->count() > 0)
        note(chooseListed(*level1, pick(level1->count())));
    if (level2->count() > 0)
        note(u"/ "_s + chooseListed(*level2, pick(level2->count())));
    auto *products = control<QListWidget>(window(), "ListBox1");
    // Half the time the browse stops at the categories and clicks no product.
    if (products->count() == 0 || pick(2) == 0)
        return;
    QListWidgetItem *item = products->item(pick(products->count()));
    note(u"/ "_s + item->text());
    Q_EMIT products->itemClicked(item);
    m_expected.currentProduct = item->text();
    m_expected.edited.reset();
}

void RandomUser::chooseFavourite()
{
    showTab(kNutritionTab);
    click(window(), "Button13");
    auto *products = control<QListWidget>(window(), "ListBox1");
    // An empty list of favourites leaves the product list as it was.
    const QStringList &favourites = m_expected.favourites[m_expected.profile];
    QStringList shown;
    for (int row = 0; row < products->count(); ++row)
        shown << products->item(row)->text();
    // Compared only when the model holds favourites, since an empty list leaves the list showing
    // earlier products.
    if (!favourites.isEmpty() && shown != favourites)
        return problem(u"the favourites are \"%1\", not \"%2\""_s.arg(shown.join(u"; "_s), favourites.join(u"; "_s)));
    if (products->count() == 0)
        return;
    QListWidgetItem *item = products->item(pick(products->count()));
    note(item->text());
    Q_EMIT products->itemClicked(item);
    m_expected.currentProduct = item->text();
    m_expected.edited.reset();
}

void RandomUser::changeFavourites()
{
    showTab(kNutritionTab);
    // Adds two times in three; adding with no current product changes nothing in the model.
    const bool add = pick(3) != 0;
    const QString &product = m_expected.currentProduct;
    note(u"%1 %2"_s.arg(add ? u"add"_s : u"remove"_s, product));
    click(window(), add ? "Button15" : "Button16");
    QStringList &favourites = m_expected.favourites[m_expected.profile];
    if (add && !product.isEmpty())
        favourites << product;
    if (!add) {
        // Removal ignores case and drops only the first match; removing an absent product leaves
        // the model unchanged.
        const auto found = std::find_if(favourites.begin(), favourites.end(),
            [&product](const QString &name) { return name.compare(product, Qt::CaseInsensitive) == 0; });
        if (found != favourites.end())
            favourites.erase(found);
    }
}

void RandomUser::waterSearch()
{
    showTab(kNutritionTab);
    click(window(), "Button14");
}

void RandomUser::setMass()
{
    // One time in three the mass is any value from 1 upwards; otherwise it is a value from
    // kMasses.
    const int grams = pick(3) == 0 ? 1 + pick(1000) : kMasses[pick(int(std::size(kMasses)))];
    note(QString::number(grams));
    control<QSpinBox>(window(), "SpinBoxProduct")->setValue(grams);
}

void RandomUser::setTime()
{
    // The day's first and last minute now and then: midnight is written
    // differently in history files.
    const QTime edges[] = {QTime(0, 0), QTime(23, 59)};
    // One time in five the time is an edge minute; otherwise it is any hour and minute.
    const QTime time = pick(5) == 0 ? edges[pick(2)] : QTime(pick(24), pick(60));
    note(hhmm(time));
    control<QTimeEdit>(window(), "TimeEditProduct")->setTime(time);
}

void RandomUser::chartMode()
{
    showTab(kNutritionTab);
    const char *modes[] = {"Button3", "Button4", "Button5"};
    // One of three chart mode buttons, with equal weight.
    const char *mode = modes[pick(3)];
    note(QLatin1String(mode));
    click(window(), mode);
}

} // namespace vantelo::test
