/*
 * Checks clsProject's defaults, its handling of field indexes outside the list, exact id lookup,
 * how each kind of change is recorded, and what replacing the project does to engine statuses.
 * Each test builds its own TestHome and a template project through projectWithTemplate. Changes
 * are written as Change callables so that one data table can drive both an unnamed project and a
 * project saved to a file. Engines come from addEngine and sit at catalogue index 0.
 */
#include "ProjectTestSupport.h"

#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"

#include <QtTest>

#include <functional>

using namespace ProjectTest;

using Change = std::function<void(AppContext &)>;
// Registers the std::function type so it can serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Change)

class TestProject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newProjectHasDefaults()
    {
        TestHome home;
        // The template has five fields: field 1 has id "name", field 4 is named "E-mail" and field
        // 5 is in category "Contact".
        clsProject &project = projectWithTemplate(home);
        QCOMPARE(project.FilenameShort(), QStringLiteral("noname"));
        QVERIFY(project.Filename().isEmpty());
        QVERIFY(project.IsSaved());
        QVERIFY(project.ProjectName().isEmpty());
        // Unknown and Later shown, OK and Failed hidden.
        QVERIFY(!project.ShowOK());
        QVERIFY(project.ShowLater());
        QVERIFY(!project.ShowNA());
        QVERIFY(project.ShowOther());
        QVERIFY(project.ShowPriorityHigh() && project.ShowPriorityNormal() && project.ShowPriorityLow());
        QCOMPARE(project.ShowPaidEngines(), qint16(clsProject::PaidAndFree));
        QVERIFY(project.ShowFolders());
        QVERIFY(!project.HideEmptyFolders());
        QVERIFY(!project.ShowHiddenFields());
        QCOMPARE(project.SubmitFieldsCount(), 5);
        QCOMPARE(project.SubmitFieldID(1), QStringLiteral("name"));
        QCOMPARE(project.SubmitFieldName(4), QStringLiteral("E-mail"));
        QCOMPARE(project.SubmitFieldCategory(5), QStringLiteral("Contact"));
        // A field without a value gives an engaged optional holding an empty string; only an index
        // outside the list gives no value at all.
        QCOMPARE(project.SubmitFieldValue(1), std::optional<QString>(QString()));
        QVERIFY(project.SubmitFieldVisible(1));
    }

    void fieldAccessOutsideTheList_data()
    {
        // Field indexes are 1-based, so with five fields the cases 0, -1 and 6 all fall outside
        // the list.
        QTest::addColumn<int>("index");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 6;
    }

    void fieldAccessOutsideTheList()
    {
        QFETCH(int, index);
        TestHome home;
        clsProject &project = projectWithTemplate(home);
        QVERIFY(project.SubmitFieldID(index).isEmpty());
        QVERIFY(project.SubmitFieldName(index).isEmpty());
        QVERIFY(project.SubmitFieldCategory(index).isEmpty());
        QVERIFY(!project.SubmitFieldValue(index).has_value());
        QVERIFY(!project.SubmitFieldVisible(index));
        // The setters must ignore such an index; the IsSaved check below shows that neither of
        // them marked the project.
        project.SetSubmitFieldValue(index, QStringLiteral("x"));
        project.SetSubmitFieldVisible(index, false);
        QVERIFY(project.IsSaved()); // nothing was changed
    }

    void fieldValueByIdIsExact()
    {
        TestHome home;
        clsProject &project = projectWithTemplate(home);
        // Fields 1 and 5 have the ids "name" and "Name"; the lookups below return each value
        // separately, so matching is case-sensitive.
        project.SetSubmitFieldValue(1, QStringLiteral("lower"), true);
        project.SetSubmitFieldValue(5, QStringLiteral("upper"), true);
        QCOMPARE(project.SubmitFieldValueByID(QStringLiteral("name")), std::optional<QString>(QStringLiteral("lower")));
        QCOMPARE(project.SubmitFieldValueByID(QStringLiteral("Name")), std::optional<QString>(QStringLiteral("upper")));
        // A field without a value is there, with empty text; an unknown id is not.
        QCOMPARE(project.SubmitFieldValueByID(QStringLiteral("city")), std::optional<QString>(QString()));
        QVERIFY(!project.SubmitFieldValueByID(QStringLiteral("NAME")).has_value());
    }

    // How each change is recorded: an unnamed project counts as changed (or
    // not), a project with a file is rewritten at once (or only marked).
    void changesAreRecorded_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("marksUnnamedChanged");
        QTest::addColumn<bool>("rewritesNamed");

        // Both helpers take the context, so each Change resolves the project and engine 0 afresh
        // in whichever home it is run against.
        auto project = [](AppContext &c) -> clsProject & { return c.project(); };
        auto engine = [](AppContext &c) -> clsSearchEngine & { return c.catalogue().at(0); };
        QTest::newRow("site text") << Change([=](AppContext &c) { project(c).SetComments(QStringLiteral("c")); })
                                   << true << true;
        // Filter settings leave an unnamed project counted as saved, but a project that has a file
        // still gets that file rewritten.
        QTest::newRow("status filter") << Change([=](AppContext &c) { project(c).SetShowOK(true); }) << false << true;
        QTest::newRow("paid filter") << Change([=](AppContext &c) { project(c).SetShowPaidEngines(2); }) << false
                                     << true;
        QTest::newRow("hidden fields filter")
            << Change([=](AppContext &c) { project(c).SetShowHiddenFields(true); }) << false << true;
        QTest::newRow("field value") << Change([=](AppContext &c) { project(c).SetSubmitFieldValue(1, "v"); })
                                     << true << true;
        QTest::newRow("field visible") << Change([=](AppContext &c) { project(c).SetSubmitFieldVisible(2, false); })
                                       << true << true;
        // Callers changing many fields save once at the end.
        QTest::newRow("field value, not saved")
            << Change([=](AppContext &c) { project(c).SetSubmitFieldValue(1, "v", true); }) << true << false;
        QTest::newRow("field visible, not saved")
            << Change([=](AppContext &c) { project(c).SetSubmitFieldVisible(2, false, true); }) << true << false;
        QTest::newRow("engine status") << Change([=](AppContext &c) { engine(c).SetSubmitStatus(1); }) << true
                                       << true;
        QTest::newRow("engine note") << Change([=](AppContext &c) { engine(c).SetProjectNote("n"); }) << true
                                     << true;
        QTest::newRow("engine login per project")
            << Change([=](AppContext &c) { engine(c).SetCommonLogin(false); }) << true << true;
    }

    void changesAreRecorded()
    {
        QFETCH(Change, change);
        QFETCH(bool, marksUnnamedChanged);
        QFETCH(bool, rewritesNamed);

        TestHome home;
        // The engine is added before the project is built, so that catalogue().at(0) exists when
        // the change runs.
        addEngine(home.context(), 7);
        projectWithTemplate(home);
        change(home.context());
        // For the unnamed project, IsSaved turning false is the only sign that a change was
        // recorded.
        QCOMPARE(home.context().project().IsSaved(), !marksUnnamedChanged);

        TestHome named;
        addEngine(named.context(), 7);
        clsProject &project = projectWithTemplate(named);
        const QString path = projectPath(named, QStringLiteral("site.qkp"));
        // The queued path answers the file dialog that this Save opens; the final check shows this
        // dialog is the only prompt.
        named.prompts().addFile(path);
        QVERIFY(project.Save(true, false));
        // A snapshot of the saved contents, so the comparison below shows whether the change
        // rewrote the file.
        const QStringList before = readDataFile(path);
        change(named.context());
        QCOMPARE(readDataFile(path) != before, rewritesNamed);
        // A rewrite leaves the project saved, while a change that is only marked leaves it
        // unsaved; both cases follow rewritesNamed.
        QCOMPARE(project.IsSaved(), rewritesNamed);
        QCOMPARE(named.prompts().asked().size(), 1); // only the save dialog
    }

    // A new project resets every engine to Unknown dated today; notes and
    // per-project logins stay, and the project it replaces is not rewritten.
    void newProjectResetsEngineStatuses()
    {
        // The home's clock starts on 9 March 2026.
        TestHome home(QDate(2026, 3, 9));
        clsSearchEngine &engine = addEngine(home.context(), 7, false);
        clsProject &first = projectWithTemplate(home);
        const QString path = projectPath(home, QStringLiteral("first.qkp"));
        home.prompts().addFile(path);
        QVERIFY(first.Save(true, false));
        // The clock is moved to 8 March before the status is set, so the status is dated then and
        // the file line, written day/month/year, reads "E7_s=1,8/3/2026".
        home.clock().setToday(QDate(2026, 3, 8));
        engine.SetSubmitStatus(clsSearchEngine::StatusOK);
        engine.SetProjectNote(QStringLiteral("sent"));
        engine.SetUsername(QStringLiteral("me"));
        // Taken after the status, note and login changes have been written to first.qkp.
        const QStringList firstFile = readDataFile(path);

        home.clock().setToday(QDate(2026, 3, 10));
        // On 10 March the project is replaced: the status goes back to Unknown dated 10 March,
        // while the note and the username stay.
        home.context().replaceProject();
        QCOMPARE(engine.SubmitStatus(), qint16(clsSearchEngine::StatusUnknown));
        QCOMPARE(QDate(engine.SubmitYear(), engine.SubmitMonth(), engine.SubmitDay()), QDate(2026, 3, 10));
        QCOMPARE(engine.ProjectNote(), QStringLiteral("sent"));
        QCOMPARE(engine.Username(), QStringLiteral("me"));
        QVERIFY(home.context().project().IsSaved());
        // The file the old project used keeps the contents it had before the replacement.
        QCOMPARE(readDataFile(path), firstFile);
        QVERIFY(firstFile.contains(QStringLiteral("E7_s=1,8/3/2026")));
    }
};

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
