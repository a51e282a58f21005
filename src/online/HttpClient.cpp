/*
 * Fetches one web address per DownloadJob over a shared QNetworkAccessManager. HttpClient builds
 * the request and hands the reply to a new job. The job collects the body under the size cap and a
 * deadline, and funnels every ending (error, limit, time-out or success) through finish().
 * finish() emits a single DownloadResult and then deletes the job.
 */
#include "HttpClient.h"

#include "core/SafeOpener.h"
#include "core/TextEncoding.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The system's proxy settings, except for addresses on this machine: a proxy
// elsewhere must never see (or answer for) a loopback request.
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        // A literal loopback address or "localhost" bypasses the proxy; any other name gets the
        // system's answer.
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

QString DownloadResult::text() const
{
    return ok ? decodeFileText(body) : QString();
}

HttpClient::HttpClient(QObject *parent) : QObject(parent)
{
    // Registered so DownloadResult can travel through queued signal connections.
    qRegisterMetaType<DownloadResult>();
    // The manager takes ownership of the factory, so it is never deleted here.
    m_manager.setProxyFactory(new SystemProxyFactory);
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

DownloadJob *HttpClient::DownloadURL(const QUrl &url, QObject *owner)
{
    // Without an owner the job lives under the client, so it never outlives the manager that made
    // its reply.
    QObject *parent = owner ? owner : this;
    if (!SafeOpener::isWebAddress(url)) {
        // With no reply the job's constructor sets no signals and no deadline, so only the queued
        // fail can end it.
        auto *job = new DownloadJob(nullptr, m_limits, parent);
        // Delayed to the event loop so the caller can connect to `finished` before it fires.
        QTimer::singleShot(0, job, [job] { job->fail(QStringLiteral("The address is not a web address.")); });
        return job;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("QMK"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Manual cookie handling keeps the manager's cookie jar out of these requests in both
    // directions.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Same scheme or http to https only; anything else is refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    return new DownloadJob(m_manager.get(request), m_limits, parent);
}

DownloadJob::DownloadJob(QNetworkReply *reply, const DownloadLimits &limits, QObject *parent)
    : QObject(parent), m_reply(reply), m_limits(limits)
{
    if (!reply)
        return;
    // The reply stays the manager's, so it never outlives it; the job only points at it.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // The announced length lets an oversized answer be refused before any of its body is read.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
            fail(QStringLiteral("The answer is larger than %1 bytes.").arg(m_limits.maxBytes));
    });
    connect(reply, &QNetworkReply::readyRead, this, &DownloadJob::readBody);
    connect(reply, &QNetworkReply::finished, this, &DownloadJob::finish);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("The service did not answer within %1 seconds.").arg(m_limits.timeoutMs / 1000.0));
    });
    m_deadline.start(m_limits.timeoutMs);
}

DownloadJob::~DownloadJob()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void DownloadJob::readBody()
{
    if (m_done || !m_reply)
        return;
    const qint64 available = m_reply->bytesAvailable();
    // Checked before reading, so the buffer never grows past maxBytes.
    if (m_body.size() + available > m_limits.maxBytes) {
        fail(QStringLiteral("The answer is larger than %1 bytes.").arg(m_limits.maxBytes));
        return;
    }
    m_body += m_reply->readAll();
}

void DownloadJob::fail(const QString &error)
{
    if (m_done)
        return;
    m_error = error;
    // A failed result never carries a partial body.
    m_body.clear();
    finish();
}

void DownloadJob::finish()
{
    // The flag makes finish run once, even when fail, the deadline and the reply's own finished
    // signal all arrive.
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    DownloadResult result;
    if (m_reply) {
        // Disconnected first, so the abort below cannot call back into this job.
        m_reply->disconnect(this);
        if (m_error.isEmpty()) {
            const QByteArray rest = m_reply->readAll();
            // A reply with no HTTP status reads as 0, which the 2xx test then reports as a failing
            // status.
            const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (m_reply->error() != QNetworkReply::NoError)
                m_error = m_reply->errorString();
            else if (status < 200 || status > 299)
                m_error = QStringLiteral("The service answered with status %1.").arg(status);
            else if (m_body.size() + rest.size() > m_limits.maxBytes)
                m_error = QStringLiteral("The answer is larger than %1 bytes.").arg(m_limits.maxBytes);
            else
                m_body += rest;
        }
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    result.ok = m_error.isEmpty();
    result.error = m_error;
    if (result.ok)
        result.body = m_body;
    m_body.clear();
    // Emitted before deleteLater, so receivers still get a live sender during the signal.
    Q_EMIT finished(result);
    deleteLater();
}
