#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

namespace vantelo {

// A button that shows a colour and lets the user choose another. It holds the
// colour as the settings store it (a 32-bit ARGB number), so a colour shown
// and not changed is stored again exactly as it was read.
class ColourBox : public QPushButton {
    Q_OBJECT

public:
    using Chooser = std::function<QColor(const QColor &current, QWidget *parent)>;

    explicit ColourBox(QWidget *parent = nullptr);

    quint32 argb() const { return m_argb; }
    void setArgb(quint32 argb);
    // As drawn: opaque.
    QColor colour() const;

    // How a colour is chosen: the colour dialog, or a test's answer. An
    // invalid colour leaves the box as it was.
    void setChooser(Chooser chooser) { m_choose = std::move(chooser); }

Q_SIGNALS:
    void colourChosen();

private:
    void showColour();

    quint32 m_argb = 0;
    Chooser m_choose;
};

} // namespace vantelo
