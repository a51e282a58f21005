#pragma once

#include <QDir>
#include <QHash>
#include <QTcpServer>
#include <QUrl>
#include <functional>

// One request as it arrived: the raw target (path and query, still encoded)
// and the header fields, names in lower case.
struct LoopbackRequest {
    QByteArray method;
    QByteArray target;
    QByteArray path;
    QByteArray query;
    QHash<QByteArray, QByteArray> headers;
};

// What a scripted server answers. `stall` keeps the connection open without a
// byte; `withLength` false sends the body without Content-Length (up to the close).
struct LoopbackReply {
    QByteArray status = "200 OK";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool withLength = true;
    bool stall = false;
};

// A tiny HTTP server for tests: serves the files of one folder on 127.0.0.1
// at a port the system picks. In .htm, .html and .js files "@PORT@" becomes
// the port, so a page can name the same server under another host name
// (localhost) and get a frame of another origin. GET only; "Connection: close".
// A handler may script the answers instead (status, headers, stalls, sizes).
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackHttpServer(const QString &folder, QObject *parent = nullptr);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // http://127.0.0.1:<port>/<path>
    QUrl url(const QString &path) const;
    // The same server as another origin: http://localhost:<port>/<path>
    QUrl otherOriginUrl(const QString &path) const;
    // Paths of the requests served so far, in order.
    const QStringList &requests() const { return m_requests; }
    // Every request as it arrived, in order.
    const QList<LoopbackRequest> &received() const { return m_received; }

    // Answers every request with `handler` instead of the folder's files.
    void setHandler(std::function<LoopbackReply(const LoopbackRequest &)> handler) { m_handler = std::move(handler); }

private:
    void serve(QTcpSocket *socket);
    QByteArray response(const QByteArray &requestLine);

    QTcpServer m_server;
    QDir m_folder;
    QStringList m_requests;
    QList<LoopbackRequest> m_received;
    std::function<LoopbackReply(const LoopbackRequest &)> m_handler;
};
