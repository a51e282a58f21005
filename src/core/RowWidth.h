#pragma once

#include <QList>
#include <QMargins>

class QWidget;

// The width a row of these widgets takes at their preferred sizes, with
// `spacing` between them and the layout's `margins` around: a pane narrower
// than this stacks them instead of cutting them off.
int rowWidth(const QList<const QWidget *> &widgets, int spacing, const QMargins &margins);
