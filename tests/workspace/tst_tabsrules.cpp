/*
 * Tests the static rules behind the browser tabs and the script bridge to the page, without a GUI.
 * The first tests cover BrowserTabsRules: which engine page a tab opens, whether it loads, when
 * closing asks, the wording of the confirm-URL question, when a location is copied and how tabs
 * are numbered. Settings come from a fresh TestHome per row, so rows do not leak settings into
 * each other. The last test checks that PageScript wraps request data as Base64 JSON and accepts
 * only well-formed replies.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/clsSearchEngine.h"
#include "workspace/browser/BrowserTabsRules.h"
#include "workspace/browser/PageScript.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

class tst_TabsRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chosenPage_data();
    void chosenPage();
    void closeAsks_data();
    void closeAsks();
    void actualUrlQuestion();
    void copiesLocation_data();
    void copiesLocation();
    void nextBrowserIndex();
    void invocationCarriesDataOnlyCoded();
};

// Engine addresses are "L" for login and "S" for search. An empty column means the setting is left
// unset. With no quick open setting the page still loads, so only an explicit value other than
// exactly "1" swaps in the no-load address.
void tst_TabsRules::chosenPage_data()
{
    QTest::addColumn<QString>("order1");
    QTest::addColumn<QString>("quickOpen");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("loaded");
    // The engine has a login and a search page only.
    QTest::newRow("default order skips the empty home page") << "" << "" << "L" << "L";
    // The engine has no submit URL, so "Submit page" in the first slot falls through to the login
    // page, as an unknown name like "Front page" does below.
    QTest::newRow("empty submit page: the next in the order") << "Submit page" << "1" << "L" << "L";
    QTest::newRow("search page first") << "Search page" << "1" << "S" << "S";
    QTest::newRow("unknown page name counts as empty") << "Front page" << "1" << "L" << "L";
    QTest::newRow("quick open off loads the no-load page") << "" << "0" << "L" << "NOLOAD";
    QTest::newRow("quick open must be exactly 1") << "" << "yes" << "L" << "NOLOAD";
}

void tst_TabsRules::chosenPage()
{
    QFETCH(QString, order1);
    QFETCH(QString, quickOpen);
    QFETCH(QString, chosen);
    QFETCH(QString, loaded);
    TestHome home;
    SettingsStore &settings = home.context().settings();
    // The setting is written only when the column is non-empty, so the default order and default
    // quick open are what the empty rows test.
    if (!order1.isEmpty())
        settings.setValue(SettingsKeys::SearchQuickOpenOrder(1), order1);
    if (!quickOpen.isEmpty())
        settings.setValue(SettingsKeys::SearchQuickOpen, quickOpen);
    clsSearchEngine engine = home.context().catalogue().newEngine();
    engine.SetLoginURL(QStringLiteral("L"));
    engine.SetSearchURL(QStringLiteral("S"));
    const QString url = BrowserTabsRules::chosenPageURL(settings, engine);
    QCOMPARE(url, chosen);
    QCOMPARE(BrowserTabsRules::addressToLoad(settings, url, QStringLiteral("NOLOAD")), loaded);

    // An engine with no page URLs at all yields an empty string rather than the no-load address.
    clsSearchEngine bare = home.context().catalogue().newEngine();
    QCOMPARE(BrowserTabsRules::chosenPageURL(settings, bare), QString());
}

// Status numbers follow the row names: 0 Unknown, 1 OK, 3 Failed. Setting "1" asks even for OK,
// "2" asks only for Unknown, and "0" never asks. Empty or any other text asks. "02" is not read as
// 2, so it asks even for OK.
void tst_TabsRules::closeAsks_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("asks");
    QTest::newRow("1 asks for OK") << "1" << 1 << true;
    QTest::newRow("2 asks for Unknown") << "2" << 0 << true;
    QTest::newRow("2 quiet for OK") << "2" << 1 << false;
    QTest::newRow("2 quiet for Failed") << "2" << 3 << false;
    QTest::newRow("0 never") << "0" << 0 << false;
    QTest::newRow("empty asks") << "" << 2 << true;
    QTest::newRow("other asks") << "02" << 1 << true;
}

void tst_TabsRules::closeAsks()
{
    QFETCH(QString, setting);
    QFETCH(int, status);
    QFETCH(bool, asks);
    QCOMPARE(BrowserTabsRules::closeAsks(setting, status), asks);
}

// A non-empty old URL gives "Confirm replace" and a replace-with text; an empty old URL gives
// "Confirm" and a set-to text. Lines are joined with CR LF.
void tst_TabsRules::actualUrlQuestion()
{
    const auto replace = BrowserTabsRules::actualUrlQuestion(PageKind::Submit, QStringLiteral("http://a/old"),
                                                             QStringLiteral("http://a/new"), QStringLiteral("Engine"));
    QCOMPARE(replace.title, QStringLiteral("Confirm replace"));
    QCOMPARE(replace.text, QStringLiteral("Do you really want to replace submit page URL\r\n  http://a/old\r\n    with\r\n"
                                          "  http://a/new\r\nin search engine Engine?"));
    const auto set = BrowserTabsRules::actualUrlQuestion(PageKind::Home, QString(),
                                                         QStringLiteral("http://a/"), QStringLiteral("E"));
    QCOMPARE(set.title, QStringLiteral("Confirm"));
    QCOMPARE(set.text, QStringLiteral("Do you really want to set home page URL to\r\n  http://a/\r\nin search engine E?"));
    // Every page is named in words in its question.
    QVERIFY(BrowserTabsRules::actualUrlQuestion(PageKind::Search, QString(), QStringLiteral("http://a/"), QString())
                .text.contains(QLatin1String(" search page URL to")));
}

// A location is copied only when it differs from the last one copied and is not a file: URL. The
// scheme is matched without regard to case.
void tst_TabsRules::copiesLocation_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("copies");
    QTest::newRow("new address") << "http://a/" << "" << true;
    QTest::newRow("unchanged") << "http://a/" << "http://a/" << false;
    QTest::newRow("start page") << "file:///p/data/startup.htm" << "" << false;
    QTest::newRow("file in capitals") << "FILE:///p/data/noload.htm" << "" << false;
}

void tst_TabsRules::copiesLocation()
{
    QFETCH(QString, location);
    QFETCH(QString, last);
    QFETCH(bool, copies);
    QCOMPARE(BrowserTabsRules::copiesLocation(location, last), copies);
}

// The next index is one above the highest in use, not the first gap: {4, 2} gives 5, not 1 or 3.
// An empty list gives 1.
void tst_TabsRules::nextBrowserIndex()
{
    QCOMPARE(BrowserTabsRules::nextBrowserIndex({}), 1);
    QCOMPARE(BrowserTabsRules::nextBrowserIndex({1}), 2);
    QCOMPARE(BrowserTabsRules::nextBrowserIndex({4, 2}), 5);
}

void tst_TabsRules::invocationCarriesDataOnlyCoded()
{
    // The text holds a quote and parenthesis, a newline, U+2028, a double quote, a backslash and a
    // closing script tag, any of which could end a script string literal early.
    const QString hostile = QStringLiteral("'); alert(1); //\n\u2028\"\\ </script>");
    const QJsonObject request = PageScript::writeRequest(QStringLiteral("0/1"), hostile, hostile, hostile);
    const QString call = PageScript::invocation(request);
    // Inside the quotes only Base64 characters may appear, so none of the raw text reaches the
    // script. Decoding the capture must give back the exact request object.
    const QRegularExpression shape(QStringLiteral("^\\n;__quillmarkPage\\.run\\('([A-Za-z0-9+/=]*)'\\);\\n$"));
    const QRegularExpressionMatch match = shape.match(call);
    QVERIFY(match.hasMatch());
    const QJsonDocument decoded = QJsonDocument::fromJson(QByteArray::fromBase64(match.captured(1).toLatin1()));
    QCOMPARE(decoded.object(), request);

    // A reply passes only as a JSON object text whose "ok" is the boolean true. Numeric 1, a null
    // variant and a bare JSON string all fail.
    QVERIFY(PageScript::okReply(QStringLiteral("{\"ok\":true}")));
    QVERIFY(!PageScript::okReply(QStringLiteral("{\"ok\":1}")));
    QVERIFY(!PageScript::okReply(QVariant()));
    QVERIFY(!PageScript::okReply(QStringLiteral("\"hijacked\"")));
    QVERIFY(!PageScript::snapshotReply(QVariant(42)));
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_TabsRules)
#include "tst_tabsrules.moc"
