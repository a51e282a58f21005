#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <utility>

class QTcpSocket;

// What the scripted server answers to one request.
struct ScriptedAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QList<std::pair<QByteArray, QByteArray>> headers; // beyond Content-Length and Connection
    QByteArray body;
    qint64 streamedBytes = 0; // > 0: a body of this many bytes, sent in pieces as the socket takes them
    int delayMs = 0;          // wait this long before answering
    bool stall = false;       // never answer (the connection stays open)
    bool drop = false;        // close the connection without an answer
};

// A tiny HTTP server for tests and benchmarks on 127.0.0.1 at a port the
// system picks, answering each request as a function of the test says.
// Every answer closes its connection.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;
        QByteArray host;
        QByteArray userAgent;
        QByteArray cookie;
    };
    using Handler = std::function<ScriptedAnswer(const Request &)>;

    explicit ScriptedHttpServer(Handler handler, QObject *parent = nullptr);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // http://<host>:<port>/<path>
    QUrl url(const QString &path = QString(), const QString &host = QStringLiteral("127.0.0.1")) const;
    const QList<Request> &requests() const { return m_requests; }
    // "HEAD /", "GET /" ... in order.
    QStringList requestLines() const;
    // Bytes of streamed bodies written so far.
    qint64 bytesStreamed() const { return m_streamed; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const ScriptedAnswer &a, bool headOnly);

    Handler m_handler;
    QTcpServer m_server;
    QList<Request> m_requests;
    qint64 m_streamed = 0;
};

// Common answers.
ScriptedAnswer htmlAnswer(const QByteArray &body, int status = 200, const QByteArray &reason = "OK");
ScriptedAnswer redirectAnswer(const QByteArray &location, int status = 302);
