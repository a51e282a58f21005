/*
 * Tests runReportCommand, the command-line path that loads a project and writes an HTML report
 * without a window. The tests cover the default and named output files, the messages and exit
 * codes for bad input, and the built program running with no display. init saves a catalogue of
 * two engines and a project in which engine 1 is OK. Each test runs a report on that project,
 * passing the home folder with --home, and reads what was written or printed.
 */
#include "ProjectTestSupport.h"

#include "app/ReportCommandLine.h"

#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"

#include <QProcess>
#include <QTextStream>
#include <QtTest>

using ProjectTest::addEngine;

class TestReportCommandLine : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    QString project;

    // One run of the command: its exit status and the text it wrote to standard output and
    // standard error.
    struct Run {
        int status;
        QString out;
        QString err;
    };
    // Puts the program name first and --home last. The inputs name a folder that does not exist,
    // so a passing test shows that the program folder came from --home. The two streams write
    // straight into the result's strings.
    Run run(const QStringList &arguments)
    {
        Run result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        ProgramFolderInputs inputs;
        inputs.homeArgument = QStringLiteral("/nonexistent/never-used");
        result.status = runReportCommand(QStringList{QStringLiteral("quillmark")} << arguments
                                                 << QStringLiteral("--home") << home->path(),
                                         inputs, out, err);
        return result;
    }

private Q_SLOTS:
    // A program folder with a catalogue of two engines and a saved project in which one is OK.
    void init()
    {
        home = std::make_unique<TestHome>();
        // Engine 1 logs in per project with known credentials, which the logins report must list.
        addEngine(home->context(), 1, false).RestoreLogin(QStringLiteral("user1"), QStringLiteral("pw1"));
        addEngine(home->context(), 2);
        // Writes the catalogue to disk, because the report and the child program load it from the
        // home folder, not from this process's memory.
        QVERIFY(home->context().catalogue().SaveEngines());
        project = ProjectTest::projectPath(*home, QStringLiteral("site.qkp"));
        // Queues the file name for the save dialog, which the save below asks for with its first
        // argument true.
        home->prompts().addFile(project);
        // Engine 1 is OK and engine 2 keeps status 0, so the statistics report shows one OK engine
        // out of two.
        home->context().catalogue().at(0).RestoreSubmitStatus(clsSearchEngine::StatusOK, 2, 3, 2026);
        QVERIFY(home->context().project().Save(true, false));
    }
    void cleanup() { home.reset(); }

    void writesTheDefaultFile()
    {
        const Run r = run({QStringLiteral("--report"), QStringLiteral("submission"), QStringLiteral("--project"),
                           project});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // Without --output the report goes to reports/report.htm in the home folder, and the
        // program prints that path on standard output.
        const QString page = QString::fromUtf8(home->readFile(QStringLiteral("reports/report.htm")));
        QVERIFY(page.contains(QStringLiteral("<h2>Project: site</h2>")));
        QVERIFY(page.contains(QStringLiteral("<tr><td>Engine 1</td><td><font color=\"green\"><b>OK</b></font>"
                                             "</td><td>3/2/2026</td>")));
        QCOMPARE(r.out.trimmed(), home->path() + QStringLiteral("/reports/report.htm"));
    }

    void writesTheNamedFile()
    {
        const QString output = home->path() + QStringLiteral("/out/logins.htm");
        const Run r = run({QStringLiteral("--report=logins"), QStringLiteral("--project=") + project,
                           QStringLiteral("--output"), output});
        QCOMPARE(r.status, 0);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<tr><td>Engine 1</td><td>user1</td><td>pw1</td>"));
        // The logins report holds passwords, and the test checks that neither the group nor others
        // may read it.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // --output replaces the default file instead of writing both.
        QVERIFY(!QFile::exists(home->path() + QStringLiteral("/reports/report.htm")));
        // A report writes nothing else: no backup of the project.
        QVERIFY(!QFile::exists(ProjectTest::projectPath(*home, QStringLiteral("site.bak"))));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // In these rows "@" stands for the saved project and "@/..." for a path in the home
        // folder; errors() puts in the real paths. Bad arguments exit with 2, while a project or
        // output that fails exits with 1.
        QTest::newRow("unknown report") << QStringList{"--report", "everything", "--project", "@"} << 2
                                        << "--report needs one of submission, statistics, logins";
        QTest::newRow("no project") << QStringList{"--report", "statistics"} << 2 << "--report needs --project FILE";
        QTest::newRow("missing project") << QStringList{"--report", "statistics", "--project", "@/none.qkp"} << 1
                                         << "no project file";
        QTest::newRow("not a project") << QStringList{"--report", "statistics", "--project", "@/data/cat.ini"} << 1
                                       << "could not be loaded as a project";
        // The output path is the existing projects folder, so no report file can be written there.
        QTest::newRow("output in the way")
            << QStringList{"--report", "statistics", "--project", "@", "--output", "@/projects"} << 1
            << "The report could not be written";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        // A plain, uncoded ini file in the data folder serves as a file that does not load as a
        // project.
        home->writeFile(QStringLiteral("data/cat.ini"), "[1]\r\nName=plain text\r\n");
        for (QString &argument : arguments) {
            if (argument == QLatin1String("@"))
                argument = project;
            else if (argument.startsWith(QLatin1Char('@')))
                argument = home->path() + argument.mid(1);
        }
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        // Every error is one line on standard error, starting with the program name, and nothing
        // goes to standard output.
        QVERIFY2(r.err.startsWith(QStringLiteral("quillmark: ")), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(r.out, QString());
    }

    // The program itself, with no display to reach and no platform named.
    void runsWithoutADisplay()
    {
        // Runs the built program from the QUILLMARK_PROGRAM path, with the display and platform
        // variables removed, so a zero exit shows that no display is needed. QUILLMARK_HOME gives
        // it the home folder in place of --home.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMARK_HOME"), home->path());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLMARK_PROGRAM),
                      {QStringLiteral("--report"), QStringLiteral("statistics"), QStringLiteral("--project"), project});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // One OK engine out of two gives 50%.
        QVERIFY(home->readFile(QStringLiteral("reports/report.htm")).contains("OK : 1 engine(s) - 50%<br>"));

        // The same process object is reused without --project, which must exit with 2 and exactly
        // one line of error.
        program.start(QStringLiteral(QUILLMARK_PROGRAM), {QStringLiteral("--report"), QStringLiteral("statistics")});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardError(), QByteArray("quillmark: --report needs --project FILE\n"));
    }
};

QTEST_GUILESS_MAIN(TestReportCommandLine)
#include "tst_reportcommandline.moc"
