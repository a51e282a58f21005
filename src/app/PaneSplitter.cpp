#include "PaneSplitter.h"

#include <QHash>
#include <QMouseEvent>

namespace {

class PaneHandle : public QSplitterHandle
{
public:
    PaneHandle(Qt::Orientation orientation, QSplitter *parent) : QSplitterHandle(orientation, parent) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            pinFarPanes();
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            unpin();
    }

private:
    // Panes not beside this bar hold their width for the drag.
    void pinFarPanes()
    {
        unpin();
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

} // namespace

PaneSplitter::PaneSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    setOpaqueResize(false);
    setChildrenCollapsible(false);
}

QSplitterHandle *PaneSplitter::createHandle()
{
    return new PaneHandle(orientation(), this);
}
