#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

namespace vantelo {

// The twenty colour palettes of the charts, by index, and their names as the
// preferences window lists them ("Teechart" … "Android").
const QStringList &chartPaletteNames();
// The palette the charts are drawn in: the stored index; one outside the
// list takes the palette of the stored name, else the first.
int chartPaletteInForce(int index, const QString &name);
// The colours of a palette, one per series in turn, chosen as above.
QList<QColor> chartPalette(int index, const QString &name = {});

// What the charts are drawn in: the title's colour and a palette.
struct ChartColours {
    QColor title {0x0E, 0x19, 0x2A};
    QList<QColor> series = chartPalette(0);

    // The colour of the n-th series, the palette repeating.
    QColor seriesColour(int n) const { return series.value(n % int(series.size())); }
};

} // namespace vantelo
