#include "TestHome.h"
#include "core/ProgramFolder.h"

#include <QtTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslash name") << QStringLiteral("\\data\\engines.ini") << QStringLiteral("/home/q/data/engines.ini");
        QTest::newRow("relative") << QStringLiteral("data/cat.ini") << QStringLiteral("/home/q/data/cat.ini");
        QTest::newRow("absolute") << QStringLiteral("/tmp/site.qkp") << QStringLiteral("/tmp/site.qkp");
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(resolveDataFileName(QStringLiteral("/home/q"), name), expected);
    }

    void resolutionOrder()
    {
        QTemporaryDir exe, user, installed, argumentHome, environmentHome;
        QDir(exe.path()).mkpath(QStringLiteral("data"));
        QDir(installed.path()).mkpath(QStringLiteral("sub"));
        QFile seed(installed.path() + QStringLiteral("/engines.ini"));
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write("[E1]\r\n");
        seed.close();

        ProgramFolderInputs in;
        in.homeArgument = argumentHome.path();
        in.homeEnvironment = environmentHome.path();
        in.executableFolder = exe.path();
        in.userDataFolder = user.path() + QStringLiteral("/Quillmark");
        in.installedData = installed.path();
        QCOMPARE(resolveProgramFolder(in), argumentHome.path());
        QVERIFY(QFileInfo(argumentHome.path() + QStringLiteral("/projects")).isDir());
        in.homeArgument.clear();
        QCOMPARE(resolveProgramFolder(in), environmentHome.path());
        in.homeEnvironment.clear();
        QCOMPARE(resolveProgramFolder(in), exe.path());
        in.executableFolder = user.path(); // no data/ there
        const QString home = resolveProgramFolder(in);
        QCOMPARE(home, user.path() + QStringLiteral("/Quillmark"));
        QVERIFY(QFile::exists(home + QStringLiteral("/data/engines.ini")));
        QVERIFY(QFileInfo(home + QStringLiteral("/reports")).isDir());
        QVERIFY(QFileInfo(home + QStringLiteral("/projects")).isDir());
    }

    // An installation finds its data beside itself, wherever its prefix now is.
    void installedDataFromTheExecutable()
    {
        QTemporaryDir prefix;
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        QDir(prefix.path()).mkpath(QStringLiteral("share/quillmark/data"));
        const QString bin = prefix.path() + QStringLiteral("/bin");
        const QString fromBin = QStringLiteral("../share/quillmark/data");
        const QString configured = QStringLiteral("/usr/share/quillmark/data");
        // No starter catalogue there yet: the configured place.
        QCOMPARE(installedDataFolder(bin, fromBin, configured), configured);
        QFile engines(prefix.path() + QStringLiteral("/share/quillmark/data/engines.ini"));
        QVERIFY(engines.open(QIODevice::WriteOnly));
        engines.close();
        QCOMPARE(installedDataFolder(bin, fromBin, configured), prefix.path() + QStringLiteral("/share/quillmark/data"));
        QCOMPARE(installedDataFolder(QString(), fromBin, configured), configured);
    }

    // A per-user folder seeded before help pages existed gets them, and keeps
    // its own catalogue.
    void seededFolderGetsMissingHelp()
    {
        QTemporaryDir user, installed;
        QDir(installed.path()).mkpath(QStringLiteral("help"));
        for (const QString &name : {QStringLiteral("/engines.ini"), QStringLiteral("/help/index.html")}) {
            QFile f(installed.path() + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("installed");
        }
        QDir(user.path()).mkpath(QStringLiteral("data"));
        QFile own(user.path() + QStringLiteral("/data/engines.ini"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("mine");
        own.close();

        ProgramFolderInputs in;
        in.userDataFolder = user.path();
        in.installedData = installed.path();
        QCOMPARE(resolveProgramFolder(in), user.path());
        QVERIFY(QFile::exists(user.path() + QStringLiteral("/data/help/index.html")));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("mine"));
    }

    void arguments()
    {
        const QStringList args = {QStringLiteral("quillmark"), QStringLiteral("--home"), QStringLiteral("/x"),
                                  QStringLiteral("--settings=/y.ini")};
        QCOMPARE(argumentValue(args, QStringLiteral("--home")), QStringLiteral("/x"));
        QCOMPARE(argumentValue(args, QStringLiteral("--settings")), QStringLiteral("/y.ini"));
        QCOMPARE(argumentValue(args, QStringLiteral("--other")), QString());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
