#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

// Waits in a running event loop until `done` holds, looking every few
// milliseconds. Unlike QTest::qWaitFor (which sleeps between passes of the
// loop in Qt 6.4 and so starves WebEngine), the loop wakes for every event.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 10000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return met || done();
}

// As QVERIFY and QCOMPARE, after waiting for the condition to come true.
#define WAIT_VERIFY(condition) QVERIFY2(waitUntil([&] { return bool(condition); }), #condition)
#define WAIT_VERIFY_T(condition, timeoutMs) QVERIFY2(waitUntil([&] { return bool(condition); }, timeoutMs), #condition)
#define WAIT_COMPARE(actual, expected)                                                                                 \
    do {                                                                                                               \
        waitUntil([&] { return (actual) == (expected); });                                                             \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)
