/*
 * Feeds damaged, foreign and oversized project files to clsProject::Load and checks what is
 * refused and what is read. Before each test, init builds a home whose day is 6 May 2026, one
 * engine numbered 7 and a template project. The helpers write lines as a properly coded data file
 * at projects/bad.qkp and then load that file into a newly replaced project. A refused load must
 * leave the file's bytes, the one-engine catalogue and the absence of engines.ini as they were; an
 * accepted load is checked field by field, and against the values the reset left in place.
 */
#include "ProjectTestSupport.h"

#include "catalogue/EngineCatalogue.h"
#include "core/DataFileChecksum.h"
#include "core/DataFileCoding.h"
#include "core/DataFileEscape.h"
#include "core/clsInifile.h"
#include "project/clsProject.h"

#include <QtTest>

using namespace ProjectTest;

// Damaged, foreign and hostile project files: refused or read as far as they
// make sense, never a crash, a hang or a changed catalogue.
class TestProjectBadInput : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    AppContext &context() { return home->context(); }
    // Every helper reads and writes this one path, so each test needs only a single file.
    QString file() { return projectPath(*home, QStringLiteral("bad.qkp")); }

    static QStringList validLines()
    {
        // A small, well-formed project: a name, engine 7's status 1 dated 5/3/2004 with a note,
        // and one field whose value is ACME. The tests change single lines of it.
        return {QStringLiteral("[SetupGlobal]"), QStringLiteral("ProjectName=Site"), QStringLiteral("[SetupSubmit]"),
                QStringLiteral("E7_s=1,5/3/2004"), QStringLiteral("E7_n=note"), QStringLiteral("[SubmitFields]"),
                QStringLiteral("Count=1"), QStringLiteral("1_id=name"), QStringLiteral("1_visible=1"),
                QStringLiteral("1_tag="), QStringLiteral("1_value=ACME")};
    }

    QByteArray validBytes()
    {
        // Written through the coding layer and then read back as raw bytes, so that tests can
        // damage the coded form directly.
        writeDataFile(file(), validLines());
        return home->readFile(QStringLiteral("projects/bad.qkp"));
    }

    bool load()
    {
        // The project is replaced before loading, so a refused file leaves a new project in place.
        return context().replaceProject().Load(file(), QStringLiteral("bad"));
    }

    // Loads `lines` written as a proper coded file.
    clsProject &loadLines(const QStringList &lines)
    {
        writeDataFile(file(), lines);
        clsProject &project = context().replaceProject();
        const bool loaded = project.Load(file(), QStringLiteral("bad"));
        // Only a warning, not a failure, because some tests feed lines that may be refused and go
        // on to check the project they get back.
        if (!loaded)
            qWarning("the file was refused");
        return project;
    }

    const clsSearchEngine &engine() { return context().catalogue().at(0); }

