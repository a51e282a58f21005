#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// A browser view hidden while the page's last frame was on its way keeps that
// frame undrawn, and until it is drawn the browser's compositor asks for a new
// frame sixty times a second, for as long as the tab stays hidden (about 1% of
// a core per such tab). Drawing the hidden view once off screen shortly after
// it was hidden takes the frame and lets the compositor rest.
class HiddenViewRest : public QObject
{
public:
    // Watches `view` (a QWebEngineView) and becomes its child.
    explicit HiddenViewRest(QWidget *view);

    // Delays after hiding at which the hidden view is drawn: a frame sent just
    // before the hide arrives within the first; the second takes a frame the
    // first drawing itself may have asked for.
    static constexpr int kDrawDelaysMs[] = {250, 2000};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawHiddenView();

    QWidget *m_view;
    QTimer m_timer;
    int m_drawsDone = 0;
};
