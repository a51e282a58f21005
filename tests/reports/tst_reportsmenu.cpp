/*
 * Drives the main window's File menu actions, found by object name, against a TestHome whose
 * project comes from a submit-field template fixture. init builds the home, replaces the project
 * and runs StartupRoutine to get the window, then installs a handler that records opened paths.
 * cleanup removes the handler, then the window, then the home the window's context belongs to.
 * Report items are checked for the page written and the single path opened. Import items are
 * checked for the refreshed field list and the prompts they raise.
 */
#include "ProjectTestSupport.h"

#include "app/StartupRoutine.h"
#include "app/frmMain.h"
#include "project/FieldsPane.h"
#include "project/clsProject.h"
#include "core/SafeOpener.h"

#include <QAction>
#include <QListWidget>
#include <QtTest>

// The File menu's report and exchange items on the main window.
class TestReportsMenu : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<frmMain> window;
    // Cleared in init, so it only holds what the current test opened.
    QStringList opened;
    // Never the desktop's viewer in a test: what would be opened is recorded.
    std::unique_ptr<SafeOpener::ScopedHandler> recorder;

    QAction *action(const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); }
    // Reads the FieldsPane index stored on each row of lstFields. An absent list yields an empty
    // list.
    QList<int> listedFields()
    {
        QList<int> indexes;
        auto *list = window->findChild<QListWidget *>(QStringLiteral("lstFields"));
        for (int row = 0; list && row < list->count(); ++row)
            indexes << list->item(row)->data(FieldsPane::IndexRole).toInt();
        return indexes;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        // The template is copied in as submitfields.ini before the project is replaced, so the new
        // project has fields 1 (name) and 2 (city).
        QVERIFY(home->addFixture(QStringLiteral("project-template.ini"), QStringLiteral("submitfields.ini")));
        home->context().replaceProject();
        window = StartupRoutine(home->context()).run();
        opened.clear();
        recorder = std::make_unique<SafeOpener::ScopedHandler>([this](const QUrl &url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void cleanup()
    {
        recorder.reset();
        window.reset();
        home.reset();
    }

    void reportItemsWriteAndOpen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("submission") << "mnuFileReportsSubmission" << QByteArray("<title>Submission report</title>");
        QTest::newRow("statistics") << "mnuFileReportsSubmitstat" << QByteArray("<title>Submission statistics</title>");
        QTest::newRow("logins") << "mnuFileReportUsernames" << QByteArray("<title>User names and passwords</title>");
    }
    void reportItemsWriteAndOpen()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, title);
        // Each row names a menu action. The page title identifies which report was written.
        QAction *report = window->findChild<QAction *>(item);
        QVERIFY(report->isEnabled());
        report->trigger();
        // Exactly one open, of the report's resolved path.
        QCOMPARE(opened, QStringList{QFileInfo(home->path() + QStringLiteral("/reports/report.htm")).canonicalFilePath()});
        QVERIFY(home->readFile(QStringLiteral("reports/report.htm")).contains(title));
    }

    // After an import the list shows the fields the file hid and showed.
    void importRefreshesTheList()
    {
        const clsProject &project = home->context().project();
        QCOMPARE(project.SubmitFieldID(1), QStringLiteral("name"));
        QCOMPARE(project.SubmitFieldID(2), QStringLiteral("city"));
        QVERIFY(listedFields().contains(1));
        // A header line and one row for field "name" with value ACME and 0 in its last column.
        // After the import, field 1 has left the list and holds ACME, while field 2 stays listed.
        home->writeFile(QStringLiteral("projects/in.csv"), "h\r\n\"name\",\"ACME\",\"0\"\r\n");
        home->prompts().addFile(home->path() + QStringLiteral("/projects/in.csv"));
        QVERIFY(action("mnuFileImportCSV")->isEnabled());
        action("mnuFileImportCSV")->trigger();
        QVERIFY(!listedFields().contains(1));
        QVERIFY(listedFields().contains(2));
        QCOMPARE(project.SubmitFieldValue(1).value_or(QString()), QStringLiteral("ACME"));

        home->writeFile(QStringLiteral("projects/in.xml"), "<XML_DIZ_INFO><Company_Name>ACME Inc</Company_Name>");
        home->prompts().addFile(home->path() + QStringLiteral("/projects/in.xml"));
        // The PAD item is checked for being shown, and only its completion prompt is checked after
        // the import.
        QVERIFY(action("mnuFileImportPAD")->isVisible());
        action("mnuFileImportPAD")->trigger();
        QCOMPARE(home->prompts().asked().last().text, QStringLiteral("PAD import complete."));
    }
};

QTEST_MAIN(TestReportsMenu)
#include "tst_reportsmenu.moc"
