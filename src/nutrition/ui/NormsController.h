#pragma once

#include <QObject>

namespace vantelo {

class AppContext;
class MainWindow;
class NormsWindow;

// The daily norms of the profile tab: takes the body data from its controls,
// computes the norms, fills the norms list (with the diary day's
// consumption when asked) and shows the sex-dependent controls.
class NormsController : public QObject {
    Q_OBJECT

public:
    NormsController(AppContext &context, MainWindow &window);

    // Copies the profile tab's inputs into the body data; the profile field's
    // text becomes the current profile.
    void captureBodyData();
    void computeNorms();
    // Rebuilds the norms list; with consumption, against the diary day.
    void fillNormsList(bool withConsumption);
    // Shows or hides the pregnancy and breast-feeding boxes by sex.
    void applySexControls();
    // The manual-norms window can be opened only in manual mode.
    void updateManualNormsButton();
    // The description of the chosen activity group in the memo.
    void showActivityDescription();

private:
    NormsWindow *normsWindow() const;

    AppContext &m_context;
    MainWindow &m_window;
};

} // namespace vantelo
