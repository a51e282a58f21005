#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Keeps the repeated reads of a page to a share of the window's thread: after
// a read that cost the thread t of its CPU time, the next read waits until
// t / share has passed since that read began. A form page costs the thread
// about a millisecond and is read every tick as before; a page of tens of
// thousands of controls that changes all the time is read less often instead
// of freezing the window.
class PageReadPacer
{
public:
    explicit PageReadPacer(double share = 0.05);

    bool mayRead() const;
    void readStarted();
    // The thread's CPU time since readStarted counts as the read's cost.
    void readFinished();

    // The wait after a read of `costNs` that began at `startNs` (nanoseconds).
    qint64 nextReadAt(qint64 startNs, qint64 costNs) const;

private:
    double m_share;
    QElapsedTimer m_clock;
    qint64 m_startNs = -1;
    qint64 m_startCpuNs = 0;
    qint64 m_allowedAtNs = 0;
};
