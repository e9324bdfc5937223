#pragma once

#include "nutrition/NutrientParameters.h"

#include <QListWidget>

namespace vantelo {

// The norms list of the profile tab (ListBox3): for every parameter its
// name, its daily norm with the unit, and a bar of the day's share of it.
class NormsList : public QListWidget {
    Q_OBJECT

public:
    // The texts of a row, for the reader of the list.
    enum Role { NameRole = Qt::UserRole, NormRole, PercentRole, ProgressRole };

    explicit NormsList(QWidget *parent = nullptr);

    void fill(const std::vector<TParam> &parameters);
};

} // namespace vantelo
