/*
 * Tests how a project file is loaded and saved. The tests cover reading each section into the
 * project and the engine catalogue, matching engine lines by key, carrying each engine change into
 * the next save, round-tripping awkward values, the backup made on load, and how failed or unnamed
 * saves are reported. init gives each test slot a fresh TestHome with a fixed date, whose context
 * holds the project, catalogue, settings and scripted prompts the tests drive. Files are written
 * with writeDataFile and loaded into a new project through loadFresh. A save that needs a file
 * name takes it from an answer queued on the prompts.
 */
#include "FileSizeLimit.h"
#include "ProjectTestSupport.h"

#include "catalogue/EngineCatalogue.h"
#include "core/RecentFiles.h"
#include "core/DataFileChecksum.h"
#include "core/clsInifile.h"
#include "project/clsProject.h"

#include <QtTest>


using namespace ProjectTest;

namespace {
// Pairs a data-row name with a function that makes one kind of change to an engine;
// everyEngineChangeReachesTheNextSave makes one row per entry and picks the entry by its index.
struct EngineChange {
    const char *name;
    void (*apply)(clsSearchEngine &);
};

// The test applies each entry to both engines 7 and 9, so every change is tried on a shared-login
// engine and on a per-project-login engine; the "id" entry moves each engine to a new id, 7 to 107
// and 9 to 109.
const EngineChange kEngineChanges[] = {
    {"status set", [](clsSearchEngine &e) { e.SetSubmitStatus(clsSearchEngine::StatusLater); }},
    {"status restored", [](clsSearchEngine &e) { e.RestoreSubmitStatus(3, 4, 5, 2006); }},
    {"note set", [](clsSearchEngine &e) { e.SetProjectNote(QStringLiteral("new\r\nnote")); }},
    {"note restored", [](clsSearchEngine &e) { e.RestoreProjectNote(QStringLiteral("restored")); }},
    {"login per project", [](clsSearchEngine &e) { e.SetCommonLogin(false); }},
    {"login shared", [](clsSearchEngine &e) { e.SetCommonLogin(true); }},
    {"username", [](clsSearchEngine &e) { e.SetUsername(QStringLiteral("someone")); }},
    {"password", [](clsSearchEngine &e) { e.SetPassword(QStringLiteral("other")); }},
    {"login restored", [](clsSearchEngine &e) { e.RestoreLogin(QStringLiteral("u2"), QStringLiteral("p2")); }},
    {"data value", [](clsSearchEngine &e) { e.SetDataValue(QStringLiteral("2,0,0,0,0,0")); }},
    {"id", [](clsSearchEngine &e) { e.SetId(e.id() + 100); }},
};
} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private:
    // init recreates this for every test slot and cleanup drops it, so no files, settings or
    // prompt answers carry over from one test to the next.
    std::unique_ptr<TestHome> home;

    AppContext &context() { return home->context(); }
    // Resolves the name inside the home's projects folder through projectPath; the default is the
    // file the tests read back as "projects/site.qkp".
    QString path(const QString &name = QStringLiteral("site.qkp")) { return projectPath(*home, name); }

    // Queues the file name as the answer to the next file dialog, then saves with the first
    // argument true, which asks for a name even when the project already has one;
    // saveWritesTheFormat shows the project then takes the new name.
    bool saveAs(const QString &file)
    {
        home->prompts().addFile(file);
        return context().project().Save(true, false);
    }

    // A fresh project (as the program makes one before loading) loaded from `file`.
    bool loadFresh(const QString &file)
    {
        // The second argument becomes the project's short name: loadReadsEverySection expects
        // FilenameShort to be "short" after this load.
        return context().replaceProject().Load(file, QStringLiteral("short"));
    }

    // The file of a project with one engine of each login kind and two fields.
    static QStringList sampleFile()
    {
        // Engine 7 has a common login, so it has only its status (_s) and note (_n) lines; engine
        // 9 logs in per project and also has _u and _p. A status value is the status, then
        // day/month/year: "1,5/3/2004" loads as status 1 on 5 March 2004. The field list has
        // "city", which the template lacks.
        return {
            QStringLiteral("[SetupGlobal]"),
            QStringLiteral("ProjectName=Site"),
            QStringLiteral("BaseURL=http://site.example/"),
            QStringLiteral("Description=What it is"),
            QStringLiteral("Keywords=a, b"),
            QStringLiteral("Comments="),
            QStringLiteral("[SetupSubmit]"),
            QStringLiteral("E7_s=1,5/3/2004"),
            QStringLiteral("E7_n=sent twice"),
            QStringLiteral("E9_s=3,31/12/2025"),
            QStringLiteral("E9_n="),
            QStringLiteral("E9_u=me"),
            QStringLiteral("E9_p=secret"),
            QStringLiteral("[Postwright]"),
            QStringLiteral("ShowOK=1"),
            QStringLiteral("ShowLater=0"),
            QStringLiteral("ShowNA=1"),
            QStringLiteral("ShowOther=0"),
            QStringLiteral("ShowPriorityLow=0"),
            QStringLiteral("ShowPriorityNormal=1"),
            QStringLiteral("ShowPriorityHigh=0"),
            QStringLiteral("ShowFolders=0"),
            QStringLiteral("HideEmptyFolders=1"),
            QStringLiteral("ShowPaidEngines=2"),
            QStringLiteral("[SubmitFieldsPane]"),
            QStringLiteral("ShowHiddenFields=1"),
            QStringLiteral("[SubmitFields]"),
            QStringLiteral("Count=2"),
            QStringLiteral("1_id=name"),
            QStringLiteral("1_visible=0"),
            QStringLiteral("1_tag=t1"),
            QStringLiteral("1_value=ACME"),
            QStringLiteral("2_id=city"),
            QStringLiteral("2_visible=1"),
            QStringLiteral("2_tag="),
            QStringLiteral("2_value=Springfield"),
        };
    }

    // The catalogue and template the sample file belongs to.
    void sampleSetup()
    {
        // The third argument says whether the engine has a common login, matching the sample file:
        // true for 7, which has no login lines, and false for 9.
        addEngine(context(), 7, true);
        addEngine(context(), 9, false);
        // The template is installed as submitfields.ini in the data folder; the project's field
        // list is built from it, not from the file being loaded.
        home->addFixture(QStringLiteral("project-template-unclosed.ini"), QStringLiteral("submitfields.ini"));
        // fields: name, email, url; "city" is not in this template
    }

    // Dereferences the lookup without a check, so it is only called with ids that were added to
    // the catalogue in the same test.
    const clsSearchEngine &engine(qint32 id) { return *context().catalogue().FindEngineById(id); }
    // Joins id, status, ISO date and note with "|", and appends username and password only for a
    // per-project login. Engine 9 of the sample gives "9|3|2025-12-31||me|secret". The login of a
    // shared-login engine is left out because the project neither writes nor reads it.
    static QString describeProjectData(const clsSearchEngine &e)
    {
        QStringList fields = {QString::number(e.id()), QString::number(e.SubmitStatus()),
                              dateOf(e).toString(Qt::ISODate), e.ProjectNote()};
        if (!e.CommonLogin())
            fields << e.Username() << e.Password();
        return fields.join(u'|');
    }
    static QDate dateOf(const clsSearchEngine &e) { return QDate(e.SubmitYear(), e.SubmitMonth(), e.SubmitDay()); }

