#include "diary/MenuGrid.h"

#include "common/NumberText.h"
#include "diary/FoodDiary.h"
#include "diary/GridSummary.h"
#include "store/ProductLookup.h"

#include <QHash>
#include <QTime>

#include <cmath>

namespace vantelo {

namespace {

QTime itemTime(const QString &text)
{
    for (const char *format : {"hh:mm", "h:mm", "hh:mm:ss"}) {
        const QTime time = QTime::fromString(text.trimmed(), QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

std::optional<double> itemMass(const QString &text)
{
    double value = 0;
    if (!parseNumber(text.trimmed(), &value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<QStringList> menuGridRows(store::Databases &databases, const std::vector<MenuItem> &items, double XEvalue,
    double XEneed, const DailyNorms &norms, const Texts &texts)
{
    store::ProductLookup lookup(databases, {kProtein, kFat, kCarbohydrate, kEnergy});
    QHash<QString, std::optional<store::ProductValues>> products; // each product read once
    std::vector<QStringList> rows;
    for (const MenuItem &item : items) {
        QStringList row {item.time, item.product, item.mass};
        const auto grams = itemMass(item.mass);
        if (!item.product.isEmpty() && grams && *grams != 0) {
            auto found = products.find(item.product);
            if (found == products.end())
                found = products.insert(item.product, lookup.find(item.product));
            const auto amount = [&](int parameter) {
                return *found ? *grams * (**found).perHundredGrams[size_t(parameter)] / 100 : 0.0;
            };
            row << fixedText(amount(kProtein), 4) << fixedText(amount(kFat), 4) << fixedText(amount(kCarbohydrate), 4)
                << fixedText(amount(kEnergy), 4);
            row << (XEvalue != 0 ? fixedText(amount(kCarbohydrate) / XEvalue, 4) : QString());
        }
        rows.push_back(row);
    }
    appendSummaryRows(rows, norms, XEneed, texts);
    return rows;
}

MenuApplied applyMenu(
    store::Databases &databases, const QString &profile, QDate day, const std::vector<MenuItem> &items)
{
    // Every item is checked before anything is inserted.
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        if (item.product.isEmpty())
            continue;
        const auto grams = itemMass(item.mass);
        if (!itemTime(item.time).isValid() || !grams || *grams < 0)
            return {0, int(i + 1)};
    }
    MenuApplied applied;
    FoodDiary diary(databases, profile);
    store::Transaction transaction(databases.personal());
    for (const MenuItem &item : items) {
        if (item.product.isEmpty())
            continue;
        diary.insertEntry(QDateTime(day, itemTime(item.time)), item.product, *itemMass(item.mass));
        ++applied.inserted;
    }
    transaction.commit();
    return applied;
}

} // namespace vantelo
