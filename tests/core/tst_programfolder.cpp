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
