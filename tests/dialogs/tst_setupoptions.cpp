/*
 * Checks `SetupOptions`: `load` reads the options from a `SettingsStore` into fields, `save`
 * writes them back, and `moveEntryUp` and `moveEntryDown` reorder a list. Each load row writes raw
 * "Key=Value" strings into a fresh `TestHome`, loads the options, and turns the chosen field back
 * into text to compare. The save case checks the exact strings stored under every key and that
 * loading them again gives the same options. The move cases check the new order together with the
 * index that stays selected.
 */
#include "TestHome.h"
#include "dialogs/SetupOptions.h"

#include <QtTest>

// The options as the dialog reads and writes them, over the settings keys.
// The option keys by name, as the tables spell them.
static SettingKey optionKey(const QString &name)
{
    using namespace SettingsKeys;
    // Only these names and the numbered order keys can be looked up; the table data relies on this
    // list.
    QList<SettingKey> keys = {BrowserTabsQueryClose, SearchQuickOpen, OpenLastFile, DisplaySETooltips,
                              BackupDatafiles, BackupProject, NewMacroName};
    // The order keys are numbered from 1; the save case looks up keys 1 to 5, so
    // `kQuickOpenOrderCount` must be at least five for it to run.
    for (int k = 1; k <= kQuickOpenOrderCount; ++k)
        keys << SearchQuickOpenOrder(k);
    for (const SettingKey &key : keys)
        if (key.name == name)
            return key;
    // `qFatal` stops the whole run, so a misspelt key in the table data cannot quietly write to
    // some other setting.
    qFatal("not an option key: %s", qPrintable(name));
    // Never reached after `qFatal`; it only gives the function a return value on every path.
    return {};
}

class TestSetupOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("stored"); // "Key=Value" lines of section "Settings"
        QTest::addColumn<QString>("shown");      // the option as the dialog shows it
        const auto row = [](const char *name, const char *key, QStringList stored, const char *shown) {
            QTest::newRow(name) << QString::fromLatin1(key) << stored << QString::fromLatin1(shown);
        };
        // When the key is missing, the question defaults to always.
        row("close: missing", "BrowserTabsQueryClose", {}, "always");
        row("close: 1", "BrowserTabsQueryClose", {"BrowserTabsQueryClose=1"}, "always");
        // The stored value 2 reads as ask-if-unknown, which shows at index 1; stored 1 is index 0
        // and stored 0 is index 2, so stored numbers and field values do not line up.
        row("close: 2", "BrowserTabsQueryClose", {"BrowserTabsQueryClose=2"}, "unknown");
        row("close: 0", "BrowserTabsQueryClose", {"BrowserTabsQueryClose=0"}, "never");
        // Closing a tab asks for any other text: the dialog shows that.
        row("close: other text", "BrowserTabsQueryClose", {"BrowserTabsQueryClose=yes"}, "always");
        // Values outside the known ones fall back to always, the same as any text.
        row("close: 3", "BrowserTabsQueryClose", {"BrowserTabsQueryClose=3"}, "always");
        // The defaults differ by option: quick open is on when missing, the last file is off, and
        // the project backup is on.
        row("quick open: missing", "SearchQuickOpen", {}, "on");
        row("quick open: 0", "SearchQuickOpen", {"SearchQuickOpen=0"}, "off");
        row("last file: missing", "OpenLastFile", {}, "off");
        row("last file: 1", "OpenLastFile", {"OpenLastFile=1"}, "on");
        // A box is ticked only where the program acts on the option.
        row("tool tips: not a number", "DisplaySETooltips", {"DisplaySETooltips=on"}, "off");
        row("tool tips: 2", "DisplaySETooltips", {"DisplaySETooltips=2"}, "off");
        row("tool tips: -1", "DisplaySETooltips", {"DisplaySETooltips=-1"}, "off");
        row("backup data: 0", "BackupDatafiles", {"BackupDatafiles=0"}, "off");
        row("backup project: missing", "BackupProject", {}, "on");
        row("macro name: missing", "NewMacroName", {}, "New form");
        // A key that is present but empty keeps the empty name; only a missing key brings the
        // default "New form".
        row("macro name: empty", "NewMacroName", {"NewMacroName="}, "");
        // With no order keys stored, the five pages come in their default order.
        row("order: missing", "order", {}, "Home page,Login page,Submit page,Update page,Search page");
        // Stored entries fill the first slots; slots 4 and 5 have nothing stored and take their
        // default pages.
        row("order: submit first", "order",
            {"SearchQuickOpenOrder1=Submit page", "SearchQuickOpenOrder2=Home page", "SearchQuickOpenOrder3=Login page"},
            "Submit page,Home page,Login page,Update page,Search page");
        // A damaged order still offers every page once.
        row("order: unknown and twice", "order", {"SearchQuickOpenOrder2=Other page", "SearchQuickOpenOrder3=Home page"},
            "Home page,Update page,Search page,Login page,Submit page");
    }
    void load()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, stored);
        QFETCH(QString, shown);
        TestHome home;
        SettingsStore &settings = home.context().settings();
        for (const QString &line : stored)
            settings.setValue(optionKey(line.section(QLatin1Char('='), 0, 0)), line.section(QLatin1Char('='), 1));
        const SetupOptions o = SetupOptions::load(settings);
        const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
        // The close question is shown by its field value used as an index: 0 always, 1 unknown, 2
        // never.
        const QHash<QString, QString> actual = {
            {QStringLiteral("BrowserTabsQueryClose"),
             QStringList{QStringLiteral("always"), QStringLiteral("unknown"), QStringLiteral("never")}.at(o.askClose)},
            {QStringLiteral("SearchQuickOpen"), onOff(o.searchQuickOpen)},
            {QStringLiteral("OpenLastFile"), onOff(o.openLastFile)},
            {QStringLiteral("DisplaySETooltips"), onOff(o.displayTooltips)},
            {QStringLiteral("BackupDatafiles"), onOff(o.backupDatafiles)},
            {QStringLiteral("BackupProject"), onOff(o.backupProject)},
            {QStringLiteral("NewMacroName"), o.newMacroName},
            {QStringLiteral("order"), o.searchOrder.join(QLatin1Char(','))},
        };
        // `value` gives an empty string for a key the hash lacks, which would compare equal to an
        // empty expected text.
        QCOMPARE(actual.value(key), shown);
    }

    void saveWritesEveryKey()
    {
        TestHome home;
        SettingsStore &settings = home.context().settings();
        // Starting from loaded defaults means every field holds a value before the changes below.
        SetupOptions o = SetupOptions::load(settings);
        // This field value is saved as the stored number 2, as the expected pairs show.
        o.askClose = SetupOptions::AskIfUnknown;
        o.searchQuickOpen = false;
        o.openLastFile = true;
        o.displayTooltips = false;
        o.backupDatafiles = false;
        o.backupProject = true;
        // A null name must still be written, as an empty value under a present key.
        o.newMacroName = QString();
        o.searchOrder = QStringList{QStringLiteral("Submit page"), QStringLiteral("Home page"), QStringLiteral("Login page"),
                                    QStringLiteral("Update page"), QStringLiteral("Search page")};
        o.save(settings);
        const QList<QPair<const char *, const char *>> expected = {
            {"BrowserTabsQueryClose", "2"}, {"SearchQuickOpen", "0"},  {"OpenLastFile", "1"},
            {"DisplaySETooltips", "0"},      {"BackupDatafiles", "0"},  {"BackupProject", "1"},
            {"NewMacroName", ""},            {"SearchQuickOpenOrder1", "Submit page"},
            {"SearchQuickOpenOrder2", "Home page"}, {"SearchQuickOpenOrder3", "Login page"},
            {"SearchQuickOpenOrder4", "Update page"}, {"SearchQuickOpenOrder5", "Search page"}};
        for (const auto &[key, value] : expected) {
            // Checking `contains` first tells a key written as empty apart from one that was never
            // written.
            QVERIFY2(settings.contains(optionKey(QString::fromLatin1(key))), key);
            QCOMPARE(settings.value(optionKey(QString::fromLatin1(key))), QString::fromLatin1(value));
        }
        // Read back, the same options show.
        const SetupOptions again = SetupOptions::load(settings);
        QCOMPARE(again.askClose, o.askClose);
        QCOMPARE(again.searchOrder, o.searchOrder);
        // The empty name survives the round trip because its key now exists; a missing key would
        // have brought back the default.
        QCOMPARE(again.newMacroName, QString());
    }

    void upAndDown_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("selectedAfter");
        // Moving up from index 2 swaps B and C, and the selection follows the entry to index 1.
        QTest::newRow("up from the middle") << true << 2 << "A,C,B,D,E" << 1;
        // At the top edge the list is unchanged and the same index comes back.
        QTest::newRow("up on the first") << true << 0 << "A,B,C,D,E" << 0;
        // Index -1 means no selection: nothing moves and -1 comes back.
        QTest::newRow("up without selection") << true << -1 << "A,B,C,D,E" << -1;
        QTest::newRow("down from the middle") << false << 2 << "A,B,D,C,E" << 3;
        // At the last index the list is unchanged and the index stays 4.
        QTest::newRow("down on the last") << false << 4 << "A,B,C,D,E" << 4;
        QTest::newRow("down without selection") << false << -1 << "A,B,C,D,E" << -1;
    }
    void upAndDown()
    {
        QFETCH(bool, up);
        QFETCH(int, selected);
        QStringList entries = QStringLiteral("A,B,C,D,E").split(QLatin1Char(','));
        const int after = up ? moveEntryUp(entries, selected) : moveEntryDown(entries, selected);
        QTEST(entries.join(QLatin1Char(',')), "order");
        QTEST(after, "selectedAfter");
    }
};

QTEST_GUILESS_MAIN(TestSetupOptions)
#include "tst_setupoptions.moc"
