#include "ScriptedHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

ScriptedHttpServer::ScriptedHttpServer(Handler handler, QObject *parent) : QObject(parent), m_handler(std::move(handler))
{
    // One newConnection signal can stand for several queued connections, so the loop takes every
    // pending one.
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
    // Raised above the default of 30, so a burst of connections opened before the loop drains them
    // is not held back.
    m_server.setMaxPendingConnections(1000);
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl ScriptedHttpServer::url(const QString &path, const QString &host) const
{
    return QUrl(QStringLiteral("http://%1:%2/%3").arg(host).arg(port()).arg(path));
}

QStringList ScriptedHttpServer::requestLines() const
{
    QStringList lines;
    for (const Request &r : m_requests)
        lines << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    return lines;
}

void ScriptedHttpServer::serve(QTcpSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // peek leaves the bytes in the socket, so a partial head waits for the next readyRead. A
        // head that reaches 64 KiB without a blank line is parsed whole, because indexOf gives -1
        // and left(-1) keeps everything.
        const QByteArray head = socket->peek(64 * 1024);
        if (!head.contains("\r\n\r\n") && head.size() < 64 * 1024)
            return;
        socket->readAll();
        // Only one request is read per connection. Any bytes that arrive later are never parsed.
        disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        Request request;
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        // The request line "GET /a?b=1 HTTP/1.1" splits into method "GET" and target "/a?b=1". The
        // recorded path is "/a", without the query.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = QUrl(QString::fromLatin1(first.value(1))).path();
        for (const QByteArray &line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "host")
                request.host = value;
            else if (name == "user-agent")
                request.userAgent = value;
            else if (name == "cookie")
                request.cookie = value;
        }
        m_requests << request;
        const ScriptedAnswer a = m_handler(request);
        if (a.stall)
            return;
        const bool headOnly = request.method == "HEAD";
        if (a.delayMs > 0) {
            // The socket deletes itself on disconnect, so the QPointer turns null if the client
            // leaves during the delay. Using the server as the timer's context cancels the answer
            // if the server goes first.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(a.delayMs, this, [this, guard, a, headOnly] {
                if (guard)
                    answer(guard, a, headOnly);
            });
        } else {
            answer(socket, a, headOnly);
        }
    });
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedAnswer &a, bool headOnly)
{
    if (a.drop) {
        socket->abort();
        return;
    }
    // streamedBytes overrides the body. With 1000000 it announces Content-Length 1000000, and
    // a.body is ignored.
    const qint64 length = a.streamedBytes > 0 ? a.streamedBytes : a.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
    for (const auto &header : a.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    // A HEAD answer names the length but sends no body.
    if (a.streamedBytes <= 0 || headOnly) {
        if (!headOnly)
            socket->write(a.body);
        socket->disconnectFromHost();
        return;
    }
    // Each call of the lambda shares this counter. That lets the count survive from one
    // bytesWritten signal to the next.
    auto remaining = std::make_shared<qint64>(a.streamedBytes);
    const QByteArray piece(64 * 1024, 'x');
    auto more = [this, socket, remaining, piece] {
        // Keep only a little in the socket's buffer: a reader that stops reading stops the stream.
        while (*remaining > 0 && socket->bytesToWrite() < 256 * 1024) {
            const qint64 n = qMin<qint64>(*remaining, piece.size());
            socket->write(piece.constData(), n);
            *remaining -= n;
            m_streamed += n;
        }
        if (*remaining == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

ScriptedAnswer htmlAnswer(const QByteArray &body, int status, const QByteArray &reason)
{
    ScriptedAnswer a;
    a.status = status;
    a.reason = reason;
    a.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    a.body = body;
    return a;
}

ScriptedAnswer redirectAnswer(const QByteArray &location, int status)
{
    ScriptedAnswer a;
    a.status = status;
    // Every status other than 301 gets "Found", so 307 would too. The body stays empty, which
    // gives Content-Length 0.
    a.reason = status == 301 ? "Moved Permanently" : "Found";
    a.headers = {{"Location", location}};
    return a;
}
