/*
 * Drives the start-up path: StartupRoutine runs against a TestHome context and returns the main
 * window. The tests check the splash layout, the order of progress texts, and whether data files
 * get backups. They also cover engine dates for the new project, first-run window size and menus,
 * menu captions and shortcuts, and recent-file entries. The rest check the changed-project star,
 * the save prompt on close, and how window geometry is stored in twips and restored. Each test
 * gets a fresh TestHome from init, released in cleanup, so settings and files never carry over
 * between tests.
 */
#include "TestHome.h"
#include "core/DataFileCoding.h"
#include "catalogue/EngineCatalogue.h"
#include "app/MainMenus.h"
#include "core/InstallationId.h"
#include "app/StartupRoutine.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "project/clsProject.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
private:
    // Owns the temporary home for one test function; it is replaced in init and dropped in
    // cleanup.
    std::unique_ptr<TestHome> home;

    // Runs the whole start-up routine and hands ownership of the window to the caller. Progress
    // texts are copied out before the routine goes out of scope.
    std::unique_ptr<frmMain> start(QStringList *progress = nullptr)
    {
        StartupRoutine routine(home->context());
        auto window = routine.run();
        if (progress)
            *progress = routine.progressTexts();
        return window;
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void splashWindow()
    {
        // The picture is missing on purpose. The splash must still build with its fixed 450 × 300
        // size and its default texts.
        frmSplash splash(home->dataPath(QStringLiteral("missing.bmp")));
        QCOMPARE(splash.size(), QSize(450, 300));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblProgress"))->text(), QStringLiteral("Loading..."));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 1.0.103"));
    }

    void progressTextsAndBackup_data()
    {
        QTest::addColumn<QString>("backupSetting");
        QTest::addColumn<bool>("backedUp");
        // An empty setting leaves the key unset, so the default is used, and the default backs up.
        QTest::newRow("backup on by default") << QString() << true;
        QTest::newRow("backup off") << QStringLiteral("0") << false;
    }
    void progressTextsAndBackup()
    {
        QFETCH(QString, backupSetting);
        QFETCH(bool, backedUp);
        // Only the "backup off" row writes the key, so the first row really tests the default.
        if (!backupSetting.isEmpty())
            home->context().settings().setValue(SettingsKeys::BackupDatafiles, backupSetting);
        // CRLF line endings are used because the program's file reader splits lines at CR.
        home->writeFile(QStringLiteral("data/engines.ini"), "[E1]\r\n");
        // Sound files only are backed up: a coded file with its checksum line.
        home->writeFile(QStringLiteral("data/cat.ini"),
                        "INI$##p-01\r\n" + datafile::codeBytes("INI$##p-01Checksum=0") + "\r\n");
        QStringList progress;
        auto window = start(&progress);
        // The expected texts are built in order. The backup step sits right after "Loading..." and
        // appears only when backup is on.
        QStringList expected{QStringLiteral("Loading...")};
        if (backedUp)
            expected << QStringLiteral("Backing up data files...");
        expected << QStringLiteral("Initializing...") << QStringLiteral("Creating browser tabs...")
                 << QStringLiteral("Loading search engines data...") << QStringLiteral("Loading project...")
                 << QStringLiteral("Almost done...");
        QCOMPARE(progress, expected);
        // Both data files must get a .bak copy when backup runs, and neither may get one when it
        // is off.
        QCOMPARE(QFile::exists(home->dataPath(QStringLiteral("engines.bak"))), backedUp);
        QCOMPARE(QFile::exists(home->dataPath(QStringLiteral("cat.bak"))), backedUp);
        QVERIFY(window->isVisible());
    }

    // Engines loaded at start-up belong to the new project: Unknown, dated today.
    void startupProjectDatesEnginesToday()
    {
        home->writeFile(QStringLiteral("data/engines.ini"), "[E1]\r\nName=One\r\nSubmitURL=https://one.example/\r\n");
        auto window = start();
        QCOMPARE(home->context().catalogue().count(), 1);
        const clsSearchEngine &engine = home->context().catalogue().at(0);
        // The engine starts in the Unknown state for the new project.
        QCOMPARE(engine.SubmitStatus(), qint16(clsSearchEngine::StatusUnknown));
        // The date is compared with the context's clock, not the system date, so the result does
        // not depend on when the test runs.
        QCOMPARE(QDate(engine.SubmitYear(), engine.SubmitMonth(), engine.SubmitDay()),
                 home->context().clock().today());
    }

    void firstRunWindow()
    {
        auto window = start();
        // No project file is open, so the caption shows "[noname]".
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillmark - [noname]"));
        // An installation id is created on first run and must match the one stored in settings.
        QVERIFY(!window->installationId().isEmpty());
        QCOMPARE(GetInstallationID(home->context().settings()), window->installationId());
        // Most of the screen, not the tiny stored default.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Example: an available area of 1920 × 1080 gives a first-run window of 1536 × 864.
        QCOMPARE(window->size(), QSize(screen.width() * 4 / 5, screen.height() * 4 / 5));
        QVERIFY(screen.contains(window->geometry()));
        // The PAD import is offered: it reads PAD files soundly.
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("mnuFileImportPAD"))->isVisible(), true);
        // With no recent files, the context menu, the third file-menu separator and every
        // recent-file entry start hidden.
        QCOMPARE(window->menus().mnuContext->menuAction()->isVisible(), false);
        QCOMPARE(window->menus().mnuFileBar3->isVisible(), false);
        for (QAction *mru : window->menus().mnuFileMRU)
            QVERIFY(!mru->isVisible());
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // An empty shortcut string becomes an empty QKeySequence, so rows with "" require the item
        // to have no shortcut at all.
        QTest::newRow("new") << "mnuFileNew" << "&New" << "Ctrl+N";
        QTest::newRow("open") << "mnuFileOpen" << "&Open..." << "Ctrl+O";
        QTest::newRow("save as") << "mnuFileSaveAs" << "Save &As..." << "Ctrl+S";
        QTest::newRow("import csv") << "mnuFileImportCSV" << "Submit fields from &CSV file..." << "";
        QTest::newRow("export csv") << "mnuFileExportCSV" << "&Submit fields to CSV File..." << "";
        QTest::newRow("report") << "mnuFileReportsSubmission" << "&Submission report" << "";
        QTest::newRow("statistics") << "mnuFileReportsSubmitstat" << "Submission s&tatistics" << "";
        QTest::newRow("logins") << "mnuFileReportUsernames" << "&User names and passwords" << "";
        QTest::newRow("exit") << "mnuFileExit" << "E&xit" << "";
        QTest::newRow("engines manager") << "mnuToolsManager" << "Search &engines manager..." << "Ctrl+E";
        QTest::newRow("fields manager") << "mnuToolsFieldsManager" << "S&ubmit fields manager..." << "Ctrl+U";
        QTest::newRow("options") << "mnuToolsOptions" << "&Options..." << "";
        QTest::newRow("contents") << "mnuHelpContents" << "&Contents" << "F1";
        QTest::newRow("news") << "mnuHelpNews" << "&Last news..." << "";
        QTest::newRow("home page") << "mnuHelpHomepage" << "&Home page" << "";
        QTest::newRow("feedback") << "mnuHelpFeedback" << "&Feedback..." << "";
        // The About caption ends in a space, and the comparison is exact.
        QTest::newRow("about") << "mnuHelpAbout" << "&About " << "";
        QTest::newRow("tree edit") << "mnuContextSEEdit" << "&Edit..." << "";
        QTest::newRow("status ok") << "mnuContextSEStatusOK" << "&OK" << "";
        QTest::newRow("hide field") << "mnuContextSFLhide" << "&Hide field" << "";
        QTest::newRow("show field") << "mnuContextSFLSshow" << "&Show field" << "";
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        frmMain window(home->context());
        QAction *item = window.findChild<QAction *>(name);
        // QVERIFY2 prints the missing object name.
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    }

    void recentFilesMenuShowsStoredPaths()
    {
        // Entries 1 and 3 are set and 2 and 4 are not. The menu list is zero-based, so entry k is
        // mnuFileMRU(k) at index k − 1.
        home->context().settings().setValue(SettingsKeys::RecentFileEntry(1), QStringLiteral("/p/one.qkp"));
        home->context().settings().setValue(SettingsKeys::RecentFileEntry(3), QStringLiteral("/p/three.qkp"));
        auto window = start();
        const QList<QAction *> &mru = window->menus().mnuFileMRU;
        QCOMPARE(mru.at(0)->objectName(), QStringLiteral("mnuFileMRU(1)"));
        QVERIFY(mru.at(0)->isVisible());
        QCOMPARE(mru.at(0)->text(), QStringLiteral("/p/one.qkp"));
        QVERIFY(!mru.at(1)->isVisible());
        QVERIFY(mru.at(2)->isVisible());
        QVERIFY(!mru.at(3)->isVisible());
    }

    void changedProjectShowsStarInTheCaption()
    {
        auto window = start();
        home->context().project().EnsureSave(false);
        // QTRY with a 1 s timeout allows the caption to update after EnsureSave(false) returns
        // instead of at once.
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("Quillmark - [noname]*"), 1000);
    }

    void closeAsksToSaveAChangedProject_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // Answers are stored as int in the table and cast back to Prompts::Button when queued.
        QTest::newRow("cancel keeps running") << int(Prompts::Cancel) << false;
        QTest::newRow("no closes without saving") << int(Prompts::No) << true;
        // Yes on a project without a file asks for a name; cancelling that dialog keeps running.
        QTest::newRow("yes then cancelled dialog") << int(Prompts::Yes) << false;
    }
    void closeAsksToSaveAChangedProject()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        auto window = start();
        home->context().project().EnsureSave(false);
        // The answer is queued before close(), so the stubbed prompt returns it when the window
        // asks.
        home->prompts().addAnswer(Prompts::Button(answer));
        // close() returns false when the user chooses to keep the window open, and the window then
        // stays visible.
        QCOMPARE(window->close(), closes);
        QCOMPARE(window->isVisible(), !closes);
        const auto &asked = home->prompts().asked();
        QVERIFY(!asked.isEmpty());
        // Only the first prompt is checked. In the Yes row a file-name dialog follows it.
        QCOMPARE(asked.first().text, QStringLiteral("Project \"noname\" has been changed. Do you want to save changes?"));
        QCOMPARE(asked.first().title, QStringLiteral("Confirm"));
    }

    void savedProjectClosesWithoutAsking()
    {
        auto window = start();
        QVERIFY(window->close());
        // An unchanged project closes without any prompt.
        QCOMPARE(home->prompts().asked().size(), 0);
    }

    void geometryIsStoredAndRestored()
    {
        {
            auto window = start();
            window->move(40, 50);
            window->resize(700, 500);
            QVERIFY(window->close());
        }
        auto &settings = home->context().settings();
        const double dpi = 96.0;
        // Width is stored in twips, 1440 per inch. At 96 dpi, 700 px gives 10500 twips, and the
        // tolerance of 15 twips is one pixel at that density.
        QVERIFY(qAbs(settings.value(SettingsKeys::MainWidth).toInt() - qRound(700 * 1440 / dpi)) <= 15);
        auto window = start();
        // The second start restores the stored size in pixels.
        QCOMPARE(window->size(), QSize(700, 500));
    }

    void storedDefaultSizeIsUsedAsStored()
    {
        home->context().settings().setValue(SettingsKeys::MainWidth, QStringLiteral("9000"));
        auto window = start();
        // A stored width is converted with the window's logical dpi and not replaced by the
        // 4/5-of-screen size. Example: 9000 twips at 96 dpi gives 600 px.
        QCOMPARE(window->width(), qRound(9000 * window->logicalDpiX() / 1440.0));
    }

    void minimisedWindowKeepsTheStoredGeometry()
    {
        home->context().settings().setValue(SettingsKeys::MainWidth, QStringLiteral("7777"));
        auto window = start();
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        // This resize happens while the window is minimised, so MainWidth must keep its stored
        // "7777" on close.
        window->resize(300, 300);
        QVERIFY(window->close());
        QCOMPARE(home->context().settings().value(SettingsKeys::MainWidth), QStringLiteral("7777"));
    }

    void offScreenGeometryComesBackToThePrimaryScreen()
    {
        // A left edge of 900000 twips (625 inches) lies far off any screen, so start-up must bring
        // the window back onto the primary screen.
        home->context().settings().setValue(SettingsKeys::MainLeft, QStringLiteral("900000"));
        auto window = start();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.intersects(window->geometry()));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
