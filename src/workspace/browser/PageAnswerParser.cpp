#include "PageAnswerParser.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

using Result = std::optional<DocumentSnapshot>;

// One thread: answers are read, and so handed back, in the order they came.
QThreadPool &parserThread()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

} // namespace

void PageAnswerParser::parse(QObject *receiver, QString reply, Done done)
{
    auto promise = std::make_shared<QPromise<Result>>();
    // The watcher dies with the receiver, and with it the hand-back.
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
        QFuture<Result> future = watcher->future();
        watcher->deleteLater();
        done(future.resultCount() > 0 ? future.takeResult() : Result());
    });
    watcher->setFuture(promise->future());
    parserThread().start([promise, reply = std::move(reply)] {
        promise->start();
        promise->addResult(DocumentSnapshot::fromJson(reply));
        promise->finish();
    });
}
