#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace vantelo {

// The splash window (TForm8): the program's first window, shown while the
// main window is built. Its timer fires once, a moment after it is first
// shown, to start that.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 1000;

    explicit SplashWindow(int delayMs = kDelayMs);

    void setTip(const QString &text);
    void setStatus(const QString &text);
    // Shows a start-up progress value and lets the window repaint.
    void setProgress(int value);

Q_SIGNALS:
    void timerFired();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTimer m_timer;
    bool m_shownOnce = false;
    QLabel *m_tip;
    QLabel *m_status;
    QProgressBar *m_progress;
    QLabel *m_progressNumber;
};

} // namespace vantelo
