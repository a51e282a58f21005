/*
 * Times each read by the calling thread's CPU clock and sets the next permitted read on the
 * elapsed timer. A readFinished with no open readStarted changes nothing.
 */
#include "PageReadPacer.h"

#include <ctime>

namespace {

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

PageReadPacer::PageReadPacer(double share) : m_share(share > 0 ? share : 1.0)
{
    m_clock.start();
}

bool PageReadPacer::mayRead() const
{
    return m_clock.nsecsElapsed() >= m_allowedAtNs;
}

void PageReadPacer::readStarted()
{
    m_startNs = m_clock.nsecsElapsed();
    m_startCpuNs = threadCpuNs();
}

void PageReadPacer::readFinished()
{
    if (m_startNs < 0)
        return;
    m_allowedAtNs = nextReadAt(m_startNs, threadCpuNs() - m_startCpuNs);
    m_startNs = -1;
}

qint64 PageReadPacer::nextReadAt(qint64 startNs, qint64 costNs) const
{
    // With the default share 0.05, a 1 ms read that began at 10 ms allows the next read at 30 ms.
    return startNs + qint64(double(qMax<qint64>(0, costNs)) / m_share);
}
