#pragma once

#include <QSplitter>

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
