#pragma once

#include "common/ui/ChartPalettes.h"

#include <QtCharts/QChartView>

#include <array>

class QLineSeries;

namespace vantelo {

class Texts;
struct Biorhythms;

// The biorhythm chart of the profile tab (Chart4): three curves (Series8,
// Series7, Series9) over the days around the present, their legends naming
// today's values.
class BiorhythmChart : public QChartView {
    Q_OBJECT

public:
    explicit BiorhythmChart(QWidget *parent = nullptr);

    void draw(const Biorhythms &rhythms, const Texts &texts);
    QLineSeries *curve(int index) const { return m_curves[size_t(index)]; }
    // The title's colour and the palette of the three curves.
    void setColours(const ChartColours &colours);

private:
    std::array<QLineSeries *, 3> m_curves;
};

} // namespace vantelo
