#include "FixedDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QWidget>

Qt::WindowFlags fixedDialogFlags(Qt::WindowType kind)
{
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void keepTitleWhole(QBoxLayout *layout, const QWidget *dialog)
{
    // The title bar's font is the desktop's; the application font is close to
    // it. Room is left for the window icon and the close button.
    const QFontMetrics metrics(QApplication::font());
    const int room = 4 * metrics.height() + 32;
    layout->addStrut(metrics.horizontalAdvance(dialog->windowTitle()) + room);
}
