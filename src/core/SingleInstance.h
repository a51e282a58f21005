#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One running copy per program folder: two copies would each rewrite the
// catalogue from their own memory and undo each other's changes. The first
// copy holds a lock file in the program folder (a copy that crashed leaves no
// lock behind that counts: its process is gone) and listens on a local socket
// named after the folder; a later start hands its project file, if any, to the
// running copy and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        First,      // this copy runs; later starts reach it
        HandedOver, // another copy runs and has been told
        Unanswered, // another copy holds the lock but does not answer
    };

    explicit SingleInstance(const QString &programFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // `projectPath` (may be empty) goes to the running copy when there is one.
    Outcome start(const QString &projectPath);

    // The socket name for a program folder: the same folder, the same name.
    static QString serverName(const QString &programFolder);
    static QString lockFileName(const QString &programFolder);

Q_SIGNALS:
    // A later start asks to be shown, with the project file it was given (or "").
    void activationRequested(const QString &projectPath);

private:
    bool listen();
    bool handOver(const QString &projectPath) const;
    void receive();

    QString m_folder;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