private Q_SLOTS:
    void init()
    {
        // This date is the "today" that the status reset uses; damagedStatusLeavesTheReset expects
        // its parts wherever a part of the status line cannot be read.
        home = std::make_unique<TestHome>(QDate(2026, 5, 6));
        addEngine(context(), 7);
        projectWithTemplate(*home);
    }
    void cleanup() { home.reset(); }

    void refusedFiles_data()
    {
        // kind chooses how the bytes are built in the switch below; corruptionShown says whether
        // exactly one prompt is expected.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("corruptionShown");
        QTest::newRow("checksum fails") << 0 << true;
        QTest::newRow("truncated") << 1 << true;
        QTest::newRow("plain text, not a project") << 2 << false;
        QTest::newRow("coded file of another kind") << 3 << false;
        QTest::newRow("empty file") << 4 << false;
        QTest::newRow("binary garbage") << 5 << false;
        QTest::newRow("missing") << 6 << false;
    }

    void refusedFiles()
    {
        QFETCH(int, kind);
        QFETCH(bool, corruptionShown);
        QByteArray bytes;
        switch (kind) {
        case 0: {
            bytes = validBytes();
            const qsizetype at = bytes.indexOf("\r\n") + 2; // the first coded symbol after the marker
            // Swapping between 'A' and 'B' always changes the byte, whichever it was, so the
            // stored checksum no longer matches.
            bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
            break;
        }
        case 1:
            bytes = validBytes();
            // Cuts the file in half, which can leave a coded line incomplete and removes the
            // checksum line at the end.
            bytes.truncate(bytes.size() / 2);
            break;
        case 2: {
            QFile fixture(TestHome::fixturePath(QStringLiteral("project-not-a-project.qkp")));
            QVERIFY(fixture.open(QIODevice::ReadOnly));
            bytes = fixture.readAll();
            break;
        }
        case 3:
            // This is coded correctly but holds none of the project's sections.
            writeDataFile(file(), {QStringLiteral("[Cat57]"), QStringLiteral("Name=Folder")});
            bytes = home->readFile(QStringLiteral("projects/bad.qkp"));
            break;
        case 5:
            // 4096 bytes computed from the loop index alone, so the bytes are the same on every
            // run.
            for (int i = 0; i < 4096; ++i)
                bytes.append(char((i * 7919) & 0xFF));
            break;
        // Kind 4 leaves the bytes empty and writes an empty file; kind 6 also ends up here, but no
        // file is written for it.
        default:
            break;
        }
        if (kind != 6)
            QVERIFY(home->writeFile(QStringLiteral("projects/bad.qkp"), bytes));
        // Clears the prompts from setup, so that only prompts shown by the load are counted.
        home->prompts().clear();

        QVERIFY(!load());
        // Only the checksum failure and the truncated file show a prompt; every other refusal
        // fails without one.
        QCOMPARE(home->prompts().asked().size(), corruptionShown ? 1 : 0);
        if (kind != 6) // a refused file stays as it was
            QCOMPARE(home->readFile(QStringLiteral("projects/bad.qkp")), bytes);
        QCOMPARE(context().catalogue().count(), 1);
        QCOMPARE(engine().Name(), QStringLiteral("Engine 7"));
        // A refused load must not write the engine catalogue.
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("engines.ini"))));
    }

    // A count far beyond the lines present ends with the data.
    void hugeCountEndsWithTheData()
    {
        QStringList lines = validLines();
        // The count is raised to 1000000 while the lines run out after one complete field and a
        // partial second one.
        lines.replace(lines.indexOf(QStringLiteral("Count=1")), QStringLiteral("Count=1000000"));
        lines << QStringLiteral("2_id=city") << QStringLiteral("2_visible=0"); // an incomplete field
        clsProject &project = loadLines(lines);
        // The load still succeeds with the project saved, field 1 gets ACME, and the partial field
        // 2 is not applied.
        QVERIFY(project.IsSaved());
        QCOMPARE(project.SubmitFieldValue(1), std::optional<QString>(QStringLiteral("ACME")));
        QVERIFY(project.SubmitFieldVisible(2)); // "city" untouched
    }

    void damagedCountReadsNothing_data()
    {
        QTest::addColumn<QString>("countLine");
        QTest::newRow("not a number") << QStringLiteral("Count=many");
        QTest::newRow("negative") << QStringLiteral("Count=-5");
        QTest::newRow("other key") << QStringLiteral("Number=1");
        QTest::newRow("no equals sign") << QStringLiteral("Count");
    }

    void damagedCountReadsNothing()
    {
        QFETCH(QString, countLine);
        QStringList lines = validLines();
        // The count line alone is damaged, so field 1 keeps its empty value while ProjectName,
        // read from the section before, is still "Site".
        lines.replace(lines.indexOf(QStringLiteral("Count=1")), countLine);
        clsProject &project = loadLines(lines);
        QCOMPARE(project.SubmitFieldValue(1), std::optional<QString>(QString()));
        QCOMPARE(project.ProjectName(), QStringLiteral("Site"));
    }

    // The field lines are taken in order whatever they hold: a line with
    // another key gives an empty value.
    void fieldLinesWithOtherKeys()
    {
        QStringList lines = validLines();
        // Here an upper-case key still supplies field 1's tag, while a key with another index
        // leaves the field not visible and a key without a number leaves the value empty.
        lines.replace(lines.indexOf(QStringLiteral("1_tag=")), QStringLiteral("1_TAG=upper case key"));
        lines.replace(lines.indexOf(QStringLiteral("1_visible=1")), QStringLiteral("2_visible=1"));
        lines.replace(lines.indexOf(QStringLiteral("1_value=ACME")), QStringLiteral("value=ACME"));
        clsProject &project = loadLines(lines);
        QCOMPARE(project.SubmitFieldTag(1), QStringLiteral("upper case key"));
        QVERIFY(!project.SubmitFieldVisible(1));
        QCOMPARE(project.SubmitFieldValue(1), std::optional<QString>(QString()));
    }

    void damagedStatusLeavesTheReset_data()
    {
        QTest::addColumn<QString>("status");
        // The status and date engine 7 should have after loading a damaged "E7_s" line, given that
        // the reset set status 0 and today's date, 6 May 2026.
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<QDate>("expectedDate");
        const QDate today(2026, 5, 6);
        QTest::newRow("out of every range") << QStringLiteral("9,99/99/99999") << 0 << today;
        QTest::newRow("no date") << QStringLiteral("2") << 2 << today;
        QTest::newRow("words") << QStringLiteral("ok,today") << 0 << today;
        // Each part that can be read replaces only its own part of the reset: "3,0/2/2020" gives
        // status 3, month 2 and year 2020, but day 0 keeps day 6, giving 6 Feb 2020.
        // "70000,1/1/70000" keeps status 0 and year 2026 and gives 1 Jan 2026.
        QTest::newRow("bad day only") << QStringLiteral("3,0/2/2020") << 3 << QDate(2020, 2, 6);
        QTest::newRow("16-bit overflow") << QStringLiteral("70000,1/1/70000") << 0 << QDate(2026, 1, 1);
        // Ordinary spaces and non-breaking spaces around the numbers are ignored, and a leading
        // plus sign is accepted; a sign on its own, or "-0" as a day, keeps the reset's part.
        QTest::newRow("spaces") << QStringLiteral(" 1 , 2/ 3 /2004") << 1 << QDate(2004, 3, 2);
        QTest::newRow("signs") << QStringLiteral("+2,-0/+3/2004") << 2 << QDate(2004, 3, 6);
        QTest::newRow("sign alone") << QStringLiteral("-,+/3/2004") << 0 << QDate(2004, 3, 6);
        QTest::newRow("non-breaking spaces") << QStringLiteral("\u00a03,4/5/2006\u00a0") << 3 << QDate(2006, 5, 4);
    }

    void damagedStatusLeavesTheReset()
    {
        QFETCH(QString, status);
        QFETCH(int, expectedStatus);
        QFETCH(QDate, expectedDate);
        QStringList lines = validLines();
        lines.replace(lines.indexOf(QStringLiteral("E7_s=1,5/3/2004")), QStringLiteral("E7_s=") + status);
        // None of these status lines makes the load fail, and the project comes back saved.
        QVERIFY(loadLines(lines).IsSaved());
        QCOMPARE(engine().SubmitStatus(), qint16(expectedStatus));
        QCOMPARE(QDate(engine().SubmitYear(), engine().SubmitMonth(), engine().SubmitDay()), expectedDate);
        QCOMPARE(engine().ProjectNote(), QStringLiteral("note")); // read on regardless
    }

    void hugeValueLoads()
    {
        // A 10 MiB field value.
        const QString big(10 * 1024 * 1024, QLatin1Char('x'));
        QStringList lines = validLines();
        lines.replace(lines.indexOf(QStringLiteral("1_value=ACME")), QStringLiteral("1_value=") + big);
        // Assembled in memory and written without the engine's sync to disk,
        // and no backup copy: the test is about reading, not about waiting.
        QByteArray bytes = datafile::marker() + "\r\n";
        // The checksum adds up lineChecksum over each logical, unescaped line in a quint32, which
        // can wrap around, and is written as signed qint32 text.
        quint32 checksum = 0;
        for (const QString &line : std::as_const(lines)) {
            const QByteArray logical = line.toUtf8();
            checksum += datafile::lineChecksum(logical);
            // Only the stored form is escaped and coded; the checksum is taken from the line
            // before escaping.
            bytes += datafile::codeBytes(datafile::escapeLine(logical)) + "\r\n";
        }
        // The checksum line comes last and is coded like the data lines.
        bytes += datafile::codeBytes(datafile::checksumPrefix() + QByteArray::number(qint32(checksum))) + "\r\n";
        QVERIFY(home->writeFile(QStringLiteral("projects/bad.qkp"), bytes));
        context().settings().setValue(SettingsKeys::BackupProject, QStringLiteral("0"));

        QVERIFY(load());
        // The whole 10 MiB value must come back unchanged.
        QCOMPARE(context().project().SubmitFieldValue(1), std::optional<QString>(big));
    }
};

QTEST_GUILESS_MAIN(TestProjectBadInput)
#include "tst_projectbadinput.moc"
