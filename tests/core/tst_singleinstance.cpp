/*
 * Checks that only one copy runs per program folder. A second start in the same folder hands its
 * project path to the first copy and ends as HandedOver. Copies in different folders each start as
 * First. A lock left by a process that has exited is taken over, and a held lock with no listener
 * is reported as Unanswered. Second starts run on a worker thread through startElsewhere while the
 * test thread keeps its event loop turning, so the first copy's server can reply. The last slot
 * checks which command-line argument projectFileArgument picks as the project.
 */
#include "core/ProgramFolder.h"
#include "core/SingleInstance.h"

#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

// One running copy per program folder. Every folder here is temporary, so the
// socket names never meet a copy the user runs.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Starts a second copy on another thread (this one keeps answering) and
    // returns how its start ended.
    static SingleInstance::Outcome startElsewhere(const QString &folder, const QString &project)
    {
        // -1 means the worker has not finished yet. The value is atomic because the worker writes
        // it while this thread polls it.
        std::atomic<int> outcome{-1};
        // The lambda captures folder, project and outcome by reference. That holds only because
        // thread->wait() below keeps this stack frame alive until the lambda returns.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            // The second copy is built, started and destroyed entirely on the worker thread.
            SingleInstance second(folder);
            outcome = int(second.start(project));
        }));
        thread->start();
        // This thread keeps its event loop turning so the first copy can answer.
        for (int i = 0; i < 300 && outcome == -1; ++i)
            QTest::qWait(50);
        // Joining before reading outcome makes sure the worker's last write is done and that no
        // captured reference outlives this frame.
        thread->wait();
        return SingleInstance::Outcome(outcome.load());
    }

private Q_SLOTS:
    void secondStartReachesTheFirst()
    {
        QTemporaryDir folder;
        SingleInstance first(folder.path());
        // An empty temporary folder has no lock, so this copy must win and leave the lock file
        // behind.
        QCOMPARE(first.start(QString()), SingleInstance::Outcome::First);
        QVERIFY(QFile::exists(SingleInstance::lockFileName(folder.path())));
        // The spy is created after first.start, so it counts only requests that later copies send.
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        // Spaces and an ampersand in the path check that it arrives at the first copy unchanged.
        QCOMPARE(startElsewhere(folder.path(), QStringLiteral("/sites/one & two.qkp")),
                 SingleInstance::Outcome::HandedOver);
        // QTRY is needed because the signal is delivered through the event loop, which can be
        // after startElsewhere has already returned.
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("/sites/one & two.qkp"));

        // Starting without a project still counts as a request and is delivered as an empty
        // string.
        QCOMPARE(startElsewhere(folder.path(), QString()), SingleInstance::Outcome::HandedOver);
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).at(0).toString(), QString());
    }

    void otherFoldersRunApart()
    {
        QTemporaryDir one, two;
        // The server name depends on the folder. Appending "/." must not change it, so equivalent
        // spellings of one folder meet the same server.
        QVERIFY(SingleInstance::serverName(one.path()) != SingleInstance::serverName(two.path()));
        QCOMPARE(SingleInstance::serverName(one.path()), SingleInstance::serverName(one.path() + QStringLiteral("/.")));
        SingleInstance first(one.path());
        SingleInstance second(two.path());
        QCOMPARE(first.start(QString()), SingleInstance::Outcome::First);
        // Both are First because their locks and server names do not collide.
        QCOMPARE(second.start(QString()), SingleInstance::Outcome::First);
    }

    void lockOfACrashedCopyIsTakenOver()
    {
        QTemporaryDir folder;
        // The lock a copy left when it was killed: its process is gone.
        QProcess gone;
        // A process that is started and then waited on gives a process id that is known to have
        // exited.
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(SingleInstance::lockFileName(folder.path()));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The host name matches this machine, so the lock can only be judged stale because its
        // process id no longer runs.
        lock.write(QByteArray::number(pid) + "\nquillmark\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();

        SingleInstance next(folder.path());
        // next must take over the stale lock rather than report Unanswered.
        QCOMPARE(next.start(QString()), SingleInstance::Outcome::First);
        // And it answers later starts.
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QCOMPARE(startElsewhere(folder.path(), QString()), SingleInstance::Outcome::HandedOver);
        QTRY_COMPARE(asked.size(), 1);
    }

    void aCopyThatDoesNotAnswerIsTold()
    {
        QTemporaryDir folder;
        // The lock is held here, but no server listens under the folder's name, so a second copy
        // finds the lock and gets no reply.
        QLockFile held(SingleInstance::lockFileName(folder.path())); // held, nobody listening
        QVERIFY(held.tryLock(0));
        QCOMPARE(startElsewhere(folder.path(), QString()), SingleInstance::Outcome::Unanswered);
    }

    void projectFileOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString cwd = QDir::currentPath();
        // "--home" takes "/h" as its value, so neither argument is a project file and the result
        // is empty.
        QTest::newRow("none") << QStringList{"quillmark", "--home", "/h"} << "";
        QTest::newRow("absolute") << QStringList{"quillmark", "/p/site.qkp"} << "/p/site.qkp";
        // A relative name is resolved against the working directory and returned with native
        // separators. The uppercase ".QKP" still counts as a project file.
        QTest::newRow("relative, after options") << QStringList{"quillmark", "--home", "/h", "Site.QKP"}
                                                 << QDir::toNativeSeparators(cwd + QStringLiteral("/Site.QKP"));
        // A ".qkp" inside an "--option=value" argument is not taken as the project.
        QTest::newRow("option value is not one") << QStringList{"quillmark", "--settings=a.qkp"} << "";
    }
    void projectFileOnTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(projectFileArgument(arguments), expected);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
