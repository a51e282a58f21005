#include "Clock.h"

#include <QDeadlineTimer>

qint64 SystemClock::tickCount() const
{
    // Monotonic milliseconds; on Linux this counts from the system's start.
    return QDeadlineTimer::current().deadline();
}
