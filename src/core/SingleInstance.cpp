#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {
constexpr int kWaitMs = 3000;
constexpr qint64 kMaxMessage = 64 * 1024; // a path, nothing more
const QByteArray kAck = "ok\n";

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}
} // namespace

SingleInstance::SingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(canonicalFolder(programFolder)), m_lock(lockFileName(programFolder))
{
    // Only a lock whose process is gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &programFolder)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(programFolder).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("quillmark-") + QString::fromLatin1(hash.left(24));
}

QString SingleInstance::lockFileName(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("quillmark.lock"));
}

SingleInstance::Outcome SingleInstance::start(const QString &projectPath)
{
    if (m_lock.tryLock(0)) {
        listen();
        return Outcome::First;
    }
    // A folder where no lock can be made (read-only media) cannot be shared
    // safely either way; the program runs as it did before the lock.
    if (m_lock.error() != QLockFile::LockFailedError) {
        listen();
        return Outcome::First;
    }
    // The running copy may still be starting: give it a moment to listen.
    QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        if (handOver(projectPath))
            return Outcome::HandedOver;
        QThread::msleep(100);
        // The other copy may have ended meanwhile.
        if (m_lock.tryLock(0)) {
            listen();
            return Outcome::First;
        }
    }
    return Outcome::Unanswered;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_folder);
    // A crashed copy may have left its socket file; the lock says it is ours now.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::receive);
    return true;
}

bool SingleInstance::handOver(const QString &projectPath) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    if (!socket.waitForConnected(500))
        return false;
    socket.write(projectPath.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    while (socket.bytesAvailable() < kAck.size())
        if (!socket.waitForReadyRead(kWaitMs))
            return false;
    return socket.read(kAck.size()) == kAck;
}

void SingleInstance::receive()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxMessage)).trimmed();
            socket->write(kAck);
            socket->flush();
            socket->disconnectFromServer();
            // From the event loop: the window may ask the user before it opens the project.
            QMetaObject::invokeMethod(
                this, [this, path] { Q_EMIT activationRequested(path); }, Qt::QueuedConnection);
        });
    }
}
