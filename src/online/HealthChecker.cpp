/*
 * Runs a batch of page checks through one QNetworkAccessManager. start turns each job into a Task
 * that m_tasks owns and m_waiting queues. schedule then hands queued tasks to send while fewer
 * than maxConnections requests run and no other request is open to the same host. Each reply ends
 * in onFinished, which either completes the task with a verdict or requeues it for a redirect or
 * for a GET after HEAD, and then calls schedule again. complete counts each task once; schedule
 * emits finished(false) when every task is counted, while cancel and the destructor abort open
 * requests through dropRequests.
 */
#include "HealthChecker.h"

#include "catalogue/clsSearchEngine.h"
#include "online/PageSigns.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Sends and keeps no cookies: a check must not look like the user's browser.
class NoCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    // An empty list and false mean no cookie goes out and none is kept, whatever a server sets.
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

QString hostKey(const QUrl &url)
{
    return url.host().toLower();
}

// "www.example.com" and "example.com" are one site; a move between them is none.
QString siteOf(const QUrl &url)
{
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

// Only http and https with a host pass; a mailto: address fails, and schedule marks such a task
// Broken without a request.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// 404 with "Not Found" gives "404 Not Found"; an empty phrase gives just "404".
QString statusText(int status, const QString &phrase)
{
    return phrase.isEmpty() ? QString::number(status) : QString::number(status) + QLatin1Char(' ') + phrase;
}

} // namespace

// State kept across the requests of one job: current is the address of the next request, and
// visited holds each normalised address already asked for, so loops are seen. reply and timer
// belong only to the request in flight, and done makes complete count the task once.
struct HealthChecker::Task {
    HealthJob job;
    QUrl start;
    QUrl current;
    QSet<QString> visited;
    int redirects = 0;
    bool useGet = false;
    bool done = false;
    bool timedOut = false;
    bool capped = false;
    QNetworkReply *reply = nullptr;
    QTimer *timer = nullptr;
    QByteArray body;
};

// A null lookup falls back to the system one. The clamps let schedule always start at least one
// request and keep the redirect limit non-negative.
HealthChecker::HealthChecker(std::shared_ptr<const HostLookup> lookup, HealthOptions options, QObject *parent)
    : QObject(parent), m_lookup(lookup ? std::move(lookup) : std::make_shared<SystemHostLookup>()), m_options(options)
{
    m_manager.setCookieJar(new NoCookieJar(&m_manager));
    // Redirects are followed by hand in onFinished, so every hop is seen and counted.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_options.maxConnections = qMax(1, m_options.maxConnections);
    m_options.maxRedirects = qMax(0, m_options.maxRedirects);
}

HealthChecker::~HealthChecker()
{
    dropRequests();
}

// An earlier run's requests are aborted without a signal before its tasks go. An empty job list
// reaches schedule with m_total 0 and ends at once with finished(false).
void HealthChecker::start(const QList<HealthJob> &jobs)
{
    dropRequests();
    m_tasks.clear();
    m_waiting.clear();
    m_checked = 0;
    m_requests = 0;
    m_total = int(jobs.size());
    m_running = true;
    m_tasks.reserve(size_t(jobs.size()));
    for (const HealthJob &job : jobs) {
        auto task = std::make_unique<Task>();
        task->job = job;
        task->start = QUrl(job.url.trimmed(), QUrl::TolerantMode);
        // An address written without a scheme is a web address all the same.
        if (task->start.scheme().isEmpty() && !job.url.trimmed().isEmpty())
            task->start = QUrl(QStringLiteral("http://") + job.url.trimmed(), QUrl::TolerantMode);
        task->current = task->start;
        task->useGet = !m_options.headFirst;
        // The start is seeded as visited, so a redirect back to it is reported as a loop.
        task->visited.insert(task->start.toString(QUrl::NormalizePathSegments));
        // The unique_ptr in m_tasks owns the task, and m_waiting only points at it; the task's
        // address stays fixed when the vector grows.
        m_waiting.push_back(task.get());
        m_tasks.push_back(std::move(task));
    }
    Q_EMIT progress(0, m_total);
    schedule();
}