private Q_SLOTS:
    // The date passed in is the home's today: an engine with no status line in the file loads with
    // it, as engine 11 shows.
    void init() { home = std::make_unique<TestHome>(QDate(2026, 4, 2)); }
    void cleanup() { home.reset(); }

    void loadReadsEverySection()
    {
        sampleSetup();
        // Engine 11 has no lines in the file, so it must load with status 0 and today's date
        // instead of failing the load.
        addEngine(context(), 11); // added after the file was written
        QVERIFY(writeDataFile(path(), sampleFile()));
        QVERIFY(loadFresh(path()));
        clsProject &project = context().project();

        QCOMPARE(project.ProjectName(), QStringLiteral("Site"));
        QCOMPARE(project.BaseURL(), QStringLiteral("http://site.example/"));
        QCOMPARE(project.Keywords(), QStringLiteral("a, b"));
        // Each Show key holds 1 or 0 and maps to one flag, while ShowPaidEngines keeps its number,
        // 2.
        QVERIFY(project.ShowOK() && !project.ShowLater() && project.ShowNA() && !project.ShowOther());
        QVERIFY(!project.ShowPriorityLow() && project.ShowPriorityNormal() && !project.ShowPriorityHigh());
        QVERIFY(!project.ShowFolders() && project.HideEmptyFolders() && project.ShowHiddenFields());
        QCOMPARE(project.ShowPaidEngines(), qint16(2));

        QCOMPARE(engine(7).SubmitStatus(), qint16(1));
        QCOMPARE(dateOf(engine(7)), QDate(2004, 3, 5));
        QCOMPARE(engine(7).ProjectNote(), QStringLiteral("sent twice"));
        // Engine 7 shares its login, so it has no project login lines to read.
        QVERIFY(engine(7).Username().isEmpty()); // a common login is not read from the project
        QCOMPARE(engine(9).SubmitStatus(), qint16(3));
        QCOMPARE(engine(9).Username(), QStringLiteral("me"));
        QCOMPARE(engine(9).Password(), QStringLiteral("secret"));
        QCOMPARE(engine(11).SubmitStatus(), qint16(0));
        QCOMPARE(dateOf(engine(11)), QDate(2026, 4, 2));

        // "name" from the file; "email" and "url" keep their template state.
        QCOMPARE(project.SubmitFieldValue(1), std::optional<QString>(QStringLiteral("ACME")));
        QVERIFY(!project.SubmitFieldVisible(1));
        QCOMPARE(project.SubmitFieldTag(1), QStringLiteral("t1"));
        // Index 2 is "email" from the template, not "city" from the file. File fields are matched
        // to template fields by id, so "email" keeps a present but empty value and stays visible.
        QCOMPARE(project.SubmitFieldValue(2), std::optional<QString>(QString()));
        QVERIFY(project.SubmitFieldVisible(2));

        QCOMPARE(project.Filename(), path());
        QCOMPARE(project.FilenameShort(), QStringLiteral("short"));
        // A project that was just loaded counts as saved, and its path becomes the most recent
        // file in the settings.
        QVERIFY(project.IsSaved());
        QCOMPARE(lastRecentFile(context().settings()), path());
    }

    // Engine lines are found by key in any order; the first line of a key
    // counts; lines of other engines, and ids not written as the program
    // writes them, are passed over.
    void engineLinesMatchByKey_data()
    {
        // Each row holds the lines of the [SetupSubmit] section and what engine 9 must show after
        // loading them; an empty note or username means nothing was read.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("username");
        QTest::newRow("program order") << QStringList{QStringLiteral("E9_s=2,1/2/2003"), QStringLiteral("E9_n=a"),
                                                      QStringLiteral("E9_u=me"), QStringLiteral("E9_p=pw")}
                                       << 2 << QStringLiteral("a") << QStringLiteral("me");
        // Keys match in any letter case, and a line for engine 7 between engine 9's lines does not
        // stop the search.
        QTest::newRow("any order, any case")
            << QStringList{QStringLiteral("e9_U=me"), QStringLiteral("E9_N=a"), QStringLiteral("E7_s=1,1/1/2001"),
                           QStringLiteral("e9_s=2,1/2/2003")}
            << 2 << QStringLiteral("a") << QStringLiteral("me");
        // The second status and note of engine 9 are ignored. The username stays empty because no
        // _u line is given.
        QTest::newRow("first line counts")
            << QStringList{QStringLiteral("E9_s=2,1/2/2003"), QStringLiteral("E9_n=a"), QStringLiteral("E9_s=3,1/1/2001"),
                           QStringLiteral("E9_n=b")}
            << 2 << QStringLiteral("a") << QString();
        // A note found before its status line still counts, and of the two notes the first wins.
        QTest::newRow("first of two notes before the status")
            << QStringList{QStringLiteral("E9_n=a"), QStringLiteral("E9_n=b"), QStringLiteral("E9_s=2,1/2/2003")}
            << 2 << QStringLiteral("a") << QString();
        // The first status line is empty, and being first it decides: nothing is read for engine
        // 9, even though a full status line follows.
        QTest::newRow("empty status first")
            << QStringList{QStringLiteral("E9_s="), QStringLiteral("E9_s=2,1/2/2003"), QStringLiteral("E9_n=a")}
            << 0 << QString() << QString();
        QTest::newRow("back to an earlier engine")
            << QStringList{QStringLiteral("E9_s=2,1/2/2003"), QStringLiteral("E7_s=1,1/1/2001"),
                           QStringLiteral("E9_u=me"), QStringLiteral("E9_n=a")}
            << 2 << QStringLiteral("a") << QStringLiteral("me");
        // Without a status line, the note and username lines of the engine are not read either.
        QTest::newRow("no status: nothing read")
            << QStringList{QStringLiteral("E9_n=a"), QStringLiteral("E9_u=me")} << 0 << QString() << QString();
        QTest::newRow("empty status: nothing read")
            << QStringList{QStringLiteral("E9_s="), QStringLiteral("E9_n=a")} << 0 << QString() << QString();
        // None of these keys counts as engine 9: a leading zero, a plus sign, a space on either
        // side of the key, and an id with many digits.
        QTest::newRow("other spellings of the id")
            << QStringList{QStringLiteral("E09_s=2,1/2/2003"), QStringLiteral("E+9_s=2,1/2/2003"),
                           QStringLiteral("E9 _s=2,1/2/2003"), QStringLiteral("E9_s =2,1/2/2003"),
                           QStringLiteral("E99999999999_s=2,1/2/2003")}
            << 0 << QString() << QString();
        // E8 is not in the catalogue, and E9_x and Count are not engine keys; none of them hides
        // the status line of engine 9 that follows.
        QTest::newRow("unknown engines and other keys")
            << QStringList{QStringLiteral("E8_s=3,1/1/2001"), QStringLiteral("E9_x=1"), QStringLiteral("Count=4"),
                           QStringLiteral("E9_s=1,1/2/2003")}
            << 1 << QString() << QString();
    }

    void engineLinesMatchByKey()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, status);
        QFETCH(QString, note);
        QFETCH(QString, username);
        addEngine(context(), 7, true);
        addEngine(context(), 9, false);
        // Only two sections are written. The test checks that the section after the engine lines
        // is still read, and that the missing sections do not fail the load.
        QVERIFY(writeDataFile(path(), QStringList{QStringLiteral("[SetupSubmit]")} + lines +
                                          QStringList{QStringLiteral("[SubmitFieldsPane]"),
                                                      QStringLiteral("ShowHiddenFields=1")}));
        QVERIFY(loadFresh(path()));
        QCOMPARE(engine(9).SubmitStatus(), qint16(status));
        QCOMPARE(engine(9).ProjectNote(), note);
        QCOMPARE(engine(9).Username(), username);
        QVERIFY(context().project().ShowHiddenFields()); // the section after is still read
    }

    // Engines whose project data did not change write their lines of the last
    // save again: every kind of change must reach the next save.
    void everyEngineChangeReachesTheNextSave_data()
    {
        // One row per entry of kEngineChanges, named after it and carrying its index.
        QTest::addColumn<int>("change");
        for (int i = 0; i < int(std::size(kEngineChanges)); ++i)
            QTest::newRow(kEngineChanges[i].name) << i;
    }

    void everyEngineChangeReachesTheNextSave()
    {
        QFETCH(int, change);
        sampleSetup();
        QVERIFY(writeDataFile(path(), sampleFile()));
        QVERIFY(loadFresh(path()));
        // Two saves before any change: the second one writes the engines from the lines kept from
        // the first. The change that follows must then replace those kept lines.
        QVERIFY(context().project().Save(false, false));
        QVERIFY(context().project().Save(false, false)); // from the kept lines

        for (qint32 id : {7, 9})
            kEngineChanges[change].apply(*context().catalogue().FindEngineById(id));
        QVERIFY(context().project().Save(false, false));
        // The expected strings are taken from the catalogue after the save, so they hold the
        // changed values.
        QStringList expected;
        for (int i = 0; i < context().catalogue().count(); ++i)
            expected << describeProjectData(context().catalogue().at(i));
        // Overwrites every engine's project data in memory before reloading. Without this, values
        // left over from before the save would match expected even if the save had dropped them.
        for (int i = 0; i < context().catalogue().count(); ++i) {
            clsSearchEngine &e = context().catalogue().at(i);
            e.RestoreSubmitStatus(0, 1, 1, 2000);
            e.RestoreProjectNote(QStringLiteral("clobbered"));
            e.RestoreLogin(QStringLiteral("x"), QStringLiteral("y"));
        }

        QVERIFY(loadFresh(path()));
        QStringList loaded;
        for (int i = 0; i < context().catalogue().count(); ++i)
            loaded << describeProjectData(context().catalogue().at(i));
        QCOMPARE(loaded, expected);
    }

    // What Save writes, line by line: coded, in the order of the format,
    // logins only for engines without a common login, fields of the template only.
    void saveWritesTheFormat()
    {
        sampleSetup();
        QVERIFY(writeDataFile(path(QStringLiteral("old.qkp")), sampleFile()));
        QVERIFY(loadFresh(path(QStringLiteral("old.qkp"))));
        // Changing a property saves the project to its current file, old.qkp, at once; saveAs then
        // writes the same state to site.qkp.
        context().project().SetComments(QString()); // rewrites old.qkp
        QVERIFY(saveAs(path()));

        QStringList expected = sampleFile();
        // Everything up to the field list is written as it was read, so the sample file serves as
        // the expected head. The field list follows the template: "name" keeps the values from the
        // file, "email" and "url" are added visible with an empty tag and value, and "city" is
        // dropped.
        expected.erase(expected.begin() + expected.indexOf(QStringLiteral("Count=2")), expected.end());
        expected << QStringLiteral("Count=3") << QStringLiteral("1_id=name") << QStringLiteral("1_visible=0")
                 << QStringLiteral("1_tag=t1") << QStringLiteral("1_value=ACME") << QStringLiteral("2_id=email")
                 << QStringLiteral("2_visible=1") << QStringLiteral("2_tag=") << QStringLiteral("2_value=")
                 << QStringLiteral("3_id=url") << QStringLiteral("3_visible=1") << QStringLiteral("3_tag=")
                 << QStringLiteral("3_value=");
        // readDataFile decodes the lines, while the raw bytes below must begin with the marker
        // line that sets a coded file apart.
        QCOMPARE(readDataFile(path()), expected);
        QVERIFY(home->readFile(QStringLiteral("projects/site.qkp")).startsWith(datafile::marker() + "\r\n"));
        // The short name is the new file name without its extension.
        QCOMPARE(context().project().FilenameShort(), QStringLiteral("site"));
        QCOMPARE(lastRecentFile(context().settings()), path());
    }

    void awkwardValuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        // Mixes CRLF, LF and lone CR breaks in one value; each must come back as it was, not be
        // turned into line breaks of the file.
        QTest::newRow("line breaks") << QStringLiteral("first\r\nsecond\nthird\rfourth");
        // Tildes laid out like an escape sequence must survive coding and decoding unchanged.
        QTest::newRow("escape look-alike") << QStringLiteral("a~~b~");
        QTest::newRow("equals signs") << QStringLiteral("http://x.example/?a=1&b==2");
        QTest::newRow("non-ascii") << QStringLiteral("Stra\u00dfe \u00e9t\u00e9 \u20ac \U0001F600");
        QTest::newRow("looks like a header") << QStringLiteral("[SubmitFields]");
        // A value that, once split on its line breaks, would look like a field id and a count; it
        // must stay inside its own value.
        QTest::newRow("looks like a key line") << QStringLiteral("\r\n2_id=email\r\nCount=9");
        // Has the same shape as a status value, "1,5/3/2004", and must not be parsed as one.
        QTest::newRow("comma and slash") << QStringLiteral("1,5/3/2004");
        QTest::newRow("spaces") << QStringLiteral("  padded  ");
    }

    // Everything the project writes reads back equal.
    void awkwardValuesRoundTrip()
    {
        QFETCH(QString, value);
        addEngine(context(), 9, false);
        // The test project's template has five fields, as the SubmitFieldsCount check below
        // expects.
        clsProject &project = projectWithTemplate(*home);
        project.SetProjectName(value);
        project.SetComments(value);
        project.SetSubmitFieldValue(1, value);
        // A plain value in the next field shows that the awkward value in field 1 did not spill
        // into it or shift it.
        project.SetSubmitFieldValue(2, QStringLiteral("next"));
        context().catalogue().at(0).SetProjectNote(value);
        context().catalogue().at(0).SetUsername(value);
        context().catalogue().at(0).SetPassword(value);
        QVERIFY(saveAs(path()));

        // Changes the note in memory after the save, so the loaded note can only come from the
        // file.
        context().catalogue().at(0).RestoreProjectNote(QStringLiteral("stale"));
        QVERIFY(loadFresh(path()));
        clsProject &loaded = context().project();
        QCOMPARE(loaded.ProjectName(), value);
        QCOMPARE(loaded.Comments(), value);
        QCOMPARE(loaded.SubmitFieldValue(1), std::optional<QString>(value));
        QCOMPARE(loaded.SubmitFieldValue(2), std::optional<QString>(QStringLiteral("next")));
        // The count stays at the template's five, so no line of an awkward value was read as an
        // extra field.
        QCOMPARE(loaded.SubmitFieldsCount(), 5);
        const clsSearchEngine &e = context().catalogue().at(0);
        QCOMPARE(e.ProjectNote(), value);
        QCOMPARE(e.Username(), value);
        QCOMPARE(e.Password(), value);
    }

    void backupOnLoad_data()
    {
        QTest::addColumn<QString>("setting"); // empty: not set, default on
        QTest::addColumn<bool>("backedUp");
        QTest::newRow("default") << QString() << true;
        QTest::newRow("on") << QStringLiteral("1") << true;
        QTest::newRow("off") << QStringLiteral("0") << false;
    }

    void backupOnLoad()
    {
        QFETCH(QString, setting);
        QFETCH(bool, backedUp);
        // The setting is written only when the row gives one, so the "default" row tests a missing
        // key, which counts as on.
        if (!setting.isEmpty())
            context().settings().setValue(SettingsKeys::BackupProject, setting);
        QVERIFY(writeDataFile(path(), sampleFile()));
        // Reads the bytes before the load, because the backup must match the file as it was before
        // the program touched it.
        const QByteArray original = home->readFile(QStringLiteral("projects/site.qkp"));
        QVERIFY(loadFresh(path()));
        // The backup sits next to the project file, with the .qkp extension replaced by .bak.
        QCOMPARE(QFile::exists(path(QStringLiteral("site.bak"))), backedUp);
        if (backedUp)
            QCOMPARE(home->readFile(QStringLiteral("projects/site.bak")), original);
    }

    // A file that does not load leaves the copy made from it before alone.
    void damagedFileKeepsItsBackup()
    {
        QVERIFY(writeDataFile(path(), sampleFile()));
        // The first load of the good file makes the backup that the failed load below must leave
        // alone.
        QVERIFY(loadFresh(path()));
        const QByteArray good = home->readFile(QStringLiteral("projects/site.bak"));
        QVERIFY(!good.isEmpty());
        // Cut in half: the checksum line is gone.
        const QByteArray whole = home->readFile(QStringLiteral("projects/site.qkp"));
        // Keeps only the first half of the file's bytes.
        QVERIFY(home->writeFile(QStringLiteral("projects/site.qkp"), whole.left(whole.size() / 2)));
        QVERIFY(!loadFresh(path()));
        // The failed load does not replace the backup with the damaged file.
        QCOMPARE(home->readFile(QStringLiteral("projects/site.bak")), good);
        QCOMPARE(home->prompts().asked().size(), 1); // "... is corrupted."
    }

    // A save that cannot write keeps the project changed under its former name,
    // leaves the old file whole and tells the user why.
    void failedSaveKeepsEverything_data()
    {
        // The fault number picks the setup in the test: 0 makes the file read-only, 1 removes its
        // folder, 2 and 3 limit writes with FileSizeLimit. Row 3 differs from row 2 only in not
        // adding the 300 extra engines.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << 0 << QStringLiteral("read-only");
        QTest::newRow("folder gone") << 1 << QStringLiteral("does not exist");
        QTest::newRow("disk full") << 2 << QStringLiteral("disk may be full");
        QTest::newRow("disk full, small file") << 3 << QStringLiteral("disk may be full");
    }

    void failedSaveKeepsEverything()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        // The project goes into its own subfolder, so that fault 1 can remove the folder and the
        // end of the test can remove it again.
        QDir().mkpath(home->path() + QStringLiteral("/projects/sub"));
        const QString file = path(QStringLiteral("sub/site.qkp"));
        if (fault == 2) // large enough to be written past the file layer's buffer
            for (int id = 1; id <= 300; ++id)
                addEngine(context(), id);
        clsProject &project = projectWithTemplate(*home);
        // This first save must succeed, and its bytes are what the failed save must leave in
        // place.
        QVERIFY(saveAs(file));
        const QByteArray before = home->readFile(QStringLiteral("projects/sub/site.qkp"));
        // Clears the prompts recorded so far, so the counts below include only the failure
        // messages.
        home->prompts().clear();

        if (fault == 0)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (fault == 1)
            QVERIFY(QDir(home->path() + QStringLiteral("/projects/sub")).removeRecursively());
        // The limit lives only until right after the explicit save, so later writes are not
        // limited. Checking active() makes the row fail outright where the limit could not be set.
        std::unique_ptr<FileSizeLimit> fullDisk;
        if (fault >= 2) {
            fullDisk = std::make_unique<FileSizeLimit>(64);
            QVERIFY(fullDisk->active());
        }
        // Each change starts an automatic save, and both of them fail.
        project.SetSubmitFieldValue(1, QStringLiteral("changed"));
        project.SetSubmitFieldValue(2, QStringLiteral("changed again"));
        const bool explicitSave = project.Save(false, false);
        // Lifts the limit before any check, because the checks read files.
        fullDisk.reset();

        QVERIFY(!explicitSave);
        QVERIFY(!project.IsSaved());
        QCOMPARE(project.Filename(), file);
        QCOMPARE(project.FilenameShort(), QStringLiteral("site"));
        QVERIFY2(project.LastSaveError().contains(reason), qPrintable(project.LastSaveError()));
        // When the folder is gone there is no file left to compare.
        if (fault != 1)
            QCOMPARE(home->readFile(QStringLiteral("projects/sub/site.qkp")), before);
        // Two automatic saves failed: one message; the explicit save: one more.
        const QList<ScriptedPrompts::Asked> &asked = home->prompts().asked();
        // The first message comes from the failed automatic saves and the second from the explicit
        // save.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).title, QStringLiteral("Saving file"));
        QVERIFY(asked.at(0).text.contains(reason));
        QCOMPARE(asked.at(0).icon, Prompts::Icon::Critical);

        // Once the file can be written again, the next change saves it and a
        // later failure is reported afresh.
        if (fault == 0)
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (fault == 1)
            QVERIFY(QDir().mkpath(home->path() + QStringLiteral("/projects/sub")));
        // With the file writable again, this change's automatic save succeeds, clears the error
        // and writes the earlier changes too.
        project.SetSubmitFieldValue(3, QStringLiteral("third"));
        QVERIFY(project.IsSaved());
        QVERIFY(project.LastSaveError().isEmpty());
        QVERIFY(readDataFile(file).contains(QStringLiteral("1_value=changed")));
        // Removes the file and its folder so that the next automatic save fails again; its message
        // raises the count to three, showing that a failure after a success is reported again.
        QFile::remove(file);
        QVERIFY(QDir().rmdir(home->path() + QStringLiteral("/projects/sub")));
        project.SetSubmitFieldValue(3, QStringLiteral("fourth"));
        QCOMPARE(home->prompts().asked().size(), 3);
    }

    void unnamedSaveNeedsAName()
    {
        clsProject &project = projectWithTemplate(*home);
        project.SetProjectName(QStringLiteral("x"));
        // The second argument true makes an unnamed project refuse to save without opening any
        // dialog.
        QVERIFY(!project.Save(false, true)); // no dialog for fNotSaveNoname
        QVERIFY(home->prompts().asked().isEmpty());
        // No file is queued, so the scripted save dialog comes back without a name and the save
        // fails.
        QVERIFY(!project.Save(false, false)); // dialog cancelled
        QCOMPARE(home->prompts().asked().size(), 1);
        const ScriptedPrompts::Asked dialog = home->prompts().asked().at(0);
        QCOMPARE(dialog.kind, ScriptedPrompts::Kind::SaveFile);
        // For a save-file dialog the recorded text is the folder it opens in: the home's projects
        // folder.
        QCOMPARE(dialog.text, home->path() + QStringLiteral("/projects"));
        QVERIFY(!project.IsSaved());
        QCOMPARE(project.FilenameShort(), QStringLiteral("noname"));

        // A name typed without extension becomes a project file.
        home->prompts().addFile(path(QStringLiteral("plain")));
        QVERIFY(project.Save(false, false));
        QCOMPARE(project.Filename(), path(QStringLiteral("plain.qkp")));
        QCOMPARE(project.FilenameShort(), QStringLiteral("plain"));
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
