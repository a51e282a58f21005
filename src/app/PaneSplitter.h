#pragma once

#include <QSplitter>

class QStackedWidget;

// A splitter whose bar moves only the two panes beside it: a pane further
// away keeps its width instead of being pushed, so each bar stops at its own
// limit. The panes change when the bar is let go; a bar shows where meanwhile.
class PaneSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit PaneSplitter(QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};

// Gives every page of the stack its size, not only the one shown, so every
// tab's browser has the new size at once.
void keepAllPagesSized(QStackedWidget *stack);
