/*
 * Sums the widgets' preferred widths, both side margins and one spacing per gap, with negative
 * spacing counted as zero. Three 50-wide widgets with spacing 6 and margins of 9 give 180.
 */
#include "RowWidth.h"

#include <QWidget>

int rowWidth(const QList<const QWidget *> &widgets, int spacing, const QMargins &margins)
{
    int width = margins.left() + margins.right() + qMax(0, spacing) * qMax(0, int(widgets.size()) - 1);
    for (const QWidget *widget : widgets)
        width += widget->sizeHint().width();
    return width;
}
