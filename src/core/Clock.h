#pragma once

#include <QDate>

// "Today" for status dates and the news day rule, and the tick count used for
// identifiers. Tests install a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    // Milliseconds since some fixed point (the system's start on the original platform).
    virtual qint64 tickCount() const = 0;
};

class SystemClock : public Clock
{
public:
    QDate today() const override { return QDate::currentDate(); }
    qint64 tickCount() const override;
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDate day, qint64 ticks = 123456) : m_day(day), m_ticks(ticks) {}
    QDate today() const override { return m_day; }
    qint64 tickCount() const override { return m_ticks; }
    void setToday(QDate day) { m_day = day; }

private:
    QDate m_day;
    qint64 m_ticks;
};
