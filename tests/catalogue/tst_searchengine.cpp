/*
 * Covers the search engine record clsSearchEngine and its macros clsMacro: defaults on a new
 * record and parsing of the six-field data value. It also covers which setters mark the open
 * project unsaved, submit status dating, page kind lookups, and the 1-based macro and name/value
 * positions. TestHome is created with the fixed date 9 March 2026, so the status set "today" has
 * known day, month and year. Rows of settersReportProjectChanges carry the edit to apply as an
 * EngineChange function. The test applies it to a record made while the project is freshly
 * replaced, then reads the project's saved flag.
 */
#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/clsSearchEngine.h"
#include "project/clsProject.h"

#include <QtTest>

#include <functional>

using EngineChange = std::function<void(clsSearchEngine &)>;
// Needed so a std::function can be the type of a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(EngineChange)

// The engine record: defaults, the data value, setters, page kinds and macros.
class TestSearchEngine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    // A record bound to the test context but never appended to the catalogue.
    clsSearchEngine engine() { return clsSearchEngine(home->context()); }

    // Fields derive from the name, and pairs adds pairs field1..fieldN to ID_1..ID_N (none for 0).
    // Equal arguments give equal macros, so the same call serves to build and to compare.
    static clsMacro macro(const QString &name, int pairs)
    {
        clsMacro m;
        m.Name = name;
        m.FormName = QStringLiteral("form_") + name;
        m.URL = QStringLiteral("https://example.org/") + name;
        m.FormLength = 7;
        m.FormOrder = 1;
        for (int j = 1; j <= pairs; ++j)
            m.SetNameValue(QStringLiteral("field%1").arg(j), QStringLiteral("ID_%1").arg(j));
        return m;
    }

