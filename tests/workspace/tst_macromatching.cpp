/*
 * Checks the rules that decide whether a recorded macro belongs to a page: URL comparison,
 * equality of two macros, fitness of one macro for a document snapshot, the scan of an engine's
 * macros, and AutoFillMacroFinder, which repeats that scan from a snapshot or its JSON text.
 * Macros come from makeMacro and pages from PageBuilder; submitPage puts a one-field search form
 * ahead of a four-control "Add" form. compareMatchers makes the single-macro rule, the engine scan
 * and both finder calls answer each case alike. As these tests read them, positions of found
 * macros count from 1, and 0 means none fits.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "tst_autofill_pages.h"
#include "workspace/autofill/AutoFillMacroFinder.h"
#include "workspace/autofill/MacroMatching.h"

#include <QtTest>

using Pairs = QList<QPair<QString, QString>>;

// Pairs are added in list order; length and position are narrowed to qint16, and the name defaults
// to "m".
static clsMacro makeMacro(const QString &url, const QString &form, int length, int order, const Pairs &pairs,
                          const QString &name = QStringLiteral("m"))
{
    clsMacro macro;
    macro.Name = name;
    macro.URL = url;
    macro.FormName = form;
    macro.FormLength = qint16(length);
    macro.FormOrder = qint16(order);
    for (const auto &pair : pairs)
        macro.SetNameValue(pair.first, pair.second);
    return macro;
}

// A search form first, then the submit form "Add" with four controls.
static DocumentSnapshot submitPage(const QString &url = QStringLiteral("http://dir.example/submit.php"))
{
    // Forms count from 0: "search" is 0 and "Add" is 1 with four controls, which is why fitting
    // macros use length 4 and position 1.
    return PageBuilder(url)
        .form(QStringLiteral("search")).text(QStringLiteral("q")).end()
        .form(QStringLiteral("Add")).text(QStringLiteral("Title")).text(QStringLiteral("url"))
        .textarea(QStringLiteral("desc")).button(QStringLiteral("go")).end()
        .build();
}

// The rule of one macro, the scan of an engine's macros and the finder of
// each tick are three implementations of one rule: every case asks them all.
static void compareMatchers(const clsMacro &macro, const DocumentSnapshot &page, bool fits)
{
    // Every matcher looks only at the top document.
    QCOMPARE(MacroMatching::ValidForDocument(macro, *page.top()), fits);
    TestHome home;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    // A macro that fits nothing goes in first, so a fitting macro sits at position 2 and found is
    // 2, or 0 when it does not fit.
    engine.MacroAdd(makeMacro("http://unrelated.example/", "none", 99, 7, {}, "never fits"));
    engine.MacroAdd(macro);
    const int found = fits ? 2 : 0;
    QCOMPARE(MacroMatching::FindFittingMacro(engine, *page.top()), found);
    QCOMPARE(AutoFillMacroFinder::Find(page, engine), found);
    // The instance Find reads the snapshot as JSON text, the form in which a page's answer
    // arrives.
    QCOMPARE(AutoFillMacroFinder().Find(QString::fromUtf8(page.toJson()), engine), found);
}

class tst_MacroMatching : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void urlsMatch_data();
    void urlsMatch();
    void equalsTo_data();
    void equalsTo();
    void validForDocument_data();
    void validForDocument();
    void unreadableDocumentNeverFits();
    void firstFittingMacroWins();
    void replaceCopiesEverything();
    void namesIgnoreCaseBeyondAscii_data();
    void namesIgnoreCaseBeyondAscii();
    void finderFollowsPageAndMacros();
};

void tst_MacroMatching::urlsMatch_data()
{
    // urlsMatch checks every row both ways, so the rule must be symmetric.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("match");
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("one empty") << "http://a.com/" << "" << false;
    QTest::newRow("other empty") << "" << "a.com" << false;
    QTest::newRow("same") << "http://a.com/x" << "http://a.com/x" << true;
    // The scheme and its "://" are ignored, and an address with no scheme matches one that has it.
    QTest::newRow("scheme") << "http://a.com/add" << "https://a.com/add" << true;
    QTest::newRow("no scheme") << "a.com/add" << "https://a.com/add" << true;
    QTest::newRow("final slash") << "http://a.com/add/" << "http://a.com/add" << true;
    // Only one final slash is ignored.
    QTest::newRow("two final slashes") << "http://a.com/add//" << "http://a.com/add" << false;
    QTest::newRow("letter case") << "HTTP://A.com/Add.PHP" << "http://a.com/add.php" << true;
    QTest::newRow("query counts") << "http://a.com/add?x=1" << "http://a.com/add?x=2" << false;
    QTest::newRow("host counts") << "http://www.a.com/add" << "http://a.com/add" << false;
    QTest::newRow("path counts") << "http://a.com/add" << "http://a.com/add2" << false;
    QTest::newRow("only first scheme dropped") << "http://a.com/r?u=http://b" << "ftp://a.com/r?u=http://b" << true;
    QTest::newRow("slash alone") << "/" << "" << false;
}

void tst_MacroMatching::urlsMatch()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, match);
    QCOMPARE(URLsMatch(a, b), match);
    QCOMPARE(URLsMatch(b, a), match);
}

void tst_MacroMatching::equalsTo_data()
{
    QTest::addColumn<clsMacro>("stored");
    QTest::addColumn<clsMacro>("recorded");
    QTest::addColumn<bool>("equal");
    // The same two pairs in two orders.
    const Pairs pairs{{"title", "COMPANY"}, {"url", "URL"}};
    const Pairs reversed{{"url", "URL"}, {"title", "COMPANY"}};
    const clsMacro stored = makeMacro("http://a.com/add", "Add", 4, 1, pairs);
    QTest::newRow("same form and page") << stored << makeMacro("http://a.com/add", "Add", 4, 1, pairs) << true;
    QTest::newRow("pairs in other order") << stored << makeMacro("http://a.com/add", "Add", 4, 1, reversed) << true;
    // Equal pairs plus any one of address, form name ignoring case, length or position make two
    // macros equal; where only the pairs agree, they are not.
    QTest::newRow("only address alike") << stored << makeMacro("https://A.com/add/", "x", 9, 7, pairs) << true;
    QTest::newRow("only form name alike") << stored << makeMacro("http://b.com/", "ADD", 9, 7, pairs) << true;
    QTest::newRow("only length alike") << stored << makeMacro("http://b.com/", "x", 4, 7, pairs) << true;
    QTest::newRow("only position alike") << stored << makeMacro("http://b.com/", "x", 9, 1, pairs) << true;
    QTest::newRow("nothing but pairs alike") << stored << makeMacro("http://b.com/", "x", 9, 7, pairs) << false;
    // Pairs must agree as a set: one extra pair, another value name or a field name in other case
    // breaks equality.
    QTest::newRow("one pair more")
        << stored << makeMacro("http://a.com/add", "Add", 4, 1, pairs + Pairs{{"desc", "DESC"}}) << false;
    QTest::newRow("other value name")
        << stored << makeMacro("http://a.com/add", "Add", 4, 1, {{"title", "COMPANY"}, {"url", "URL2"}}) << false;
    QTest::newRow("field name case counts")
        << stored << makeMacro("http://a.com/add", "Add", 4, 1, {{"Title", "COMPANY"}, {"url", "URL"}}) << false;
}

void tst_MacroMatching::equalsTo()
{
    QFETCH(clsMacro, stored);
    QFETCH(clsMacro, recorded);
    QFETCH(bool, equal);
    QCOMPARE(MacroMatching::EqualsTo(stored, recorded), equal);
    // Checked both ways, so EqualsTo must be symmetric.
    QCOMPARE(MacroMatching::EqualsTo(recorded, stored), equal);
}

void tst_MacroMatching::validForDocument_data()
{
    QTest::addColumn<clsMacro>("macro");
    QTest::addColumn<bool>("fits");
    // The page's controls are "Title" and "desc", so these pairs fit only with case ignored.
    const Pairs pairs{{"title", "COMPANY"}, {"DESC", "DESC"}};
    // An address match alone is enough, whatever form name, length and position say.
    QTest::newRow("by address") << makeMacro("https://DIR.example/submit.php/", "other", 1, 5, pairs) << true;
    // Without the address, form name in any case, element count 4, position 1 and every pair's
    // field must all fit.
    QTest::newRow("by form, names ignoring case") << makeMacro("http://elsewhere/", "add", 4, 1, pairs) << true;
    QTest::newRow("form at another position") << makeMacro("http://elsewhere/", "add", 4, 0, pairs) << false;
    QTest::newRow("position past the forms") << makeMacro("http://elsewhere/", "add", 4, 2, pairs) << false;
    QTest::newRow("other form name") << makeMacro("http://elsewhere/", "Submit", 4, 1, pairs) << false;
    QTest::newRow("other element count") << makeMacro("http://elsewhere/", "Add", 5, 1, pairs) << false;
    QTest::newRow("a field the form lacks")
        << makeMacro("http://elsewhere/", "Add", 4, 1, pairs + Pairs{{"email", "EMAIL"}}) << false;
    // "q" belongs to the search form, not to "Add", so it does not count.
    QTest::newRow("field of the other form") << makeMacro("http://elsewhere/", "Add", 4, 1, {{"q", "KEYWORDS"}})
                                             << false;
    // A macro recorded outside any form, with position -1, can fit only by address.
    QTest::newRow("outside a form: address only")
        << makeMacro("http://elsewhere/", "__outside_form__", 0, -1, {{"loose", "URL"}}) << false;
    QTest::newRow("outside a form, same address")
        << makeMacro("http://dir.example/submit.php", "__outside_form__", 0, -1, {{"loose", "URL"}}) << true;
    // An empty address does not match the page's address, and no form fits either.
    QTest::newRow("empty address does not fit") << makeMacro("", "x", 0, -1, {}) << false;
}

void tst_MacroMatching::validForDocument()
{
    QFETCH(clsMacro, macro);
    QFETCH(bool, fits);
    compareMatchers(macro, submitPage(), fits);
}

void tst_MacroMatching::unreadableDocumentNeverFits()
{
    DocumentSnapshot page = submitPage();
    SnapshotDocument top = *page.top();
    top.readable = false;
    // The macro carries the page's own address and fits the "Add" form, so only the unreadable
    // flag rejects it.
    QVERIFY(!MacroMatching::ValidForDocument(makeMacro(top.url, "Add", 4, 1, {}), top));
}

void tst_MacroMatching::firstFittingMacroWins()
{
    TestHome home;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    const DocumentSnapshot page = submitPage();
    // An engine with no macros gives 0.
    QCOMPARE(MacroMatching::FindFittingMacro(engine, *page.top()), 0);
    engine.MacroAdd(makeMacro("http://other/", "Add", 9, 1, {}, "no"));
    engine.MacroAdd(makeMacro("http://other/", "Add", 4, 1, {{"url", "URL"}}, "by form"));
    engine.MacroAdd(makeMacro("http://dir.example/submit.php", "x", 0, -1, {}, "by address"));
    // "no" fails on length 9; "by form" at 2 and "by address" at 3 both fit, and the first wins.
    QCOMPARE(MacroMatching::FindFittingMacro(engine, *page.top()), 2);
    // Deleting position 2 moves "by address" up to 2; deleting it as well leaves nothing that
    // fits.
    engine.MacroDelete(2);
    QCOMPARE(MacroMatching::FindFittingMacro(engine, *page.top()), 2);
    engine.MacroDelete(2);
    QCOMPARE(MacroMatching::FindFittingMacro(engine, *page.top()), 0);
}

void tst_MacroMatching::replaceCopiesEverything()
{
    // The stored macro differs from recorded in name, address, form, length, position and pairs.
    clsMacro stored = makeMacro("http://a/", "old", 3, 0, {{"a", "A"}, {"b", "B"}}, "Kept?");
    const clsMacro recorded = makeMacro("http://b/", "new", 7, 2, {{"c", "C"}, {"a", "A2"}}, "New");
    MacroMatching::Replace(stored, recorded);
    // Everything is copied, name included: the pairs follow recorded's order, with "c" first, and
    // the old pair "b" is gone, leaving two.
    QCOMPARE(stored, recorded);
    QString field, value;
    QVERIFY(stored.GetNameValue(1, field, value));
    QCOMPARE(field, QStringLiteral("c"));
    QCOMPARE(stored.NameValueCount(), 2);
}

void tst_MacroMatching::namesIgnoreCaseBeyondAscii_data()
{
    QTest::addColumn<QString>("onPage");
    QTest::addColumn<QString>("inMacro");
    QTest::addColumn<bool>("fits");
    // Case is ignored for accented capitals and for letters stored as surrogate pairs; a different
    // letter, Ä against A, still does not fit.
    QTest::newRow("accented capitals") << QStringLiteral("ÄRGER") << QStringLiteral("ärger") << true;
    QTest::newRow("letters beyond the first plane") << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428X")
                                                    << true;
    QTest::newRow("other letters") << QStringLiteral("Ärger") << QStringLiteral("Arger") << false;
}

void tst_MacroMatching::namesIgnoreCaseBeyondAscii()
{
    QFETCH(QString, onPage);
    QFETCH(QString, inMacro);
    QFETCH(bool, fits);
    // The macro's address differs from the page's, so only the form route can fit: "F" against
    // "f", two controls at position 0, and then the pair's field name decides.
    const DocumentSnapshot page = PageBuilder("http://a/").form("f").text("x").text(onPage).end().build();
    compareMatchers(makeMacro("http://b/", "F", 2, 0, {{inMacro, "ID"}}), page, fits);
}

void tst_MacroMatching::finderFollowsPageAndMacros()
{
    TestHome home;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    // Fits the "Add" form, though not the address.
    engine.MacroAdd(makeMacro("http://other/", "Add", 4, 1, {{"url", "URL"}}, "by form"));
    const QString reply = QString::fromUtf8(submitPage().toJson());
    AutoFillMacroFinder finder;
    // A second call with the same reply and macros gives the same answer.
    QCOMPARE(finder.Find(reply, engine), 1);
    QCOMPARE(finder.Find(reply, engine), 1);
    // The same answer after the macro changed, or was deleted, is looked at anew.
    engine.EditMacro(1)->FormLength = 9;
    QCOMPARE(finder.Find(reply, engine), 0);
    engine.MacroDelete(1);
    // After the delete, the new macro at position 1 fits by address.
    engine.MacroAdd(makeMacro("http://dir.example/submit.php", "x", 0, -1, {}, "by address"));
    QCOMPARE(finder.Find(reply, engine), 1);
    // Another page, and answers that are no snapshot.
    QCOMPARE(finder.Find(QString::fromUtf8(submitPage("http://elsewhere/").toJson()), engine), 0);
    QCOMPARE(finder.Find(reply, engine), 1);
    // Truncated JSON and empty text both give 0.
    QCOMPARE(finder.Find(QStringLiteral("{\"format\":1"), engine), 0);
    QCOMPARE(finder.Find(QString(), engine), 0);
    // Another engine with the same answer.
    clsSearchEngine other = home.context().catalogue().newEngine();
    // A new engine has no macros, so the same reply finds nothing.
    QCOMPARE(finder.Find(reply, other), 0);
}

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_MacroMatching)
#include "tst_macromatching.moc"
