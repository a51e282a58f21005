/*
 * Tests the settings store and the helpers built on it: first-run defaults, the INI file behind
 * the store, the four recent-file slots, the installation ID, main window geometry stored in twips
 * and placed on screens, and data file backups. A fresh TestHome per test supplies the context,
 * settings store, clock and prompts, so every test starts from first-run state.
 */
#include "TestHome.h"
#include "core/DataFileBackup.h"
#include "core/InstallationId.h"
#include "core/RecentFiles.h"
#include "core/SettingsKeys.h"
#include "core/WindowGeometry.h"

#include <QtTest>

// Registers SettingKey with the meta-type system so it can be a data column.
Q_DECLARE_METATYPE(SettingKey)

class TestSettings : public QObject
{
    Q_OBJECT
private:
    // Made in init and dropped in cleanup, so no test sees another's settings or files.
    std::unique_ptr<TestHome> home;
    SettingsStore &settings() { return home->context().settings(); }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void firstRunReadsDefaults_data()
    {
        QTest::addColumn<SettingKey>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        using namespace SettingsKeys;
        QTest::newRow("query close") << BrowserTabsQueryClose << "BrowserTabsQueryClose" << "1";
        QTest::newRow("open last") << OpenLastFile << "OpenLastFile" << "0";
        QTest::newRow("backup data") << BackupDatafiles << "BackupDatafiles" << "1";
        QTest::newRow("backup project") << BackupProject << "BackupProject" << "1";
        QTest::newRow("tool tips") << DisplaySETooltips << "DisplaySETooltips" << "1";
        QTest::newRow("quick open") << SearchQuickOpen << "SearchQuickOpen" << "1";
        // The numbered key appends its number to the name, giving SearchQuickOpenOrder3.
        QTest::newRow("order 3") << SearchQuickOpenOrder(3) << "SearchQuickOpenOrder3" << "Submit page";
        QTest::newRow("macro name") << NewMacroName << "NewMacroName" << "New form";
        QTest::newRow("last news") << LastNews << "LastNews" << "100";
        QTest::newRow("left") << MainLeft << "MainLeft" << "1000";
        QTest::newRow("height") << MainHeight << "MainHeight" << "6500";
    }
    void firstRunReadsDefaults()
    {
        QFETCH(SettingKey, key);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(key.section, SettingsKeys::Settings);
        QCOMPARE(key.name, name);
        // With nothing stored the store returns the built-in default, and a later setValue
        // overrides it.
        QCOMPARE(settings().value(key), expected);
        settings().setValue(key, QStringLiteral("x"));
        QCOMPARE(settings().value(key), QStringLiteral("x"));
    }

    void storeIsAnIniFileWithTheSections()
    {
        settings().setValue(SettingsKeys::OpenLastFile, QStringLiteral("1"));
        AddRecentFile(settings(), QStringLiteral("/p/a.qkp"));
        // sync writes pending values to settings.ini before the raw file is read.
        settings().sync();
        const QByteArray ini = home->readFile(QStringLiteral("settings.ini"));
        QVERIFY(ini.contains("[Settings]"));
        QVERIFY(ini.contains("OpenLastFile=1"));
        QVERIFY(ini.contains("[RecentFiles]"));
        SettingsStore reopened(home->path() + QStringLiteral("/settings.ini"));
        QCOMPARE(reopened.value(SettingsKeys::OpenLastFile), QStringLiteral("1"));
    }

