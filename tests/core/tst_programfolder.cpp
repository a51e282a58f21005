/*
 * Tests how the program folder is chosen and filled. resolveDataFileName joins names to a home
 * folder, and resolveProgramFolder picks a home from the given ProgramFolderInputs and seeds it
 * from installed data. installedDataFolder finds that data relative to the executable, and
 * argumentValue reads command-line options. Temporary folders stand in for every location, so each
 * test builds its own tree before calling in.
 */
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
        // A name written with backslashes is joined to the home even though it starts with a
        // separator, while a name that starts with a slash is kept unchanged.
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
        // The order checked below is the --home argument, then the environment home, then the
        // executable folder if it has a data subfolder, then the user data folder, which is
        // created and seeded from the installed data.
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
        // Resolving also creates a projects folder in the chosen home.
        QVERIFY(QFileInfo(argumentHome.path() + QStringLiteral("/projects")).isDir());
        in.homeArgument.clear();
        QCOMPARE(resolveProgramFolder(in), environmentHome.path());
        in.homeEnvironment.clear();
        QCOMPARE(resolveProgramFolder(in), exe.path());
        // Pointing the executable folder somewhere without data/ makes the resolution fall through
        // to the user data folder.
        in.executableFolder = user.path(); // no data/ there
        const QString home = resolveProgramFolder(in);
        QCOMPARE(home, user.path() + QStringLiteral("/Quillmark"));
        // The starter engines.ini is copied from the installed folder, and reports and projects
        // folders are made beside data.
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
        // fromBin is resolved against the executable folder; with the temporary prefix it names
        // share/quillmark/data beside bin.
        const QString fromBin = QStringLiteral("../share/quillmark/data");
        const QString configured = QStringLiteral("/usr/share/quillmark/data");
        // No starter catalogue there yet: the configured place.
        QCOMPARE(installedDataFolder(bin, fromBin, configured), configured);
        QFile engines(prefix.path() + QStringLiteral("/share/quillmark/data/engines.ini"));
        QVERIFY(engines.open(QIODevice::WriteOnly));
        engines.close();
        // Once engines.ini exists there, the folder found from the executable wins; with no
        // executable folder the configured path is used.
        QCOMPARE(installedDataFolder(bin, fromBin, configured), prefix.path() + QStringLiteral("/share/quillmark/data"));
        QCOMPARE(installedDataFolder(QString(), fromBin, configured), configured);
    }

    // A folder seeded by an older version gets the starter files the program
    // only reads (guess words, help pages); the files the user has, and the
    // catalogue files the program writes itself, stay as they are.
    void missingStarterFilesAdded_data()
    {
        QTest::addColumn<bool>("givenHome");
        QTest::addColumn<QStringList>("ownFiles");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        const QStringList catalogue{QStringLiteral("engines.ini=mine")};
        // engines.ini already present marks the folder as seeded, so read-only starter files are
        // added but the catalogue file cat.ini is not.
        QTest::newRow("guess words and help added")
            << false << catalogue
            << QStringList{QStringLiteral("engines.ini=mine"), QStringLiteral("guessfill.ini=installed"),
                           QStringLiteral("help/index.html=installed"), QStringLiteral("submitfields.ini=installed")}
            << QStringList{QStringLiteral("cat.ini")};
        QTest::newRow("own guess words kept")
            << false << (QStringList(catalogue) << QStringLiteral("guessfill.ini=mine") << QStringLiteral("help/index.html=mine"))
            << QStringList{QStringLiteral("guessfill.ini=mine"), QStringLiteral("help/index.html=mine"),
                           QStringLiteral("help/keys.html=installed")}
            << QStringList{QStringLiteral("cat.ini")};
        QTest::newRow("folder given with --home")
            << true << catalogue
            << QStringList{QStringLiteral("engines.ini=mine"), QStringLiteral("guessfill.ini=installed")}
            << QStringList{QStringLiteral("cat.ini")};
        // An empty user folder gets every installed file, cat.ini included.
        QTest::newRow("first run copies everything")
            << false << QStringList()
            << QStringList{QStringLiteral("engines.ini=installed"), QStringLiteral("cat.ini=installed"),
                           QStringLiteral("guessfill.ini=installed")}
            << QStringList();
    }
    void missingStarterFilesAdded()
    {
        QFETCH(bool, givenHome);
        QFETCH(QStringList, ownFiles);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QTemporaryDir user, installed;
        // Creates the parent folder first so help/ entries can be written, and succeeds only when
        // every byte was written.
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        for (const char *name : {"engines.ini", "cat.ini", "guessfill.ini", "submitfields.ini", "help/index.html",
                                 "help/keys.html"})
            QVERIFY(write(installed.path() + QStringLiteral("/") + QLatin1String(name), "installed"));
        // Each entry is name=content; the name goes under data/ in the user folder and the rest
        // becomes the file's bytes.
        for (const QString &own : ownFiles)
            QVERIFY(write(user.path() + QStringLiteral("/data/") + own.section(QLatin1Char('='), 0, 0),
                          own.section(QLatin1Char('='), 1).toUtf8()));

        ProgramFolderInputs in;
        (givenHome ? in.homeArgument : in.userDataFolder) = user.path();
        in.installedData = installed.path();
        // Either way the user folder is the resolved home.
        QCOMPARE(resolveProgramFolder(in), user.path());
        for (const QString &file : expected) {
            QFile f(user.path() + QStringLiteral("/data/") + file.section(QLatin1Char('='), 0, 0));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            QCOMPARE(QString::fromUtf8(f.readAll()), file.section(QLatin1Char('='), 1));
        }
        for (const QString &name : absent)
            QVERIFY2(!QFile::exists(user.path() + QStringLiteral("/data/") + name), qPrintable(name));
    }

    void arguments()
    {
        const QStringList args = {QStringLiteral("quillmark"), QStringLiteral("--home"), QStringLiteral("/x"),
                                  QStringLiteral("--settings=/y.ini")};
        // Both the separate-word form and the = form are read; an absent option gives a null
        // string.
        QCOMPARE(argumentValue(args, QStringLiteral("--home")), QStringLiteral("/x"));
        QCOMPARE(argumentValue(args, QStringLiteral("--settings")), QStringLiteral("/y.ini"));
        QCOMPARE(argumentValue(args, QStringLiteral("--other")), QString());
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
