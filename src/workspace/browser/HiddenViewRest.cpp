#include "HiddenViewRest.h"

#include <QEvent>
#include <QQuickWidget>
#include <QWidget>

#include <iterator>

HiddenViewRest::HiddenViewRest(QWidget *view) : QObject(view), m_view(view)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HiddenViewRest::drawHiddenView);
    view->installEventFilter(this);
}

bool HiddenViewRest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Hide) {
            m_drawsDone = 0;
            m_timer.start(kDrawDelaysMs[0]);
        } else if (event->type() == QEvent::Show) {
            m_timer.stop();
        }
    }
    return QObject::eventFilter(watched, event);
}

void HiddenViewRest::drawHiddenView()
{
    // A view shown again draws its frames itself; a closing window needs nothing.
    if (m_view->isVisible() || !m_view->window()->isVisible())
        return;
    // The page is drawn by a Qt Quick widget inside the view.
    for (QQuickWidget *surface : m_view->findChildren<QQuickWidget *>())
        surface->grabFramebuffer();
    if (++m_drawsDone < int(std::size(kDrawDelaysMs)))
        m_timer.start(kDrawDelaysMs[m_drawsDone] - kDrawDelaysMs[m_drawsDone - 1]);
}
