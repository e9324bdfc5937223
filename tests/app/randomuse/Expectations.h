#pragma once

#include "DiaryModel.h"

#include <QMap>

#include <optional>

namespace vantelo::test {

// A planned portion of the menu page or an ingredient of the recipe page:
// the texts the user's inputs gave it.
struct PlannedPortion {
    QString time; // "hh:mm"; empty for an ingredient
    QString product;
    QString mass;
    bool operator==(const PlannedPortion &) const = default;
};

// What the user expects the program to hold after what they did, kept
// apart from the program and checked against it after every action.
struct Expectations {
    DiaryModel diary;
    QString profile;
    QDate diaryDate;
    QString currentProduct; // the product last chosen, or of the entry being edited
    // The entry being edited and the mass the edit showed when it began.
    std::optional<ModelEntry> edited;
    int massAtEditStart = 0;
    // The last action refreshed the day grid: it must show the day as it is.
    bool diaryRefreshed = false;

    // Each profile's favourite products, in the order added.
    QMap<QString, QStringList> favourites;

    QList<PlannedPortion> menu;
    QMap<QString, QList<PlannedPortion>> savedMenus;

    QString recipeName;
    QList<PlannedPortion> ingredients;
    QMap<QString, QList<PlannedPortion>> savedRecipes;

    // The history files written, with the entries each holds.
    QMap<QString, QList<ModelEntry>> exports;
};

} // namespace vantelo::test