void HealthChecker::cancel()
{
    if (!m_running)
        return;
    dropRequests();
    m_waiting.clear();
    m_running = false;
    Q_EMIT finished(true);
}

void HealthChecker::dropRequests()
{
    // Each reply is disconnected before abort, so onFinished never runs for it and the task stays
    // uncounted.
    for (const auto &task : m_tasks) {
        if (task->timer) {
            delete task->timer;
            task->timer = nullptr;
        }
        if (QNetworkReply *reply = task->reply) {
            task->reply = nullptr;
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
    m_busyHosts.clear();
    m_active = 0;
}

void HealthChecker::schedule()
{
    // A task finished while scheduling (a name not found) must not start a second pass.
    if (m_scheduling)
        return;
    m_scheduling = true;
    // i moves on only past a task whose host is busy; a task taken out is erased, so the same
    // index then holds the next one. With [a.com, a.com, b.com] and a.com busy, both a.com tasks
    // stay and b.com is sent.
    for (size_t i = 0; m_running && i < m_waiting.size() && m_active < m_options.maxConnections;) {
        Task *task = m_waiting[i];
        if (!isWebAddress(task->current)) {
            m_waiting.erase(m_waiting.begin() + qsizetype(i));
            complete(*task, HealthVerdict::Broken,
                     task->job.url.trimmed().isEmpty() ? QStringLiteral("No address to check")
                                                       : QStringLiteral("Not a web address: ") + task->current.toString());
            continue;
        }
        if (m_busyHosts.contains(hostKey(task->current))) {
            ++i;
            continue;
        }
        m_waiting.erase(m_waiting.begin() + qsizetype(i));
        send(*task);
    }
    m_scheduling = false;
    // A task just requeued keeps m_checked below m_total, so the run goes on.
    if (m_running && m_checked == m_total) {
        m_running = false;
        Q_EMIT finished(false);
    }
}

void HealthChecker::send(Task &task)
{
    const QString host = task.current.host();
    // A NotFound answer completes the task before m_busyHosts or m_active are touched, which is
    // why release is not called for it.
    const HostLookup::Answer answer = m_lookup->lookup(host);
    if (answer.kind == HostLookup::Answer::NotFound) {
        complete(task, HealthVerdict::Gone, QStringLiteral("Host name not found: ") + host);
        return;
    }
    QUrl target = task.current;
    QNetworkRequest request;
    // Only an Address answer sends the request to that address directly; any other answer leaves
    // the name in the URL for the manager to resolve.
    if (answer.kind == HostLookup::Answer::Address) {
        target.setHost(answer.address);
        // The server still hears the name the address was written with.
        QByteArray hostHeader = task.current.host(QUrl::FullyEncoded).toLatin1();
        if (task.current.port() != -1)
            hostHeader += ':' + QByteArray::number(task.current.port());
        request.setRawHeader("Host", hostHeader);
    }
    request.setUrl(target);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QMK"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No cache, cookies or stored credentials take part, so each request reaches the server
    // afresh.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);

    m_busyHosts.insert(hostKey(task.current));
    ++m_active;
    ++m_requests;
    // The body and flags are reset because a task is sent again after a redirect, or as a GET
    // after HEAD.
    task.body.clear();
    task.capped = false;
    task.timedOut = false;
    QNetworkReply *reply = task.useGet ? m_manager.get(request) : m_manager.head(request);
    // Keep no more of a page in memory than the cap, however much the server sends.
    reply->setReadBufferSize(m_options.bodyCap + 1);
    task.reply = reply;
    // The lambdas hold a raw Task pointer. release and dropRequests disconnect the reply and
    // delete the timer, which ends these connections.
    Task *t = &task;
    connect(reply, &QNetworkReply::readyRead, this, [this, t] { onReadyRead(*t); });
    connect(reply, &QNetworkReply::finished, this, [this, t] { onFinished(*t); });
    // The timer has no parent; release or dropRequests deletes it. timedOut tells onFinished why
    // the reply was aborted.
    task.timer = new QTimer;
    task.timer->setSingleShot(true);
    connect(task.timer, &QTimer::timeout, this, [t] {
        t->timedOut = true;
        if (t->reply)
            t->reply->abort();
    });
    task.timer->start(m_options.timeoutMs);
}

void HealthChecker::onReadyRead(Task &task)
{
    QNetworkReply *reply = task.reply;
    if (!reply)
        return;
    // A HEAD answer's data is read and thrown away.
    if (!task.useGet) {
        reply->readAll();
        return;
    }
    // With the default cap of 65536 and 60000 bytes read, at most 5536 more are taken.
    const qint64 room = m_options.bodyCap - task.body.size();
    if (room > 0)
        task.body += reply->read(room);
    // capped keeps this to one abort; onFinished still judges the page when the status was 2xx.
    if (task.body.size() >= m_options.bodyCap && !task.capped) {
        // The start of the page says all a check needs.
        task.capped = true;
        reply->abort();
    }
}

void HealthChecker::release(Task &task)
{
    delete task.timer;
    task.timer = nullptr;
    if (task.reply) {
        task.reply->disconnect(this);
        task.reply->deleteLater();
        task.reply = nullptr;
    }
    m_busyHosts.remove(hostKey(task.current));
    --m_active;
}

void HealthChecker::requeue(Task &task)
{
    // Ahead of the engines not yet begun: a check once started ends soon.
    m_waiting.push_front(&task);
}

void HealthChecker::onFinished(Task &task)
{
    QNetworkReply *reply = task.reply;
    if (!reply)
        return;
    // Takes what arrived after the last readyRead, up to the cap.
    if (task.useGet && !task.capped)
        onReadyRead(task);
    // status is 0 when no HTTP answer came, and then the switch on error decides the verdict.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QNetworkReply::NetworkError error = reply->error();
    // Read raw: Qt's parsed header drops the relative addresses servers often send.
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed(), QUrl::TolerantMode);
    const bool timedOut = task.timedOut;
    const bool capped = task.capped;
    const QString errorText = reply->errorString();
    reply->disconnect(this);
    task.reply = nullptr;
    // Read what is needed before the reply goes.
    if (!timedOut && status >= 200 && status < 300 && (task.useGet || capped)) {
        judgePage(task, reply, status);
        reply->deleteLater();
        release(task);
        schedule();
        return;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().toLower();
    reply->deleteLater();
    release(task);

    const bool head = !task.useGet;
    // A timeout outranks any status. With timeoutMs 20000 the reason reads "No answer within 20
    // s".
    if (timedOut) {
        complete(task, HealthVerdict::Broken,
                 QStringLiteral("No answer within %1 s").arg(m_options.timeoutMs / 1000.0, 0, 'g', 3));
    } else if (status == 0) {
        switch (error) {
        case QNetworkReply::HostNotFoundError:
            complete(task, HealthVerdict::Gone, QStringLiteral("Host name not found: ") + task.current.host());
            break;
        case QNetworkReply::ConnectionRefusedError:
            complete(task, HealthVerdict::Gone, QStringLiteral("Connection refused"));
            break;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::UnknownNetworkError:
            if (task.current.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
                complete(task, HealthVerdict::Broken, QStringLiteral("TLS error: ") + errorText);
            else
                complete(task, HealthVerdict::Broken, errorText);
            break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ProtocolFailure:
            // Some servers drop a HEAD request instead of answering it.
            if (head) {
                task.useGet = true;
                requeue(task);
            } else {
                complete(task, HealthVerdict::Broken, QStringLiteral("Connection closed without an answer"));
            }
            break;
        default:
            complete(task, HealthVerdict::Broken, errorText);
            break;
        }
    } else if (status >= 300 && status < 400 && location.isValid() && !location.isEmpty()) {
        const QUrl next = task.current.resolved(location);
        const QString key = next.toString(QUrl::NormalizePathSegments);
        if (!isWebAddress(next)) {
            complete(task, HealthVerdict::Broken, QStringLiteral("Redirected to an address that is no web page"), status);
        } else if (task.visited.contains(key)) {
            complete(task, HealthVerdict::Broken, QStringLiteral("Redirect loop at ") + next.toString(), status);
        } else if (task.redirects >= m_options.maxRedirects) {
            complete(task, HealthVerdict::Broken, QStringLiteral("More than %1 redirects").arg(m_options.maxRedirects),
                     status);
        } else {
            ++task.redirects;
            task.visited.insert(key);
            task.current = next;
            requeue(task);
        }
    } else if (status >= 200 && status < 300) {
        // HEAD said yes: an HTML page is read to look for parked and login signs.
        if (contentType.isEmpty() || contentType.contains("html")) {
            task.useGet = true;
            requeue(task);
        } else {
            judgePage(task, nullptr, status);
        }
    } else if (head && (status == 400 || status == 403 || status == 405 || status == 501)) {
        // HEAD refused: ask again the ordinary way.
        task.useGet = true;
        requeue(task);
    } else if (status == 401) {
        complete(task, HealthVerdict::LoginNeeded, QStringLiteral("Asks for a login (") + statusText(status, phrase) + QLatin1Char(')'),
                 status);
    } else if (status == 403) {
        complete(task, HealthVerdict::LoginNeeded, QStringLiteral("Access refused (") + statusText(status, phrase) + QLatin1Char(')'),
                 status);
    } else if (status == 404 || status == 410) {
        complete(task, HealthVerdict::Gone, statusText(status, phrase), status);
    } else if (status >= 500) {
        complete(task, HealthVerdict::Broken, QStringLiteral("Server error (") + statusText(status, phrase) + QLatin1Char(')'),
                 status);
    } else {
        complete(task, HealthVerdict::Broken, QStringLiteral("Unexpected answer (") + statusText(status, phrase) + QLatin1Char(')'),
                 status);
    }
    // Sends any requeued task and ends the run once every task is counted.
    schedule();
}

void HealthChecker::judgePage(Task &task, QNetworkReply *reply, int status)
{
    const PageSigns::Headers headers = reply ? reply->rawHeaderPairs() : PageSigns::Headers();
    const QStringList signs = PageSigns::parkedSigns(task.body, headers, task.current.host());
    const bool moved = siteOf(task.current) != siteOf(task.start);
    if (PageSigns::isParked(signs)) {
        complete(task, HealthVerdict::Parked, QStringLiteral("Signs: ") + signs.join(QStringLiteral("; ")), status);
    } else if (task.job.page == PageKind::Submit && PageSigns::hasLoginForm(task.body)) {
        complete(task, HealthVerdict::LoginNeeded, QStringLiteral("The submit page shows a login form"), status);
    } else if (moved) {
        complete(task, HealthVerdict::Moved, QStringLiteral("Redirected to another host"), status);
    } else {
        const QString phrase = reply ? reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString() : QString();
        complete(task, HealthVerdict::Alive, statusText(status, phrase), status);
    }
}

// done keeps a task from being counted twice; the body is freed once the verdict is out.
void HealthChecker::complete(Task &task, HealthVerdict verdict, const QString &reason, int status)
{
    if (task.done)
        return;
    task.done = true;
    HealthResult result;
    result.engineId = task.job.engineId;
    result.page = task.job.page;
    result.url = task.job.url;
    result.verdict = verdict;
    result.reason = reason;
    result.httpStatus = status;
    if (verdict == HealthVerdict::Moved)
        result.newUrl = task.current.toString();
    else if (task.redirects > 0 && verdict != HealthVerdict::Alive)
        result.reason += QStringLiteral(", after a redirect to ") + task.current.toString();
    task.body = QByteArray();
    ++m_checked;
    Q_EMIT resultReady(result);
    if (m_running)
        Q_EMIT progress(m_checked, m_total);
}

// The submit address wins. Otherwise the first display name that maps to a page kind with an
// address is used, and unknown names are skipped. An engine with no address gives an empty url,
// which schedule reports as "No address to check".
HealthJob HealthJobFor(const clsSearchEngine &engine, const QStringList &pageOrder)
{
    HealthJob job;
    job.engineId = engine.id();
    if (!engine.SubmitURL().trimmed().isEmpty()) {
        job.page = PageKind::Submit;
        job.url = engine.SubmitURL().trimmed();
        return job;
    }
    for (const QString &name : pageOrder) {
        const std::optional<PageKind> kind = PageKindFromDisplayName(name);
        if (kind && !engine.PageURL(*kind).trimmed().isEmpty()) {
            job.page = *kind;
            job.url = engine.PageURL(*kind).trimmed();
            return job;
        }
    }
    return job;
}
