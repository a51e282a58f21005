/*
 * Drives ProjectCommands, which covers the save prompt, new, open, open recent, save as and
 * reopening the last project. The tests check both the project that results and the exact prompts
 * that were shown. ScriptedPrompts records each question, message and file dialog in asked() and
 * answers them from queued buttons and files; a file dialog with nothing queued comes back
 * cancelled and is counted by unanswered(). Before each test, init installs the template fixture
 * as submitfields.ini and replaces the project. Helpers build saved sample files and unnamed
 * changed projects, and the path helpers are checked at the end.
 */
#include "ProjectTestSupport.h"

#include "core/RecentFiles.h"
#include "project/ProjectCommands.h"
#include "project/ProjectPaths.h"
#include "project/clsProject.h"

#include <QtTest>

using namespace ProjectTest;
using Kind = ScriptedPrompts::Kind;

class TestProjectCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    AppContext &context() { return home->context(); }
    ScriptedPrompts &prompts() { return home->prompts(); }
    // Every project file goes under the home's projects folder; the default name is the one most
    // tests use.
    QString path(const QString &name = QStringLiteral("site.qkp")) { return projectPath(*home, name); }

    // A project saved as `name` holding "ACME" in its first field.
    void saveSample(const QString &name)
    {
        // A new project so the sample starts from the template. The queued path answers Save's
        // file dialog, and clearing the prompts afterwards keeps that dialog out of each test's
        // prompt log.
        clsProject &project = context().replaceProject();
        project.SetSubmitFieldValue(1, QStringLiteral("ACME"));
        prompts().addFile(path(name));
        QVERIFY(project.Save(true, false));
        prompts().clear();
    }

    // An unnamed project with an unsaved change.
    clsProject &changedProject()
    {
        clsProject &project = context().replaceProject();
        // Field 2 is changed so that field 1 stays empty. An unnamed project only marks the
        // change, so IsSaved turns false and a later command has to ask.
        project.SetSubmitFieldValue(2, QStringLiteral("changed"));
        return project;
    }

    // True only for an unnamed, unchanged project whose field 1 is empty; a loaded sample (ACME)
    // and changedProject both fail it.
    bool isFreshProject()
    {
        const clsProject &project = context().project();
        return project.FilenameShort() == QLatin1String("noname") && project.IsSaved() &&
               project.SubmitFieldValue(1) == std::optional<QString>(QString());
    }

    // The message shown when a load fails, expected at position `at` in the prompt log.
    void expectLoadError(int at)
    {
        QVERIFY(prompts().asked().size() > at);
        const ScriptedPrompts::Asked &asked = prompts().asked().at(at);
        QCOMPARE(asked.kind, Kind::Message);
        QCOMPARE(asked.text, QStringLiteral("File load error"));
        QCOMPARE(asked.title, QStringLiteral("Loading file"));
        QCOMPARE(asked.icon, Prompts::Icon::Critical);
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        home->addFixture(QStringLiteral("project-template.ini"), QStringLiteral("submitfields.ini"));
        context().replaceProject();
    }
    void cleanup() { home.reset(); }

    void savePrompt_data()
    {
        QTest::addColumn<int>("answer"); // Prompts::Button; 0: the project is saved, nothing asked
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<QString>("dialogAnswer"); // the save dialog's answer, if it comes
        QTest::addColumn<bool>("mayReplace");
        QTest::addColumn<bool>("savedAfter");
        // With no change, savePrompt shows nothing and allows the replacement; Yes without a file
        // needs the save dialog, and cancelling it, like Cancel, forbids the replacement, while No
        // allows it and leaves the project unsaved.
        QTest::newRow("no changes") << 0 << false << QString() << true << true;
        QTest::newRow("yes, no file, name chosen") << int(Prompts::Yes) << false << QStringLiteral("new.qkp") << true
                                                  << true;
        QTest::newRow("yes, no file, dialog cancelled") << int(Prompts::Yes) << false << QString() << false << false;
        QTest::newRow("no") << int(Prompts::No) << false << QString() << true << false;
        QTest::newRow("cancel") << int(Prompts::Cancel) << false << QString() << false << false;
        // A project with a file that could not be saved automatically.
        QTest::newRow("yes, file") << int(Prompts::Yes) << true << QString() << true << true;
    }

    void savePrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, hasFile);
        QFETCH(QString, dialogAnswer);
        QFETCH(bool, mayReplace);
        QFETCH(bool, savedAfter);

        if (hasFile) {
            saveSample(QStringLiteral("site.qkp"));
            // The file is read-only while field 2 changes, so the automatic rewrite fails and the
            // project stays changed with a file; write access comes back so that the Yes answer
            // can save.
            QFile::setPermissions(path(), QFile::ReadOwner);
            context().project().SetSubmitFieldValue(2, QStringLiteral("changed"));
            QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
            prompts().clear();
        } else if (answer != 0) {
            changedProject();
        }
        if (answer != 0)
            prompts().addAnswer(Prompts::Button(answer));
        if (!dialogAnswer.isEmpty())
            prompts().addFile(path(dialogAnswer));

        ProjectCommands commands(context());
        // savePrompt returns whether the caller may go on and replace the project.
        QCOMPARE(commands.savePrompt(), mayReplace);
        QCOMPARE(context().project().IsSaved(), savedAfter);
        if (answer == 0) {
            QVERIFY(prompts().asked().isEmpty());
            return;
        }
        const ScriptedPrompts::Asked &question = prompts().asked().at(0);
        QCOMPARE(question.kind, Kind::Question);
        QCOMPARE(question.text, QStringLiteral("Project \"%1\" has been changed. Do you want to save changes?")
                                    .arg(hasFile ? QStringLiteral("site") : QStringLiteral("noname")));
        QCOMPARE(question.title, QStringLiteral("Confirm"));
        QCOMPARE(question.icon, Prompts::Icon::Question);
        // The save dialog follows the question only for Yes on a project without a file; a project
        // with a file is written to that file.
        const bool dialogShown = answer == Prompts::Yes && !hasFile;
        QCOMPARE(prompts().asked().size(), dialogShown ? 2 : 1);
        QCOMPARE(prompts().unanswered(), dialogShown && dialogAnswer.isEmpty() ? 1 : 0); // the cancelled dialog
    }

    void newProject()
    {
        ProjectCommands commands(context());
        changedProject();
        prompts().addAnswer(Prompts::Cancel);
        // Cancel at the save question stops fileNew, which returns false and keeps the changed
        // project.
        QVERIFY(!commands.fileNew());
        QCOMPARE(context().project().SubmitFieldValue(2), std::optional<QString>(QStringLiteral("changed")));

        prompts().addAnswer(Prompts::No);
        // No discards the change, and the new project has the template's five fields again.
        QVERIFY(commands.fileNew());
        QVERIFY(isFreshProject());
        QCOMPARE(context().project().SubmitFieldsCount(), 5);
    }

    void openProject()
    {
        saveSample(QStringLiteral("site.qkp"));
        ProjectCommands commands(context());
        prompts().addFile(path());
        QVERIFY(commands.fileOpen());
        QCOMPARE(context().project().FilenameShort(), QStringLiteral("site"));
        QCOMPARE(context().project().SubmitFieldValue(1), std::optional<QString>(QStringLiteral("ACME")));
        // The dialog: "Open", starting in projects/, nothing else asked.
        QCOMPARE(prompts().asked().size(), 1);
        QCOMPARE(prompts().asked().at(0).kind, Kind::OpenFile);
        QCOMPARE(prompts().asked().at(0).title, QStringLiteral("Open"));
        // The Open dialog's recorded text is the folder it starts in.
        QCOMPARE(prompts().asked().at(0).text, projectsFolder(context()));
    }

    // The open project is gone once the dialog shows; a cancelled dialog or a
    // failed load leaves a new, empty project.
    void openProjectCancelledOrFailed_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("loadError");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("missing file") << QStringLiteral("gone.qkp") << true;
    }

    void openProjectCancelledOrFailed()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, loadError);
        saveSample(QStringLiteral("site.qkp"));
        if (!chosen.isEmpty())
            prompts().addFile(path(chosen));
        ProjectCommands commands(context());
        // fileOpen still returns true in both cases.
        QVERIFY(commands.fileOpen());
        QVERIFY(isFreshProject());
        // The Open dialog, and after a failed load also the load-error message.
        QCOMPARE(prompts().asked().size(), loadError ? 2 : 1);
        if (loadError)
            expectLoadError(1);
    }

    void saveAs()
    {
        ProjectCommands commands(context());
        changedProject();
        // No file is queued, so the dialog is cancelled and the project stays unnamed and unsaved.
        QVERIFY(!commands.fileSaveAs()); // dialog cancelled
        QVERIFY(!context().project().IsSaved());
        QCOMPARE(context().project().FilenameShort(), QStringLiteral("noname"));

        // The name is given without an extension; the file is saved as other.qkp and goes first in
        // the recent files list.
        prompts().addFile(path(QStringLiteral("other")));
        QVERIFY(commands.fileSaveAs());
        QCOMPARE(context().project().FilenameShort(), QStringLiteral("other"));
        QCOMPARE(context().project().Filename(), path(QStringLiteral("other.qkp")));
        QCOMPARE(recentFiles(context().settings()).at(0), path(QStringLiteral("other.qkp")));
        QVERIFY(QFile::exists(path(QStringLiteral("other.qkp"))));
    }

    void openRecent()
    {
        saveSample(QStringLiteral("site.qkp"));
        saveSample(QStringLiteral("second.qkp"));
        // A new, saved project, so opening a recent entry needs no save question.
        context().replaceProject();
        ProjectCommands commands(context());
        // Entry 1 opens site.qkp without any prompt.
        QVERIFY(commands.fileOpenRecent(1));
        QCOMPARE(context().project().Filename(), path());
        QCOMPARE(context().project().FilenameShort(), QStringLiteral("site"));
        QVERIFY(prompts().asked().isEmpty());

        QVERIFY(!commands.fileOpenRecent(3)); // an empty entry: nothing happens
        QCOMPARE(context().project().Filename(), path());
        QVERIFY(prompts().asked().isEmpty());
    }

    void openRecentThatFails_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("deleted file") << QStringLiteral("<deleted>");
        QTest::newRow("no folder in the path") << QStringLiteral("site.qkp");
    }

    void openRecentThatFails()
    {
        QFETCH(QString, entry);
        saveSample(QStringLiteral("site.qkp"));
        if (entry == QLatin1String("<deleted>")) {
            // For this row the entry becomes the sample's real path, and the file is then removed.
            entry = path();
            QVERIFY(QFile::remove(entry));
        }
        // The entry is written straight into recent-file slot 1; the second row's path has no
        // folder in it.
        context().settings().setValue(SettingsKeys::RecentFileEntry(1), entry);
        ProjectCommands commands(context());
        // The command returns true even though the load fails; the only prompt is the load error,
        // and a new project is left.
        QVERIFY(commands.fileOpenRecent(1));
        QVERIFY(isFreshProject());
        QCOMPARE(prompts().asked().size(), 1);
        expectLoadError(0);
        QCOMPARE(recentFiles(context().settings()).at(0), entry); // the entry stays
    }

    void openRecentAsksFirst()
    {
        saveSample(QStringLiteral("site.qkp"));
        changedProject();
        // The changed project makes the command ask first, and Cancel stops it before anything is
        // opened.
        prompts().addAnswer(Prompts::Cancel);
        ProjectCommands commands(context());
        QVERIFY(!commands.fileOpenRecent(1));
        QCOMPARE(context().project().SubmitFieldValue(2), std::optional<QString>(QStringLiteral("changed")));
    }

    void reopenLastProject_data()
    {
        QTest::addColumn<QString>("openLastFile");
        QTest::addColumn<bool>("deleteFile");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("off by default") << QString() << false << false;
        QTest::newRow("on") << QStringLiteral("1") << false << true;
        QTest::newRow("on, file gone") << QStringLiteral("1") << true << false;
    }

    void reopenLastProject()
    {
        QFETCH(QString, openLastFile);
        QFETCH(bool, deleteFile);
        QFETCH(bool, reopened);
        saveSample(QStringLiteral("site.qkp"));
        context().replaceProject();
        // With an empty value the OpenLastFile setting is not set at all, which is the "off by
        // default" row.
        if (!openLastFile.isEmpty())
            context().settings().setValue(SettingsKeys::OpenLastFile, openLastFile);
        if (deleteFile)
            QVERIFY(QFile::remove(path()));
        ProjectCommands commands(context());
        // With the setting "1" the saved sample is reopened; if its file is gone, a load error is
        // shown and the project stays "noname".
        commands.reopenLastProject();
        QCOMPARE(context().project().FilenameShort(), reopened ? QStringLiteral("site") : QStringLiteral("noname"));
        QCOMPARE(prompts().asked().size(), deleteFile ? 1 : 0);
        if (deleteFile)
            expectLoadError(0);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("hasSeparator");
        QTest::addColumn<QString>("shortName");
        // Both slashes and backslashes count as separators, only the last dot in the file name
        // starts the extension, a dot in a folder name is ignored, and a bare file name has no
        // separator but still gives its short name.
        QTest::newRow("slashes") << QStringLiteral("/home/u/projects/site.qkp") << true << QStringLiteral("site");
        QTest::newRow("backslashes") << QStringLiteral("C:\\work\\site.qkp") << true << QStringLiteral("site");
        QTest::newRow("dots in the name") << QStringLiteral("/p/my.site.qkp") << true << QStringLiteral("my.site");
        QTest::newRow("dot in a folder only") << QStringLiteral("/home/u.v/site") << true << QStringLiteral("site");
        QTest::newRow("no folder") << QStringLiteral("site.qkp") << false << QStringLiteral("site");
    }

    void paths()
    {
        QFETCH(QString, path);
        QFETCH(bool, hasSeparator);
        QFETCH(QString, shortName);
        QCOMPARE(hasPathSeparator(path), hasSeparator);
        QCOMPARE(projectShortName(path), shortName);
    }
};

QTEST_GUILESS_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
