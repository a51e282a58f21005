/*
 * Supplies a splitter handle that, during a left-button drag, pins every pane not next to the bar
 * by raising its minimum width to its current width. The saved minimums are restored on release.
 * The splitter draws only a moving line while dragging and lets no pane collapse. A separate event
 * filter resizes every page of a stacked widget whenever the stack is resized.
 */
#include "PaneSplitter.h"

#include <QHash>
#include <QMouseEvent>
#include <QStackedWidget>

namespace {

class PaneHandle : public QSplitterHandle
{
public:
    PaneHandle(Qt::Orientation orientation, QSplitter *parent) : QSplitterHandle(orientation, parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Pinned before QSplitterHandle starts the drag, so the limits hold from its first move.
        if (event->button() == Qt::LeftButton)
            pinFarPanes();
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QSplitterHandle::mouseReleaseEvent(event);
        // Unpinned after the base class applies the move, so the pinned widths still hold for it.
        if (event->button() == Qt::LeftButton)
            unpin();
    }

private:
    // Panes not beside this bar hold their width for the drag.
    void pinFarPanes()
    {
        // A second press without a release first restores the earlier minimums, so the original
        // values are the ones saved.
        unpin();
        // A handle's index equals that of the pane after it, so index - 1 is the pane before it.
        const int index = splitter()->indexOf(this);
        for (int i = 0; i < splitter()->count(); ++i) {
            if (i == index - 1 || i == index)
                continue;
            QWidget *pane = splitter()->widget(i);
            m_pinned.insert(pane, pane->minimumWidth());
            pane->setMinimumWidth(pane->width());
        }
    }
    void unpin()
    {
        for (auto it = m_pinned.cbegin(); it != m_pinned.cend(); ++it)
            it.key()->setMinimumWidth(it.value());
        m_pinned.clear();
    }

    QHash<QWidget *, int> m_pinned;
};

class AllPagesSizer : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto *stack = qobject_cast<QStackedWidget *>(watched))
                for (int i = 0; i < stack->count(); ++i)
                    stack->widget(i)->setGeometry(stack->contentsRect());
        // Returning false lets the stack handle the resize as usual.
        return false;
    }
};

} // namespace

void keepAllPagesSized(QStackedWidget *stack)
{
    // The filter is a child of the stack and is deleted with it.
    stack->installEventFilter(new AllPagesSizer(stack));
}

PaneSplitter::PaneSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    setOpaqueResize(false);
    setChildrenCollapsible(false);
}

QSplitterHandle *PaneSplitter::createHandle()
{
    return new PaneHandle(orientation(), this);
}
