#include "app/ui/SplashWindow.h"

#include "app/ui/SplashPicture.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vantelo {

namespace {
constexpr QSize kClientSize(281, 268);
constexpr QSize kPictureSize(281, 170);
} // namespace

SplashWindow::SplashWindow(int delayMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_tip(new QLabel(this)),
      m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_progressNumber(new QLabel(this))
{
    setObjectName(QStringLiteral("TForm8"));
    setFixedSize(kClientSize);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#TForm8 { background: #fbf7ef; border: 1px solid #1f6f5c; }"
                                 "#LabelTip { color: #3b4a46; }"
                                 "#LabelStatus { color: #1f6f5c; font-weight: 600; }"
                                 "#ProgressBar1 { border: none; background: #e3ddd0; border-radius: 3px; }"
                                 "#ProgressBar1::chunk { background: #f27a5e; border-radius: 3px; }"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(drawSplashPicture(kPictureSize, devicePixelRatioF()));
    picture->setFixedSize(kPictureSize);

    m_tip->setObjectName(QStringLiteral("LabelTip"));
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont small = m_tip->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_tip->setFont(small);

    m_status->setObjectName(QStringLiteral("LabelStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(small);

    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);

    // Echoes the progress number; never shown.
    m_progressNumber->setObjectName(QStringLiteral("LabelProgress"));
    m_progressNumber->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(6);
    layout->addWidget(picture);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(14, 0, 14, 0);
    text->setSpacing(6);
    text->addWidget(m_tip, 1);
    text->addWidget(m_status);
    text->addWidget(m_progress);
    layout->addLayout(text, 1);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timer.stop();
        Q_EMIT timerFired();
    });
}

void SplashWindow::setTip(const QString &text)
{
    m_tip->setText(text);
}

void SplashWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void SplashWindow::setProgress(int value)
{
    m_progress->setValue(value);
    m_progressNumber->setText(QString::number(value));
    QCoreApplication::processEvents();
}

void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_timer.start();
    }
}

} // namespace vantelo
