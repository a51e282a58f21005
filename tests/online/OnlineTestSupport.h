#pragma once

#include "LoopbackHttpServer.h"
#include "online/HttpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Name and value pairs of a query as a form parser reads them: split at "&"
// and the first "=", then percent-decoded as UTF-8.
inline QList<std::pair<QString, QString>> decodedQuery(const QByteArray &query)
{
    QList<std::pair<QString, QString>> items;
    for (const QByteArray &part : query.split('&')) {
        const qsizetype equal = part.indexOf('=');
        const QByteArray name = equal < 0 ? part : part.left(equal);
        const QByteArray value = equal < 0 ? QByteArray() : part.mid(equal + 1);
        items.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return items;
}

// Turns the event loop until `done` holds or `limitMs` passes, counting the
// ticks of a 10 ms timer meanwhile: proof that nothing blocked the loop.
template <typename Done>
int turnEventLoopUntil(Done done, int limitMs = 10000)
{
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ticks;
}
