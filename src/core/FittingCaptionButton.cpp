/*
 * Paints a push button with its caption reduced to the room its text has, and shows the full
 * caption as a tool tip when it was cut. paintEvent and event both take the room from the style's
 * content rectangle less the button margin. Both pass it to shownCaption, so they agree on whether
 * the caption was cut.
 */
#include "FittingCaptionButton.h"

#include "core/PlainText.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

QString FittingCaptionButton::shownCaption(const QString &caption, const QFontMetrics &metrics, int room)
{
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    QString detail = caption;
    // Only a caption ending in ")" gives up its parenthesised part: "<- Auto fill (guess, 5
    // fields)" gives "guess, 5 fields". Any other caption is elided whole.
    if (open >= 0 && caption.endsWith(QLatin1Char(')')))
        detail = caption.mid(open + 1, caption.size() - open - 2);
    return metrics.elidedText(detail, Qt::ElideRight, room);
}

int FittingCaptionButton::textRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    // Clamped at zero for buttons narrower than their margin.
    return qMax(0, contents.width() - margin);
}

void FittingCaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownCaption(text(), fontMetrics(), textRoom());
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool FittingCaptionButton::event(QEvent *event)
{
    // A cut caption is shown whole in the tool tip, above the button's own tip.
    if (event->type() == QEvent::ToolTip && shownCaption(text(), fontMetrics(), textRoom()) != text()) {
        const QString tip = toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(tip), this);
        return true;
    }
    return QPushButton::event(event);
}
