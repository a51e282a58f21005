#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Bounds of one download: the window never waits on a service that does not answer.
struct DownloadLimits {
    int timeoutMs = 20000;           // whole request, from start to last byte
    qint64 maxBytes = 1024 * 1024;   // the services answer a few lines
    int maxRedirects = 3;
};

struct DownloadResult {
    bool ok = false;
    QByteArray body;  // empty unless ok
    QString error;    // why it failed, for messages; empty when ok

    // The body as text ("" on any failure): UTF-8, or Windows-1252 where it is not.
    QString text() const;
};
Q_DECLARE_METATYPE(DownloadResult)

// One GET in flight. Emits `finished` exactly once, later, on this thread,
// then deletes itself. Deleting it first aborts the request without a signal.
class DownloadJob : public QObject
{
    Q_OBJECT
public:
    ~DownloadJob() override;

Q_SIGNALS:
    void finished(const DownloadResult &result);

private:
    friend class HttpClient;
    DownloadJob(QNetworkReply *reply, const DownloadLimits &limits, QObject *parent);
    void readBody();
    void fail(const QString &error);
    void finish();

    QPointer<QNetworkReply> m_reply;
    DownloadLimits m_limits;
    QByteArray m_body;
    QString m_error;
    QTimer m_deadline;
    bool m_done = false;
};

// The program's one HTTP client: GET with the agent "QMK", always from the
// network (no cached copy), the system's proxy (never for loopback
// addresses), only same-or-safer redirects, a time-out and a size cap.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);

    void setLimits(const DownloadLimits &limits) { m_limits = limits; }
    const DownloadLimits &limits() const { return m_limits; }

    // Starts the request and returns at once; only http and https addresses
    // are fetched (others finish as a failure). The job belongs to `owner`
    // (or to this client): when the owner goes, the request is dropped.
    DownloadJob *DownloadURL(const QUrl &url, QObject *owner = nullptr);

private:
    QNetworkAccessManager m_manager;
    DownloadLimits m_limits;
};
