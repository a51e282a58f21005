/*
 * Tests the auto fill rules on pages built with PageBuilder: which elements take text, which
 * element a macro field names, where an insert or the caret lands, which text a value name yields,
 * and the fills planned for a whole macro. Each data-driven slot pairs a _data function that adds
 * rows with a test that fetches them, and compareTarget turns a row's Expected into checks on
 * document index, element name and frame name. pairTexts and autoFillPlan first load a submit
 * field fixture into a fresh project through TestHome, then ask for texts and plans.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"
#include "tst_autofill_pages.h"
#include "workspace/autofill/AutoFillRules.h"

#include <QtTest>

// A macro that names a form and its element count. The length is narrowed to qint16, and the
// finder compares it with the form's reported length.
static clsMacro formMacro(const QString &form, int length)
{
    clsMacro macro;
    macro.FormName = form;
    macro.FormLength = qint16(length);
    macro.FormOrder = 5; // the position plays no part in finding elements
    return macro;
}

// The expected target as (document, element name, frame name); document -1 for none.
struct Expected {
    // The default of -1 means no target, so Expected{} asserts that nothing is found.
    int document = -1;
    QString element;
    // Compared as given. Rows for the top document pass DocumentSnapshot::NoFrameName().
    QString frame;
};
Q_DECLARE_METATYPE(Expected)

static void compareTarget(const DocumentSnapshot &page, const std::optional<FillTarget> &target,
                          const Expected &expected, int expectedIndex = -1)
{
    // When no target is expected, only its absence is checked.
    if (expected.document < 0) {
        QVERIFY2(!target, "a target where none was expected");
        return;
    }
    QVERIFY(target);
    QCOMPARE(target->document, expected.document);
    QCOMPARE(targetElement(page, target->document, target->element).name, expected.element);
    QCOMPARE(target->frameName, expected.frame);
    // The element index is checked only when a row supplies one. Rows without a target pass -1.
    if (expectedIndex >= 0)
        QCOMPARE(target->element, expectedIndex);
}

class tst_AutoFillRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isTextEntry_data();
    void isTextEntry();
    void macroFieldElement_data();
    void macroFieldElement();
    void insertTarget_data();
    void insertTarget();
    void caretTarget_data();
    void caretTarget();
    void pairTexts();
    void autoFillPlan();
};

void tst_AutoFillRules::isTextEntry_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("entry");
    // Each of these seven INPUT types takes text.
    for (const char *type : {"text", "password", "email", "url", "tel", "search", "number"})
        QTest::newRow(type) << "INPUT" << type << true;
    QTest::newRow("textarea") << "TEXTAREA" << "textarea" << true;
    // The type test is case sensitive, so "Text" is refused, and so is an empty type. A row needs
    // a non-empty name, so the empty type is reported as "empty".
    for (const char *type : {"hidden", "submit", "checkbox", "radio", "date", "file", "Text", ""})
        QTest::newRow(*type ? type : "empty") << "INPUT" << type << false;
    QTest::newRow("select") << "SELECT" << "select-one" << false;
    // The tag counts as well as the type: a BUTTON of type text is not an entry.
    QTest::newRow("button of type text") << "BUTTON" << "text" << false;
}

void tst_AutoFillRules::isTextEntry()
{
    QFETCH(QString, tag);
    QFETCH(QString, type);
    QFETCH(bool, entry);
    SnapshotElement element;
    element.tag = tag;
    element.type = type;
    QCOMPARE(IsTextEntry(element), entry);
    // The snapshot's own flag comes from the same rule.
    const DocumentSnapshot page = PageBuilder("http://a/").form("f").control("n", tag, type).end().build();
    QCOMPARE(page.top()->elements[0].textEntry, entry);
}

void tst_AutoFillRules::macroFieldElement_data()
{
    QTest::addColumn<DocumentSnapshot>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<clsMacro>("macro");
    QTest::addColumn<Expected>("expected");
    const QString noFrame = DocumentSnapshot::NoFrameName();

    // Element indices are email 0 in "search"; name 1, email 2 and go 3 in "Add"; and loose 4
    // outside any form. "Add" reports a length of 3.
    const DocumentSnapshot twoForms = PageBuilder("http://a/")
                                          .form("search").text("email").end()
                                          .form("Add").text("name").text("email").button("go").end()
                                          .text("loose")
                                          .build();
    // The form name is matched without regard to case ("add" against "Add"), while the count must
    // equal the form's length exactly.
    QTest::newRow("form of the macro's name and count") << twoForms << "email" << formMacro("add", 3)
                                                        << Expected{0, "email", noFrame};
    QTest::newRow("other count: not filled") << twoForms << "name" << formMacro("Add", 4) << Expected{};
    QTest::newRow("other form name: not filled") << twoForms << "name" << formMacro("Submit", 3) << Expected{};
    QTest::newRow("field name is exact") << twoForms << "Name" << formMacro("Add", 3) << Expected{};
    // An element outside every form is found by its name alone, whatever form and count the macro
    // gives.
    QTest::newRow("outside a form: name alone") << twoForms << "loose" << formMacro("anything", 99)
                                                << Expected{0, "loose", noFrame};
    // "SEARCH" with count 1 selects the one-element search form, so the email found is the one
    // there.
    QTest::newRow("first of the same name in the macro's form") << twoForms << "email" << formMacro("SEARCH", 1)
                                                                 << Expected{0, "email", noFrame};

    const DocumentSnapshot hiddenFirst = PageBuilder("http://a/").form("f").hidden("id").text("id").end().build();
    // A target is still expected even though the first "id" is a hidden input.
    QTest::newRow("first match even when it takes no text") << hiddenFirst << "id" << formMacro("f", 2)
                                                            << Expected{0, "id", noFrame};

    // Documents are 0 top, 1 menu, 2 ads and 3 main. The "ads" frame is unreadable, so its url is
    // stored empty and it holds no elements.
    const DocumentSnapshot frameset = PageBuilder("http://a/")
                                          .frame("menu", "http://a/menu.htm").text("q")
                                          .frame("ads", "", false)
                                          .frame("main", "http://a/add.htm").form("Add").text("q").text("url").end()
                                          .build();
    // The match in "menu" wins even though that frame has no form named "Add".
    QTest::newRow("frameset: first frame with a match") << frameset << "q" << formMacro("Add", 2)
                                                        << Expected{1, "q", "menu"};
    QTest::newRow("frameset: later frame, foreign frame skipped") << frameset << "url" << formMacro("Add", 2)
                                                                  << Expected{3, "url", "main"};
    QTest::newRow("frameset: nowhere") << frameset << "title" << formMacro("Add", 2) << Expected{};

    // The top document holds a form here, and the expected results show that this keeps the search
    // out of the frame.
    const DocumentSnapshot framesAndForm = PageBuilder("http://a/")
                                               .form("top").text("x").end()
                                               .frame("inner", "http://a/in.htm").text("url")
                                               .build();
    QTest::newRow("top-level form: frames not searched") << framesAndForm << "url" << formMacro("top", 1)
                                                         << Expected{};
    QTest::newRow("top-level form: top searched") << framesAndForm << "x" << formMacro("top", 1)
                                                  << Expected{0, "x", noFrame};

    // The top document has a loose control but no form, and frames are present, so only the frames
    // are searched.
    const DocumentSnapshot iframeNoForm = PageBuilder("http://a/").text("x").frame("f", "http://a/f").text("y").build();
    QTest::newRow("frames, no form: only frames searched") << iframeNoForm << "x" << formMacro("", 0) << Expected{};
    QTest::newRow("frames, no form: frame found") << iframeNoForm << "y" << formMacro("", 0)
                                                  << Expected{1, "y", "f"};
}

void tst_AutoFillRules::macroFieldElement()
{
    QFETCH(DocumentSnapshot, page);
    QFETCH(QString, field);
    QFETCH(clsMacro, macro);
    QFETCH(Expected, expected);
    compareTarget(page, FindMacroFieldElement(page, field, macro), expected);
}

void tst_AutoFillRules::insertTarget_data()
{
    QTest::addColumn<DocumentSnapshot>("page");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<int>("index");
    const QString noFrame = DocumentSnapshot::NoFrameName();

    // The index column is the element's index within its own document.
    QTest::newRow("focused text entry")
        << PageBuilder("http://a/").form("f").text("a").text("b").focusLast().end().build()
        << Expected{0, "b", noFrame} << 1;
    // A double-click meant for the address box goes there, not into the title before it.
    QTest::newRow("focused url box")
        << PageBuilder("http://a/").form("f").text("title").control("site", "INPUT", "url").focusLast().end().build()
        << Expected{0, "site", noFrame} << 1;
    QTest::newRow("focused text area outside a form")
        << PageBuilder("http://a/").form("f").text("a").end().textarea("notes").focusLast().build()
        << Expected{0, "notes", noFrame} << 1;
    // Loose text entries and forms without one are passed over.
    QTest::newRow("focus on a button: first form's first text entry")
        << PageBuilder("http://a/").text("loose").form("s").button("x").end()
               .form("f").hidden("h").text("first").text("second").button("go").focusLast().end().build()
        << Expected{0, "first", noFrame} << 3;
    QTest::newRow("no focus, no form") << PageBuilder("http://a/").text("loose").build() << Expected{} << -1;

    // Kept unbuilt and copied into each row with PageBuilder(frameset), so every row can add its
    // own focus in the top document. Documents are 0 top, 1 menu and 2 main, and url is element 1
    // of main.
    const PageBuilder frameset = PageBuilder("http://a/")
                                     .frame("menu", "http://a/m").form("m").text("q").end()
                                     .frame("main", "http://a/add").form("f").text("title").text("url").focusLast();
    QTest::newRow("frameset: focused frame's element")
        << PageBuilder(frameset).top().focusFrameElement("main").build() << Expected{2, "url", "main"} << 1;
    QTest::newRow("frameset: focus on no frame")
        << PageBuilder(frameset).top().focusFrameElement("elsewhere").build() << Expected{} << -1;
    // Here the expected frame name is an empty string, not NoFrameName().
    QTest::newRow("frames without forms, focus in the top document")
        << PageBuilder("http://a/").text("x").focusLast().frame("f", "http://a/f").text("y").build()
        << Expected{0, "x", ""} << 0;
    QTest::newRow("foreign focused frame")
        << PageBuilder("http://a/").frame("other", "", false).top().focusFrameElement("other").build() << Expected{}
        << -1;
    // focusFrameElement runs before the frame exists. This works because build() resolves
    // activeFrame from the frame names only at the end.
    QTest::newRow("forms and a focused frame: top document only")
        << PageBuilder("http://a/").form("f").text("top").end().focusFrameElement("in")
               .frame("in", "http://a/in").text("inner").focusLast().build()
        << Expected{0, "top", noFrame} << 0;
}

void tst_AutoFillRules::insertTarget()
{
    QFETCH(DocumentSnapshot, page);
    QFETCH(Expected, expected);
    QFETCH(int, index);
    compareTarget(page, FindInsertTarget(page), expected, index);
}

void tst_AutoFillRules::caretTarget_data()
{
    // Both values are element indices in the top document, and -1 means the caret goes nowhere.
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("caret");
    // 0 a, 1 go, 2 h, 3 pw, 4 notes, 5 b(search, other form), 6 last
    QTest::newRow("skips buttons and hidden inputs") << 0 << 3;
    QTest::newRow("password to text area") << 3 << 4;
    QTest::newRow("into the next form") << 4 << 5;
    QTest::newRow("last text entry: nowhere") << 6 << -1;
    QTest::newRow("from a button") << 1 << 3;
    // The caret follows the filled element, not the first element of its name.
    QTest::newRow("name met earlier in the page") << 5 << 6;
}

void tst_AutoFillRules::caretTarget()
{
    QFETCH(int, filled);
    QFETCH(int, caret);
    const DocumentSnapshot page = PageBuilder("http://a/")
                                      .form("f").text("a").button("go").hidden("h").password("pw").textarea("notes")
                                      .end().form("s").text("a").end().text("last")
                                      .build();
    QCOMPARE(CaretTarget(*page.top(), filled), caret);
}

void tst_AutoFillRules::pairTexts()
{
    // TestHome provides a home directory with the fixture in it, and replaceProject() opens a
    // fresh project there.
    TestHome home;
    QVERIFY(home.addFixture(QStringLiteral("forms/submitfields.ini"), QStringLiteral("submitfields.ini")));
    clsProject &project = home.context().replaceProject();
    // Confirms that the fixture's field 1 is COMPANY before a value is set on it by index.
    QCOMPARE(project.SubmitFieldID(1), QStringLiteral("COMPANY"));
    project.SetSubmitFieldValue(1, QStringLiteral("Acme \"Ltd\""));
    clsSearchEngine engine = home.context().catalogue().newEngine();
    engine.SetUsername(QStringLiteral("acme"));
    engine.SetPassword(QStringLiteral("s3cret"));

    // The value comes back exactly as stored, with its quotes.
    QCOMPARE(MacroPairText(project, engine, QStringLiteral("COMPANY")), QStringLiteral("Acme \"Ltd\""));
    QCOMPARE(MacroPairText(project, engine, QStringLiteral("company")), QString()); // identifiers are exact
    QCOMPARE(MacroPairText(project, engine, QStringLiteral("EMAIL")), QString());    // a field without value
    QCOMPARE(MacroPairText(project, engine, EngineUserNamePlaceholder()), QStringLiteral("acme"));
    QCOMPARE(MacroPairText(project, engine, EnginePasswordPlaceholder()), QStringLiteral("s3cret"));
    // An identifier the project does not know yields an empty string.
    QCOMPARE(MacroPairText(project, engine, QStringLiteral("GONE")), QString());

    // Index 0 is the user name hint and index 1 is the password hint, which shows the password
    // masked with asterisks.
    QCOMPARE(LoginHintText(engine, 0), QStringLiteral("User name: acme"));
    QCOMPARE(LoginHintText(engine, 1), QStringLiteral("Password: ********"));
    engine.SetPassword(QString());
    // An empty password leaves nothing after the label.
    QCOMPARE(LoginHintText(engine, 1), QStringLiteral("Password: "));
}

void tst_AutoFillRules::autoFillPlan()
{
    TestHome home;
    QVERIFY(home.addFixture(QStringLiteral("forms/submitfields.ini"), QStringLiteral("submitfields.ini")));
    clsProject &project = home.context().replaceProject();
    QCOMPARE(project.SubmitFieldID(1), QStringLiteral("COMPANY"));
    project.SetSubmitFieldValue(1, QStringLiteral("Acme"));
    project.SetSubmitFieldValue(2, QStringLiteral("http://acme.example/"));
    clsSearchEngine engine = home.context().catalogue().newEngine();
    engine.SetUsername(QStringLiteral("acme"));

    // Element indices are title 0, url 1, token 2, user 3 and old 4. That is five elements,
    // matching formMacro("Add", 5).
    const DocumentSnapshot page = PageBuilder("http://a/")
                                      .form("Add").text("title").text("url").hidden("token").text("user")
                                      .textarea("old").end()
                                      .build();
    clsMacro macro = formMacro("Add", 5);
    macro.SetNameValue(QStringLiteral("url"), QStringLiteral("URL"));
    macro.SetNameValue(QStringLiteral("missing"), QStringLiteral("COMPANY"));
    macro.SetNameValue(QStringLiteral("token"), QStringLiteral("COMPANY"));
    macro.SetNameValue(QStringLiteral("user"), EngineUserNamePlaceholder());
    macro.SetNameValue(QStringLiteral("title"), QStringLiteral("COMPANY"));
    macro.SetNameValue(QStringLiteral("old"), QStringLiteral("NO_SUCH_FIELD"));

    const QVector<PlannedFill> fills = PlanAutoFill(page, macro, project, engine);
    QStringList written;
    // Each fill is written as name=text/valueName. The double slash in the url line is the url's
    // own trailing slash followed by the separator.
    for (const PlannedFill &fill : fills)
        written << targetElement(page, fill.target.document, fill.target.element).name + QLatin1Char('=') + fill.text
                       + QLatin1Char('/') + fill.valueName;
    // In the macro's order; the missing element and the hidden one are passed over;
    // an unknown value name empties its element.
    QCOMPARE(written, (QStringList{"url=http://acme.example//URL", "user=acme/ENGINE_USER_NAME", "title=Acme/COMPANY",
                                   "old=/NO_SUCH_FIELD"}));

    // With no focus, the insert falls to the first form's first text entry, title at document 0,
    // element 0.
    const std::optional<PlannedFill> insert = PlanInsert(page, QStringLiteral("v"), QStringLiteral("DESC"));
    QVERIFY(insert);
    QCOMPARE(insert->target, (FillTarget{0, 0, DocumentSnapshot::NoFrameName()}));
    QCOMPARE(insert->text, QStringLiteral("v"));
    // A page with no controls gives no target, so nothing is planned.
    QVERIFY(!PlanInsert(PageBuilder("http://a/").build(), QStringLiteral("v"), QString()));
}

QTEST_GUILESS_MAIN(tst_AutoFillRules)
#include "tst_autofillrules.moc"
