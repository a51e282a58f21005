#include "LoopbackHttpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder)
{
    // One signal may stand for several connections, so all pending sockets are drained.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
    // Port 0 lets the system choose a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(path));
}

QUrl LoopbackHttpServer::otherOriginUrl(const QString &path) const
{
    // Same server, but a browser treats localhost as an origin distinct from 127.0.0.1.
    return QUrl(QStringLiteral("http://localhost:%1/%2").arg(port()).arg(path));
}

namespace {
// Splits the head on LF and trims each line's CR. The request line gives method and target, and
// the target splits at the first "?" into path and query. Header names are lowercased, and lines
// with no name before a colon are skipped.
LoopbackRequest parseRequest(const QByteArray &head)
{
    LoopbackRequest request;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    const qsizetype mark = request.target.indexOf('?');
    request.path = mark < 0 ? request.target : request.target.left(mark);
    request.query = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return request;
}
} // namespace

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // The socket frees itself once the peer or disconnectFromHost closes it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // Wait for the end of the request head; the body (none for GET) is ignored.
        const QByteArray head = socket->peek(64 * 1024);
        if (!head.contains("\r\n\r\n") && head.size() < 64 * 1024)
            return;
        // Discards the buffered bytes, including any start of a body.
        socket->readAll();
        LoopbackRequest request = parseRequest(head.left(head.indexOf("\r\n\r\n")));
        m_received << request;
        if (!m_handler) {
            // Without a handler, only the request line decides the answer.
            socket->write(response(head.left(head.indexOf("\r\n"))));
            socket->disconnectFromHost();
            return;
        }
        const LoopbackReply reply = m_handler(request);
        // A stalling reply sends nothing and leaves the connection open.
        if (reply.stall)
            return;
        QByteArray out = "HTTP/1.1 " + reply.status + "\r\n";
        for (const auto &[name, value] : reply.headers)
            out += name + ": " + value + "\r\n";
        // Without a length the body ends only when the connection closes.
        if (reply.withLength)
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        socket->write(out);
        socket->write(reply.body);
        socket->disconnectFromHost();
    });
}


// Only GET is served from the folder, and any other method gets 405. Paths are cleaned and lose
// their leading slash. A result that starts with ".." or is not a readable file gets 404.
QByteArray LoopbackHttpServer::response(const QByteArray &requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    QByteArray status = "404 Not Found";
    QByteArray body = "not found";
    QByteArray type = "text/plain";
    if (parts.size() >= 2 && parts[0] == "GET") {
        const QString path = QUrl(QString::fromLatin1(parts[1])).path();
        // Every GET path is recorded, whether it was found or not.
        m_requests << path;
        // Only files inside the folder: a cleaned path may not climb out of it.
        const QString relative = QDir::cleanPath(path).remove(0, 1);
        const QFileInfo file(m_folder.filePath(relative));
        QFile input(file.filePath());
        if (!relative.startsWith(QLatin1String("..")) && file.isFile() && input.open(QIODevice::ReadOnly)) {
            status = "200 OK";
            body = input.readAll();
            const QString suffix = file.suffix().toLower();
            if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
                type = "text/html; charset=utf-8";
            else if (suffix == QLatin1String("js"))
                type = "text/javascript";
            else if (suffix == QLatin1String("png"))
                type = "image/png";
            // In text files, @PORT@ becomes the server's port, so pages can link back to it.
            if (type.startsWith("text/"))
                body.replace("@PORT@", QByteArray::number(port()));
        }
    } else {
        status = "405 Method Not Allowed";
    }
    // no-store keeps clients from caching, so each fetch reaches the server and is recorded.
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}
