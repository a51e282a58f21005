#pragma once

#include <QDir>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP server for tests: serves the files of one folder on 127.0.0.1
// at a port the system picks. In .htm, .html and .js files "@PORT@" becomes
// the port, so a page can name the same server under another host name
// (localhost) and get a frame of another origin. GET only; "Connection: close".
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

private:
    void serve(QTcpSocket *socket);
    QByteArray response(const QByteArray &requestLine);

    QTcpServer m_server;
    QDir m_folder;
    QStringList m_requests;
};
