/*
 * Holds one plain-text label in a frameless tool-tip window; showText fills it, sizes it and
 * places it on screen, and the window hides as soon as the pointer enters it.
 */
#include "frmToolTip.h"

#include "core/WindowGeometry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

frmToolTip::frmToolTip(QWidget *parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmToolTip"));
    // The tip appears without taking focus from the window below it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFont(QToolTip::font());
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblTool"));
    // Engine names and notes come from files: never read them as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    // The label is transparent, so the frame's tool-tip background fills in behind the text.
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(m_label);
}

void frmToolTip::showText(const QString &text, const QPoint &globalPos)
{
    m_text = text;
    QString shown = text;
    // "a\r\nb\r\n" is shown as two lines with no blank line below them, while m_text keeps the
    // text unchanged.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    m_label->setText(shown);
    // adjustSize must run first, because the screen clamp uses the new size.
    adjustSize();
    // Keep the whole tip on the screen it points at.
    QRect wanted(globalPos, size());
    // When no screen is at that point, the tip opens at globalPos unchanged.
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos))
        wanted = keepInArea(wanted, screen->availableGeometry());
    move(wanted.topLeft());
    show();
    raise();
}

void frmToolTip::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    // Hiding on entry means the pointer never rests on the tip itself.
    hide();
}
