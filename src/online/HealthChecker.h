#pragma once

#include "online/HealthResult.h"
#include "online/HostLookup.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <deque>
#include <memory>
#include <vector>

class QNetworkReply;

// One page to check: the engine and which of its addresses.
struct HealthJob {
    qint32 engineId = 0;
    PageKind page = PageKind::Submit;
    QString url;
};

// The polite defaults: few connections at once, one per host, a real time-out,
// only the start of a page read, few redirects.
struct HealthOptions {
    int maxConnections = 6;
    int timeoutMs = 20000;
    qint64 bodyCap = 64 * 1024;
    int maxRedirects = 5;
    // Off (the default): one capped GET per page. A live page must be read
    // for parked and login signs all the same, so HEAD first would ask every
    // live server twice. On: HEAD first, GET where HEAD is refused or the page
    // must be read.
    bool headFirst = false;
};

// Checks engine pages over HTTP in the background of the event loop: one
// GET per page whose body is read only up to a cap (parked and login signs),
// or HEAD first where the options ask for it. No cookies, agent "QMK", redirects followed by hand so a
// move to another host is seen. Results come one by one; Cancel stops at once.
class HealthChecker : public QObject
{
    Q_OBJECT
public:
    explicit HealthChecker(std::shared_ptr<const HostLookup> lookup = nullptr, HealthOptions options = {},
                           QObject *parent = nullptr);
    ~HealthChecker() override;

    const HealthOptions &options() const { return m_options; }
    // Starts checking; a run still going is cancelled first (without a signal).
    void start(const QList<HealthJob> &jobs);
    // Aborts every request at once; finished(true) follows.
    void cancel();
    bool isRunning() const { return m_running; }
    int checkedCount() const { return m_checked; }
    int totalCount() const { return m_total; }
    // Requests sent in this run (HEAD and GET, redirects included).
    int requestCount() const { return m_requests; }

Q_SIGNALS:
    void resultReady(const HealthResult &result);
    void progress(int checked, int total);
    void finished(bool cancelled);

private:
    struct Task;
    void schedule();
    void send(Task &task);
    void onReadyRead(Task &task);
    void onFinished(Task &task);
    // Puts the task back in line for its next request (a redirect or the GET).
    void requeue(Task &task);
    void release(Task &task);
    void complete(Task &task, HealthVerdict verdict, const QString &reason, int status = 0);
    void judgePage(Task &task, QNetworkReply *reply, int status);
    void dropRequests();

    std::shared_ptr<const HostLookup> m_lookup;
    HealthOptions m_options;
    QNetworkAccessManager m_manager;
    std::vector<std::unique_ptr<Task>> m_tasks;
    std::deque<Task *> m_waiting;
    QSet<QString> m_busyHosts;
    int m_active = 0;
    int m_checked = 0;
    int m_total = 0;
    int m_requests = 0;
    bool m_running = false;
    bool m_scheduling = false;
};

class clsSearchEngine;
// The address of an engine that a check looks at: the submit page when it is
// set, else the first page of the page order (display names) that has one.
// A job with an empty address when the engine has none.
HealthJob HealthJobFor(const clsSearchEngine &engine, const QStringList &pageOrder);
