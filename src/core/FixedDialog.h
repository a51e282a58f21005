#pragma once

#include <Qt>

class QBoxLayout;
class QWidget;

// A dialog of fixed size: a title and a close button, nothing to minimise or
// maximise.
Qt::WindowFlags fixedDialogFlags(Qt::WindowType kind = Qt::Dialog);
// Makes `layout` (the dialog's own, laid out across) at least as wide as the
// dialog's title needs in its title bar, so the title shows whole.
void keepTitleWhole(QBoxLayout *layout, const QWidget *dialog);