private Q_SLOTS:
    // The fixed date is what submitStatusIsDatedToday expects back from SetSubmitStatus.
    void init() { home = std::make_unique<TestHome>(QDate(2026, 3, 9)); }
    void cleanup() { home.reset(); }

    void newRecordHasTheDefaults()
    {
        const clsSearchEngine e = engine();
        QCOMPARE(e.id(), 0);
        QCOMPARE(e.Category(), 0);
        QCOMPARE(e.Priority(), qint16(2));
        QVERIFY(!e.UserChangedCat());
        QVERIFY(e.CommonLogin());
        QVERIFY(!e.PaidSubmission());
        QVERIFY(e.Enabled());
        QCOMPARE(e.SubmitStatus(), qint16(0));
        QCOMPARE(e.SubmitDay(), qint16(1));
        QCOMPARE(e.SubmitMonth(), qint16(1));
        QCOMPARE(e.SubmitYear(), qint16(0));
        QVERIFY(e.Name().isEmpty() && e.BaseURL().isEmpty() && e.Note().isEmpty() && e.Username().isEmpty());
        QCOMPARE(e.MacroCount(), 0);
        // A new record's data value is the default value; the "default" row below shows it as
        // 2,0,0,0,0,1.
        QCOMPARE(e.DataValue(), clsSearchEngine::DefaultDataValue());
    }

    void dataValueIsParsed_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("category");
        // The flags are not in field order: the third field is UserChangedCat, the fourth Paid,
        // the sixth CommonLogin, and a 1 in the fifth clears Enabled. For example, 3,57,1,1,1,0
        // gives priority 3, folder 57 and flags 1100.
        QTest::addColumn<QString>("flags"); // UserChangedCat, Paid, Enabled, CommonLogin as 0/1
        QTest::newRow("default") << "2,0,0,0,0,1" << 2 << 0 << "0011";
        QTest::newRow("all set") << "3,57,1,1,1,0" << 3 << 57 << "1100";
        QTest::newRow("root folder") << "1,-1,0,0,0,1" << 1 << -1 << "0011";
        // Only the text 1 sets a flag: 2 and -1 leave UserChangedCat and Paid off, and "true" in
        // the fifth field keeps Enabled on. "yes" clears CommonLogin although its default is on: a
        // present field never falls back.
        QTest::newRow("only 1 counts as set") << "2,5,2,-1,true,yes" << 2 << 5 << "0010";
        QTest::newRow("absurd priority kept") << "99,5,0,0,0,1" << 99 << 5 << "0011";
        // Damaged values: missing or unreadable fields take the default's field.
        QTest::newRow("two fields") << "3,57" << 3 << 57 << "0011";
        QTest::newRow("empty") << "" << 2 << 0 << "0011";
        // The unreadable folder takes the default 0 while the fields after it are still read,
        // giving UserChangedCat on.
        QTest::newRow("folder not a number") << "3,abc,1,0,0,1" << 3 << 0 << "1011";
        QTest::newRow("priority not a number") << "high,8,0,0,0,1" << 2 << 8 << "0011";
        // 70000 does not fit in a qint16 (at most 32767), so the default priority 2 is kept.
        QTest::newRow("priority beyond 16 bits") << "70000,8,0,0,0,1" << 2 << 8 << "0011";
        // The folder does not fit in 32 bits, so it falls back to the default 0.
        QTest::newRow("folder beyond 32 bits") << "1,99999999999,0,0,0,1" << 1 << 0 << "0011";
        QTest::newRow("extra fields ignored") << "1,4,0,0,1,1,7,8" << 1 << 4 << "0001";
    }

    void dataValueIsParsed()
    {
        QFETCH(QString, value);
        QFETCH(int, priority);
        QFETCH(int, category);
        QFETCH(QString, flags);
        clsSearchEngine e = engine();
        e.SetDataValue(value);
        QCOMPARE(int(e.Priority()), priority);
        QCOMPARE(int(e.Category()), category);
        const QString actual = QString::number(e.UserChangedCat()) + QString::number(e.PaidSubmission()) +
                               QString::number(e.Enabled()) + QString::number(e.CommonLogin());
        QCOMPARE(actual, flags);
        // Whatever was read is written back as six clean fields.
        clsSearchEngine again = engine();
        // Reading the written value again must give the same value, so the clean form is stable.
        again.SetDataValue(e.DataValue());
        QCOMPARE(again.DataValue(), e.DataValue());
        // Two or eight input fields alike come out as exactly six.
        QCOMPARE(e.DataValue().split(QLatin1Char(',')).size(), 6);
    }

    void priorityString_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("text");
        // Only priorities 1 to 3 have a name; any other value gives empty text.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Low";
        QTest::newRow("2") << 2 << "Normal";
        QTest::newRow("3") << 3 << "High";
        QTest::newRow("4") << 4 << "";
        QTest::newRow("-1") << -1 << "";
    }

    void priorityString()
    {
        QFETCH(int, priority);
        QFETCH(QString, text);
        clsSearchEngine e = engine();
        e.SetPriority(qint16(priority));
        QCOMPARE(e.PriorityString(), text);
    }

    void settersReportProjectChanges_data()
    {
        using Change = EngineChange;
        QTest::addColumn<bool>("commonLogin");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("reported");
        auto text = QStringLiteral("x");
        QTest::newRow("status") << true << Change([](clsSearchEngine &e) { e.SetSubmitStatus(1); }) << true;
        QTest::newRow("project note") << true << Change([=](clsSearchEngine &e) { e.SetProjectNote(text); }) << true;
        // With the common login in use, the engine's own user name does not change the project.
        QTest::newRow("user, common login") << true << Change([=](clsSearchEngine &e) { e.SetUsername(text); }) << false;
        QTest::newRow("user, own login") << false << Change([=](clsSearchEngine &e) { e.SetUsername(text); }) << true;
        QTest::newRow("password, common login") << true << Change([=](clsSearchEngine &e) { e.SetPassword(text); })
                                                << false;
        QTest::newRow("password, own login") << false << Change([=](clsSearchEngine &e) { e.SetPassword(text); })
                                             << true;
        QTest::newRow("common login cleared") << true << Change([](clsSearchEngine &e) { e.SetCommonLogin(false); })
                                              << true;
        // The record starts with the common login on, so setting it again is not reported.
        QTest::newRow("common login set") << true << Change([](clsSearchEngine &e) { e.SetCommonLogin(true); })
                                          << false;
        // These setters change catalogue data only and leave the project saved.
        QTest::newRow("catalogue fields") << false << Change([=](clsSearchEngine &e) {
            e.SetName(text);
            e.SetNote(text);
            e.SetBaseURL(text);
            e.SetPriority(3);
            e.SetCategory(5);
            e.SetEnabled(false);
            e.SetPaidSubmission(true);
            e.SetUserChangedCat(true);
        }) << false;
        // The Restore calls load project data without marking the project changed.
        QTest::newRow("restoring project data") << false << Change([=](clsSearchEngine &e) {
            e.RestoreSubmitStatus(2, 3, 4, 2005);
            e.RestoreProjectNote(text);
            e.RestoreLogin(text, text);
        }) << false;
    }

    void settersReportProjectChanges()
    {
        QFETCH(bool, commonLogin);
        QFETCH(EngineChange, change);
        QFETCH(bool, reported);
        clsSearchEngine e = engine();
        // Login data and the common-login choice are set before replaceProject, so the new saved
        // project is the baseline.
        e.RestoreLogin(QString(), QString());
        if (!commonLogin)
            e.SetCommonLogin(false);
        home->context().replaceProject();
        // A freshly replaced project starts saved; any unsaved state afterwards comes from the
        // change alone.
        QVERIFY(home->context().project().IsSaved());
        change(e);
        // A reported change is one that leaves the project unsaved.
        QCOMPARE(!home->context().project().IsSaved(), reported);
    }

    void submitStatusIsDatedToday()
    {
        clsSearchEngine e = engine();
        // StatusLater is status 2, and the setter stamps the fixed test date (day 9, month 3, year
        // 2026).
        e.SetSubmitStatus(clsSearchEngine::StatusLater);
        QCOMPARE(e.SubmitStatus(), qint16(2));
        QCOMPARE(e.SubmitDay(), qint16(9));
        QCOMPARE(e.SubmitMonth(), qint16(3));
        QCOMPARE(e.SubmitYear(), qint16(2026));

        // Restore takes status, day, month and year as given instead of stamping today.
        e.RestoreSubmitStatus(1, 5, 3, 2004);
        QCOMPARE(e.SubmitStatus(), qint16(1));
        QCOMPARE(e.SubmitDay(), qint16(5));
        QCOMPARE(e.SubmitYear(), qint16(2004));
    }

    void pageKinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("url"); // the field each kind names
        QTest::newRow("home") << "homepage" << "Home page" << "&Home page" << "https://h.example/";
        QTest::newRow("login") << "loginpage" << "Login page" << "&Login page" << "https://l.example/";
        QTest::newRow("submit") << "submitpage" << "Submit page" << "&Submit page" << "https://s.example/";
        QTest::newRow("update") << "updatepage" << "Update page" << "&Update page" << "https://u.example/";
        QTest::newRow("search") << "searchpage" << "Search page" << "S&earch page" << "https://q.example/";
    }

    void pageKinds()
    {
        QFETCH(QString, key);
        QFETCH(QString, displayName);
        QFETCH(QString, label);
        QFETCH(QString, url);
        clsSearchEngine e = engine();
        e.SetBaseURL(QStringLiteral("https://h.example/"));
        e.SetLoginURL(QStringLiteral("https://l.example/"));
        e.SetSubmitURL(QStringLiteral("https://s.example/"));
        e.SetUpdateURL(QStringLiteral("https://u.example/"));
        e.SetSearchURL(QStringLiteral("https://q.example/"));

        // The key, the display name and the editor label of a kind must all lead to the same page
        // field.
        const std::optional<PageKind> kind = PageKindFromKey(key);
        QVERIFY(kind);
        QCOMPARE(PageKindFromDisplayName(displayName), kind);
        QCOMPARE(PageKindInfoOf(*kind).editorLabel, label);
        QCOMPARE(e.PageURLByKey(key), url);
        QCOMPARE(e.PageURLByDisplayName(displayName), url);

        e.SetPageURL(*kind, QStringLiteral("https://changed.example/"));
        QCOMPARE(e.PageURL(*kind), QStringLiteral("https://changed.example/"));
        // Exact comparison: other spellings name no page.
        QCOMPARE(e.PageURLByKey(key.toUpper()), QString());
        QCOMPARE(e.PageURLByDisplayName(displayName.toLower()), QString());
        // Display names are not accepted as keys.
        QCOMPARE(e.PageURLByKey(displayName), QString());
    }

    void macroListPositions()
    {
        clsSearchEngine e = engine();
        e.MacroAdd(macro(QStringLiteral("a"), 1));
        e.MacroAdd(macro(QStringLiteral("b"), 2));
        e.MacroAdd(macro(QStringLiteral("c"), 3));
        QCOMPARE(e.MacroCount(), 3);

        clsMacro out = macro(QStringLiteral("untouched"), 0);
        // Macro positions run from 1 to MacroCount; 0, 4 and -1 fail and leave out unchanged.
        QVERIFY(!e.MacroGet(0, out));
        QVERIFY(!e.MacroGet(4, out));
        QVERIFY(!e.MacroGet(-1, out));
        QCOMPARE(out.Name, QStringLiteral("untouched"));
        QVERIFY(e.MacroGet(3, out));
        QCOMPARE(out, macro(QStringLiteral("c"), 3));

        // Deleting position 2 removes b, while 0 and 9 are out of range and ignored, so c moves to
        // position 2.
        e.MacroDelete(2);
        e.MacroDelete(0);
        e.MacroDelete(9);
        QCOMPARE(e.MacroCount(), 2);
        QVERIFY(e.MacroGet(2, out));
        QCOMPARE(out.Name, QStringLiteral("c"));

        // The live macro changes in place.
        e.EditMacro(1)->Name = QStringLiteral("renamed");
        QVERIFY(e.MacroGet(1, out));
        QCOMPARE(out.Name, QStringLiteral("renamed"));
        // Out of range, both Macro and EditMacro return null.
        QVERIFY(!e.Macro(3) && !e.EditMacro(3));
    }

    void macroPairs()
    {
        clsMacro m;
        m.SetNameValue(QStringLiteral("email"), QStringLiteral("EMAIL"));
        m.SetNameValue(QStringLiteral("url"), QStringLiteral("URL"));
        // A name already present keeps its position and takes the new value.
        m.SetNameValue(QStringLiteral("email"), QStringLiteral("EMAIL2")); // replaces in place
        m.SetNameValue(QStringLiteral("Email"), QStringLiteral("OTHER"));  // names are case-sensitive
        QCOMPARE(m.NameValueCount(), 3);

        QString name = QStringLiteral("n");
        QString value = QStringLiteral("v");
        // Pair positions are 1-based as well: position 1 is email with its replaced value.
        QVERIFY(m.GetNameValue(1, name, value));
        QCOMPARE(name, QStringLiteral("email"));
        QCOMPARE(value, QStringLiteral("EMAIL2"));
        QVERIFY(m.GetNameValue(3, name, value));
        QCOMPARE(value, QStringLiteral("OTHER"));

        name = QStringLiteral("n");
        value = QStringLiteral("v");
        // A failed lookup leaves both out arguments as they were.
        QVERIFY(!m.GetNameValue(0, name, value));
        QVERIFY(!m.GetNameValue(4, name, value));
        QCOMPARE(name, QStringLiteral("n"));
        QCOMPARE(value, QStringLiteral("v"));
    }
};

QTEST_GUILESS_MAIN(TestSearchEngine)
#include "tst_searchengine.moc"