    void recentFiles_data()
    {
        QTest::addColumn<QStringList>("before"); // File1..File4
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList{"", "", "", ""} << "/a" << QStringList{"/a", "", "", ""};
        QTest::newRow("fills in order") << QStringList{"/a", "/b", "/c", ""} << "/d" << QStringList{"/a", "/b", "/c", "/d"};
        // When all four slots are full the oldest drops out and the rest shift up, so the new file
        // takes slot four.
        QTest::newRow("fifth drops the oldest") << QStringList{"/a", "/b", "/c", "/d"} << "/e"
                                                << QStringList{"/b", "/c", "/d", "/e"};
        QTest::newRow("known keeps the order") << QStringList{"/a", "/b", "/c", "/d"} << "/b"
                                               << QStringList{"/a", "/b", "/c", "/d"};
        QTest::newRow("other case is another file") << QStringList{"/a", "", "", ""} << "/A"
                                                    << QStringList{"/a", "/A", "", ""};
        // The new file takes the first empty slot, even when a later slot is filled.
        QTest::newRow("first empty slot") << QStringList{"/a", "/b", "", "/d"} << "/e" << QStringList{"/a", "/b", "/e", "/d"};
    }
    void recentFiles()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        for (int i = 0; i < 4; ++i)
            settings().setValue(SettingsKeys::RecentFileEntry(i + 1), before.at(i));
        AddRecentFile(settings(), added);
        QCOMPARE(::recentFiles(settings()), after);
        // lastRecentFile reports the file just added even where it does not sit in the last slot,
        // as in the known-file row where /b stays second.
        QCOMPARE(lastRecentFile(settings()), added);
    }

    void installationIdIsMadeOnce()
    {
        QCOMPARE(GetInstallationID(settings()), QString());
        const QString id = NewInstallationID(settings(), home->clock());
        // With the test clock the ID begins 123456 and holds at least five more characters, all
        // digits.
        QVERIFY(id.startsWith(QStringLiteral("123456")));
        QVERIFY(id.size() >= 6 + 5);
        for (QChar c : id)
            QVERIFY(c.isDigit());
        SettingsStore reopened(home->path() + QStringLiteral("/settings.ini"));
        settings().sync();
        // The ID is read back through a store opened separately on the same file.
        QCOMPARE(GetInstallationID(reopened), id);
    }

    void geometryInTwips()
    {
        // 1440 twips make an inch, so at 96 dots per inch 1440 twips are 96 pixels and back.
        QCOMPARE(twipsToPixels(1440, 96), 96);
        QCOMPARE(pixelsToTwips(96, 96), 1440);
        // Defaults are 1000 twips for left and top and 6500 for width and height.
        QCOMPARE(readMainGeometryTwips(settings()), QRect(1000, 1000, 6500, 6500));
        writeMainGeometryTwips(settings(), QRect(-300, 200, 9000, 7000));
        QCOMPARE(readMainGeometryTwips(settings()), QRect(-300, 200, 9000, 7000));
        settings().setValue(SettingsKeys::MainWidth, QStringLiteral("wide"));
        // A value that is not a number falls back to the 6500 default for that field.
        QCOMPARE(readMainGeometryTwips(settings()).width(), 6500);
    }

    void firstRunGeometry()
    {
        QVERIFY(!hasStoredMainGeometry(settings()));
        // First run uses 80% of the area with 10% margins: 1000 by 800 gives 100,80 and 800 by
        // 640.
        QCOMPARE(::firstRunGeometry(QRect(0, 0, 1000, 800)), QRect(100, 80, 800, 640));
        writeMainGeometryTwips(settings(), QRect(1000, 1000, 6500, 6500));
        QVERIFY(hasStoredMainGeometry(settings()));
    }

    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("expected");
        const QRect primary(0, 0, 1920, 1080);
        QTest::newRow("on screen") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
        QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        // A window on no screen is centred on the primary: (1920-800)/2 is 560 and (1080-600)/2 is
        // 240.
        QTest::newRow("far right") << QRect(9000, 100, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("title above the top") << QRect(100, -700, 800, 600) << QRect(560, 240, 800, 600);
        // A window larger than the primary screen is given the whole primary area.
        QTest::newRow("too big") << QRect(-5000, -5000, 4000, 3000) << primary;
    }
    void placeOnScreens()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, expected);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(::placeOnScreens(wanted, screens, screens.first()), expected);
    }

    void mainWindowPlacement_data()
    {
        QTest::addColumn<QRect>("storedTwips"); // null: nothing stored
        QTest::addColumn<QRect>("expected");
        // No stored geometry gives 10% margins and 80% of the 1920 by 1080 primary,
        // 192,108,1536,864.
        QTest::newRow("first run") << QRect() << QRect(192, 108, 1536, 864);
        // Stored twips divide by 15 at 96 dots per inch: 1500 is 100 pixels, 12000 is 800 and 9000
        // is 600.
        QTest::newRow("stored, on screen") << QRect(1500, 1500, 12000, 9000) << QRect(100, 100, 800, 600);
        // 150000 twips is 10000 pixels, past both screens, so the window is centred on the
        // primary.
        QTest::newRow("stored, off every screen") << QRect(150000, 1500, 12000, 9000) << QRect(560, 240, 800, 600);
    }
    void mainWindowPlacement()
    {
        QFETCH(QRect, storedTwips);
        QFETCH(QRect, expected);
        if (!storedTwips.isNull())
            writeMainGeometryTwips(settings(), storedTwips);
        ScreenLayout screens;
        screens.available = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        screens.primary = screens.available.first();
        const QRect placed = ::mainWindowPlacement(settings(), screens);
        QCOMPARE(placed, expected);
        // 15 twips per pixel at 96 dots per inch.
        QCOMPARE(mainWindowTwips(QRect(100, 100, 800, 600), screens), QRect(1500, 1500, 12000, 9000));
    }

    void backupNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("backup");
        QTest::newRow("ini") << "/h/data/engines.ini" << "/h/data/engines.bak";
        QTest::newRow("two dots") << "/h/site.v2.qkp" << "/h/site.v2.bak";
        // A dot only in a folder name does not count as an extension, so .bak is appended.
        QTest::newRow("dot in folder") << "/h.d/file" << "/h.d/file.bak";
    }
    void backupNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, backup);
        QCOMPARE(backupFileName(path), backup);
    }

    void backupReplacesOlderCopies()
    {
        home->writeFile(QStringLiteral("data/engines.ini"), "new engines");
        home->writeFile(QStringLiteral("data/engines.bak"), "old backup");
        backupDataFiles(home->context()); // cat.ini is missing: skipped silently
        // An existing .bak is overwritten with the current file's contents.
        QCOMPARE(home->readFile(QStringLiteral("data/engines.bak")), QByteArray("new engines"));
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("cat.bak"))));
        // The backup asks the user nothing, as the empty prompt list shows.
        QCOMPARE(home->prompts().asked().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
