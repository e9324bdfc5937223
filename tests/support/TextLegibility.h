#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace vantelo::test {

// The contrast ratio of two colours by their relative luminance (WCAG 2):
// 1 for the same colour, 21 for black on white.
double contrastRatio(QColor a, QColor b);

// How a text stands out in an area of a picture: the area's most common
// colour is what the text is drawn on, and the pixel of the highest contrast
// to it is the text's own colour (antialiasing only adds softer pixels).
// 1 when no pixel differs from the ground.
double measuredContrast(const QImage &picture, const QRect &area);

// A text a window shows and the area it is drawn in, on a ground of one
// colour (a bar's fill and its rest are two spots).
struct TextSpot {
    QString owner; // the object names down to the control
    QString text;
    QRect area; // in the window
    bool enabled = true;
};

// The texts of the window's visible controls: labels, buttons, fields, tabs,
// group box titles, menu items, item views' cells and headers, progress and
// norms bars, chart texts. The recipe card's blocks are left out: the user
// chooses their colours.
QList<TextSpot> textSpots(QWidget &window);

// The window's texts that read below 4.5:1 (disabled ones below 3:1) on its
// grab, each as "owner "text" ratio".
QStringList illegibleTexts(QWidget &window);

// Catches Qt's complaints about style sheets while it lives.
class StyleSheetWarnings {
public:
    StyleSheetWarnings();
    ~StyleSheetWarnings();
    StyleSheetWarnings(const StyleSheetWarnings &) = delete;
    StyleSheetWarnings &operator=(const StyleSheetWarnings &) = delete;

    QStringList messages() const;
};

} // namespace vantelo::test
