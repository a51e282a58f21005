/*
 * Builds the frameless, always-on-top start-up window at a fixed 450 by 300 size. The picture is
 * stretched to fill it, the progress label sits bottom left and the version bottom right, and the
 * window is centred on the primary screen's free area. setProgress replaces the label text,
 * appends it to the history, and repaints the label at once while the window is visible, because
 * no event loop runs yet to paint it.
 */
#include "frmSplash.h"

#include "core/ProgramInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int kWidth = 450;
constexpr int kHeight = 300;
} // namespace

frmSplash::frmSplash(const QString &picturePath, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(kWidth, kHeight);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    picture->setGeometry(0, 0, kWidth, kHeight);
    const QPixmap pixmap(picturePath);
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    m_progress = new QLabel(QStringLiteral("Loading..."), this);
    m_progress->setObjectName(QStringLiteral("lblProgress"));
    m_progress->setGeometry(16, kHeight - 32, 260, 20);

    auto *version = new QLabel(programVersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version->setGeometry(kWidth - 196, kHeight - 32, 180, 20);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The history starts with the initial "Loading..." text, so progressHistory is never empty.
    m_history << m_progress->text();
}

void frmSplash::setProgress(const QString &text)
{
    m_progress->setText(text);
    m_history << text;
    if (isVisible())
        m_progress->repaint();
}
