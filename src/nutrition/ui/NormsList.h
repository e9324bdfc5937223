#pragma once

#include "nutrition/NutrientParameters.h"

#include <QListWidget>

namespace vantelo {

// The sizes the rows of the norms list are laid out with: a base of 32 with
// a spacing of 4 on either side (the composite, 40), and twice the height of
// the diary date field; a row is never lower than either.
struct NormRowMetrics {
    int base = 32;
    int spacing = 4;
    int doubledFieldHeight = 0;
    int composite() const { return spacing * 2 + base; }
};

// The norms list of the profile tab (ListBox3): for every parameter its
// name, its daily norm with the unit, and a bar of the day's share of it.
class NormsList : public QListWidget {
    Q_OBJECT
    // The bar's two parts, set by the look's style sheet: both dark in every
    // look, so the dark-orange percent reads on either.
    Q_PROPERTY(QColor barColour READ barColour WRITE setBarColour)
    Q_PROPERTY(QColor barFillColour READ barFillColour WRITE setBarFillColour)

public:
    // The texts of a row, for the reader of the list.
    enum Role { NameRole = Qt::UserRole, NormRole, PercentRole, ProgressRole };

    // Where a row's parts are drawn: the name, the norm under it, the bar.
    struct RowLayout {
        QRect name;
        QRect norm;
        QRect bar;
    };
    RowLayout rowLayout(const QRect &row) const;

    explicit NormsList(QWidget *parent = nullptr);

    void fill(const std::vector<TParam> &parameters);

    // Start-up: the row metrics, from the height of the diary date field.
    void setRowMetrics(int dateFieldHeight);
    // Start-up: SmallFont, the base font of the rows, made in the size of
    // the diary time field's font.
    void setSmallFont(const QFont &timeFieldFont);
    const NormRowMetrics &rowMetrics() const;
    const QFont &smallFont() const;

    QColor barColour() const { return m_barColour; }
    void setBarColour(const QColor &colour);
    QColor barFillColour() const { return m_barFillColour; }
    void setBarFillColour(const QColor &colour);

private:
    class RowDelegate;
    RowDelegate *m_delegate;
    QColor m_barColour {0x17, 0x13, 0x12};
    QColor m_barFillColour {0x62, 0x1d, 0x0e};
};

} // namespace vantelo
