/*
 * Drives auto fill and form recording end to end. Each test gets a fresh TestHome holding the
 * fixture submit fields and the guess vocabulary, plus a window with real BrowserTabs and a
 * FieldsPane, and an AutoFillController polled by a 100 ms timer. Pages come from one
 * LoopbackHttpServer that is started once for the whole case. A test adds engines that point at
 * fixture pages, opens them, focuses elements by script, and inserts project values by double
 * clicking list rows. It checks the results through the controller's signals, the button text, the
 * offer dialog and engines.ini on disk. Helpers that report failures are wrapped in STEP, so a
 * failed helper also ends its test.
 */
#include "LoopbackHttpServer.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "catalogue/EngineCatalogue.h"
#include "project/FieldsPane.h"
#include "project/clsProject.h"
#include "tst_browsermain.h"
#include "workspace/autofill/AutoFillController.h"
#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserTabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// A helper that failed stops the test there.
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Auto fill and recording end to end: the real tabs, fields pane and browser
// against fixture forms served on the loopback interface.
class tst_AutoFillBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void learnThenFillEveryProject();
    void offersOnlyNewForms();
    void twoFormsOfferNothing();
    void valuesArriveExactly_data();
    void valuesArriveExactly();
    void hostilePageCannotRedirectWrites();
    void framesAndLooseFields();
    void otherTabsNavigationKeepsItsEngine();
    void guessFillsAnUnseenFormThenTheMacroDoes();
    void changedFormIsReplacedUnderItsName();

private:
    clsSearchEngine &addEngine(qint32 id, const QString &name, const QString &page);
    BrowserHost *openEngine(qint32 id, const QString &page);
    bool waitForPage(BrowserHost *browser, const QString &page);
    QVariant js(BrowserHost *browser, const QString &script);
    void setProjectValues(const QStringList &values);
    void insertField(const QString &id);
    bool fillDone(QSignalSpy &spy);
    QWidget *offerDialog() const;
    void saveOffer(const QString &name);
    QStringList formValues(BrowserHost *browser, const QString &form = QStringLiteral("Add"));

    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QWidget> m_window;
    BrowserTabs *m_tabs = nullptr;
    FieldsPane *m_fields = nullptr;
    AutoFillController *m_autoFill = nullptr;
    QPushButton *m_button = nullptr;
    QListWidget *m_list = nullptr;
};

void tst_AutoFillBrowser::initTestCase()
{
    // The server outlives the tests, so its request history builds up across all of them; only
    // pages are taken from it here.
    m_server = std::make_unique<LoopbackHttpServer>(TestHome::fixturePath(QStringLiteral("forms")));
    QVERIFY(m_server->isListening());
}

void tst_AutoFillBrowser::init()
{
    // A new home for each test keeps engines, macros, settings and files from leaking from one
    // test into the next.
    m_home = std::make_unique<TestHome>();
    QVERIFY(m_home->writeFile(QStringLiteral("data/startup.htm"), "<html><title>Welcome</title></html>"));
    QVERIFY(m_home->addFixture(QStringLiteral("forms/submitfields.ini"), QStringLiteral("submitfields.ini")));
    // The guess vocabulary is copied from the program's source data. The test fails here if that
    // file cannot be read.
    QFile vocabulary(QStringLiteral(QUILLMARK_SOURCE_DATA "/guessfill.ini"));
    QVERIFY(vocabulary.open(QIODevice::ReadOnly));
    QVERIFY(m_home->writeFile(QStringLiteral("data/guessfill.ini"), vocabulary.readAll()));
    m_home->context().replaceProject();
    // These fill submit fields 1 to 5 in order. Field 1 (COMPANY) gets "Acme Ltd", field 2 (URL)
    // the address, field 3 the e-mail address.
    setProjectValues({"Acme Ltd", "http://acme.example/", "info@acme.example", "Tools for everyone", "tools"});

    m_window = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(m_window.get());
    m_tabs = new BrowserTabs(m_home->context(), m_window.get());
    m_fields = new FieldsPane(m_home->context(), m_window.get());
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_fields);
    // Widgets are found by object name. A renamed widget fails init here instead of causing a null
    // dereference later in a test.
    m_button = m_fields->findChild<QPushButton *>(QStringLiteral("btnAutoFill"));
    m_list = m_fields->findChild<QListWidget *>(QStringLiteral("lstFields"));
    QVERIFY(m_button && m_list);
    // The controller takes the tabs and the pane by reference, so it is made after them. It has
    // the window as parent, so cleanup deletes it.
    m_autoFill = new AutoFillController(m_home->context(), *m_tabs, *m_fields, m_window.get());
    // The main window's tick, faster: the check runs on its own timer here.
    auto *tick = new QTimer(m_window.get());
    connect(tick, &QTimer::timeout, m_autoFill, &AutoFillController::FindAutoFillMacro);
    // 100 ms between checks, so the waits below of up to 10 s see many passes of the macro search.
    tick->start(100);
    m_fields->ApplyViewSettings();
    m_window->resize(1100, 700);
    m_window->show();
    m_tabs->createStartTab();
}

void tst_AutoFillBrowser::cleanup()
{
    // The window goes first because its widgets hold references into the home's AppContext.
    // Resetting the home first would leave them pointing at a destroyed context.
    m_window.reset();
    m_home.reset();
}

clsSearchEngine &tst_AutoFillBrowser::addEngine(qint32 id, const QString &name, const QString &page)
{
    clsSearchEngine engine = m_home->context().catalogue().newEngine();
    engine.SetId(id);
    engine.SetName(name);
    engine.SetSubmitURL(m_server->url(page).toString());
    return m_home->context().catalogue().append(engine);
}

BrowserHost *tst_AutoFillBrowser::openEngine(qint32 id, const QString &page)
{
    m_tabs->openEngineById(id);
    BrowserHost *browser = m_tabs->activeBrowser();
    // Returns null when no browser is active or the page has not settled within 15 s. Every caller
    // checks the result with QVERIFY.
    return browser && waitForPage(browser, page) ? browser : nullptr;
}

bool tst_AutoFillBrowser::waitForPage(BrowserHost *browser, const QString &page)
{
    // The match is a substring test on the address, so "done.htm" also matches an address carrying
    // a query after it.
    return waitUntil([&] { return !browser->Busy() && browser->LocationURL().contains(page); }, 15000);
}

// Runs a script in the page's own world, as the page itself would.
QVariant tst_AutoFillBrowser::js(BrowserHost *browser, const QString &script)
{
    // Shared with the callback, which may still come after a timeout.
    struct Answer {
        QVariant value;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    browser->view()->page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    // On timeout the test is marked failed and an invalid QVariant comes back. STEP in the caller
    // then ends the test.
    if (!waitUntil([&] { return answer->done; }, 10000))
        QTest::qFail("the page did not answer a script in time", __FILE__, __LINE__);
    return answer->value;
}

void tst_AutoFillBrowser::setProjectValues(const QStringList &values)
{
    clsProject &project = m_home->context().project();
    // Values go to fields 1, 2 and so on; fields beyond the list keep their values.
    // setProjectValues({"Acme tools"}) changes only field 1.
    for (int i = 0; i < values.size(); ++i)
        project.SetSubmitFieldValue(i + 1, values.at(i));
}

// A double click on the submit field with this identifier, as the user does it.
void tst_AutoFillBrowser::insertField(const QString &id)
{
    const clsProject &project = m_home->context().project();
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        // Rows map to submit fields through IndexRole, and the field's identifier, such as
        // "COMPANY", picks the row.
        if (project.SubmitFieldID(item->data(FieldsPane::IndexRole).toInt()) != id)
            continue;
        const QPoint centre = m_list->visualItemRect(item).center();
        // Real mouse events at the row's centre let the pane's own handlers run. The single click
        // selects the row first, as a user's double click begins with one.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, centre);
        return;
    }
    // QFAIL returns only from this helper; STEP in the caller stops the test.
    QFAIL(qPrintable(QStringLiteral("no list item for ") + id));
}

bool tst_AutoFillBrowser::fillDone(QSignalSpy &spy)
{
    // The signal may already have fired during the click that started the fill. Starting wait then
    // would miss it and wait the full 10 s.
    return spy.count() > 0 || spy.wait(10000);
}

QWidget *tst_AutoFillBrowser::offerDialog() const
{
    // The offer dialog is created by the controller, out of the test's reach, so it is looked up
    // among the top-level widgets by name and visibility.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmMacroSave") && widget->isVisible())
            return widget;
    return nullptr;
}

void tst_AutoFillBrowser::saveOffer(const QString &name)
{
    WAIT_VERIFY_T(offerDialog(), 10000);
    QWidget *dialog = offerDialog();
    dialog->findChild<QLineEdit *>(QStringLiteral("txtNew"))->setText(name);
    QSignalSpy finished(m_autoFill, &AutoFillController::offerFinished);
    dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    // The count is checked right after the click with no wait, so offerFinished must be emitted
    // during the click. Its argument true means the macro was saved.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
}

QStringList tst_AutoFillBrowser::formValues(BrowserHost *browser, const QString &form)
{
    // Gives the values of a form's elements in document order, leaving out submit buttons. For
    // submit.htm's Add form that is four values.
    return js(browser, QStringLiteral("Array.from(document.forms['%1'].elements).filter(e => e.type != 'submit')"
                                      ".map(e => e.value)")
                           .arg(form))
        .toStringList();
}

void tst_AutoFillBrowser::learnThenFillEveryProject()
{
    addEngine(1, QStringLiteral("Dir"), QStringLiteral("submit.htm"));
    BrowserHost *browser = openEngine(1, QStringLiteral("submit.htm"));
    QVERIFY(browser);
    // The engine has no macro yet, so the button shows the bare text and stays disabled.
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill"));
    QVERIFY(!m_button->isEnabled());

    // Field by field: the caret moves on after each insert.
    STEP(js(browser, QStringLiteral("document.getElementsByName('title')[0].focus()")));
    for (const char *id : {"COMPANY", "URL", "EMAIL"}) {
        QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
        STEP(insertField(QString::fromLatin1(id)));
        QVERIFY(fillDone(filled));
        // The argument counts the elements filled, here one per insert.
        QCOMPARE(filled.first().first().toInt(), 1);
    }
    QCOMPARE(formValues(browser), (QStringList{"Acme Ltd", "http://acme.example/", "info@acme.example", ""}));
    // After the third insert, the last filled element is "email" and the caret has moved on to
    // "desc".
    QCOMPARE(m_autoFill->LastFilledName(), QStringLiteral("email"));
    QCOMPARE(js(browser, QStringLiteral("document.activeElement.name")).toString(), QStringLiteral("desc"));

    // Submitting the form makes the controller offer the recorded fill as a macro, which saveOffer
    // names and saves.
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    STEP(saveOffer(QStringLiteral("Main form")));
    QVERIFY(waitForPage(browser, QStringLiteral("done.htm")));
    QVERIFY(!offerDialog());
    const QByteArray stored = m_home->readFile(QStringLiteral("data/engines.ini"));
    // The macro reaches engines.ini at once, stored under M_1_ keys with its form name "Add".
    QVERIFY(stored.contains("M_1_Name=Main form"));
    QVERIFY(stored.contains("M_1_form=Add"));

    // Back on the page, the button names the macro; one click fills the form.
    browser->Navigate(m_server->url(QStringLiteral("submit.htm")).toString());
    QVERIFY(waitForPage(browser, QStringLiteral("submit.htm")));
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (Main form)"));
    QVERIFY(m_button->isEnabled());
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    m_button->click();
    QVERIFY(fillDone(filled));
    QCOMPARE(formValues(browser), (QStringList{"Acme Ltd", "http://acme.example/", "info@acme.example", ""}));

    // Another project fills its own values with the same macro.
    m_home->context().replaceProject();
    // The new project leaves the e-mail empty and gives a description.
    setProjectValues({"Beta & Co", "https://beta.example/", "", "Beta desc", ""});
    m_fields->ApplyViewSettings();
    filled.clear();
    m_button->click();
    QVERIFY(fillDone(filled));
    // The empty e-mail replaces the old one on the page, because the macro writes empty values
    // too. The description stays empty, because the macro recorded only three elements.
    QCOMPARE(formValues(browser), (QStringList{"Beta & Co", "https://beta.example/", "", ""}));

    // A macro whose form no longer matches still fits by the page's address,
    // written with another scheme, a final "/" and capitals.
    clsSearchEngine *engine = m_home->context().catalogue().FindEngineById(1);
    engine->EditMacro(1)->FormOrder = 7;
    engine->EditMacro(1)->URL = QStringLiteral("HTTPS://127.0.0.1:%1/Submit.htm/").arg(m_server->port());
    engine->EditMacro(1)->Name = QStringLiteral("By address");
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (By address)"));
    // An address of another page fits nothing, and the button drops back to the bare text.
    engine->EditMacro(1)->URL = m_server->url(QStringLiteral("elsewhere.htm")).toString();
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill"));
}

void tst_AutoFillBrowser::offersOnlyNewForms()
{
    clsSearchEngine &engine = addEngine(1, QStringLiteral("Dir"), QStringLiteral("submit.htm"));
    clsMacro macro;
    macro.Name = QStringLiteral("Main form");
    macro.URL = m_server->url(QStringLiteral("submit.htm")).toString();
    macro.FormName = QStringLiteral("Add");
    macro.FormLength = 5;
    // Form name, length and order describe the Add form, so this macro fits the page by its form
    // as well as by its address.
    macro.FormOrder = 1;
    macro.SetNameValue(QStringLiteral("title"), QStringLiteral("COMPANY"));
    macro.SetNameValue(QStringLiteral("url"), QStringLiteral("URL"));
    engine.MacroAdd(macro);
    BrowserHost *browser = openEngine(1, QStringLiteral("submit.htm"));
    QVERIFY(browser);
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (Main form)"));

    // The form filled exactly as the macro says: nothing to offer.
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    m_button->click();
    QVERIFY(fillDone(filled));
    // Both of the macro's elements were filled.
    QCOMPARE(filled.first().first().toInt(), 2);
    QSignalSpy offers(m_autoFill, &AutoFillController::offerFinished);
    QSignalSpy decided(m_autoFill, &AutoFillController::offerDecided);
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    // offerDecided fires even when nothing is offered; false says the fill matched the macro
    // exactly.
    QVERIFY(decided.count() > 0 || decided.wait(10000));
    QCOMPARE(decided.first().first().toBool(), false);
    QVERIFY(waitForPage(browser, QStringLiteral("done.htm")));
    QVERIFY(!offerDialog());
    QCOMPARE(offers.count(), 0);

    // Auto fill and one more field: offered; replacing keeps the macro's name.
    browser->Navigate(m_server->url(QStringLiteral("submit.htm")).toString());
    QVERIFY(waitForPage(browser, QStringLiteral("submit.htm")));
    WAIT_VERIFY(m_button->isEnabled());
    filled.clear();
    m_button->click();
    QVERIFY(fillDone(filled));
    // One element beyond the macro is filled by hand, which makes the submission worth an offer.
    STEP(js(browser, QStringLiteral("document.getElementsByName('desc')[0].focus()")));
    filled.clear();
    STEP(insertField(QStringLiteral("DESC")));
    QVERIFY(fillDone(filled));
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    WAIT_VERIFY_T(offerDialog(), 10000);
    QWidget *dialog = offerDialog();
    // oType(1) with the first row of lstPage replaces the existing macro instead of adding one.
    dialog->findChild<QRadioButton *>(QStringLiteral("oType(1)"))->click();
    dialog->findChild<QListWidget *>(QStringLiteral("lstPage"))->setCurrentRow(0);
    dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(offers.count(), 1);
    QCOMPARE(engine.MacroCount(), 1);
    QCOMPARE(engine.Macro(1)->Name, QStringLiteral("Main form"));
    // Three pairs after the replacement: the macro's two elements and "desc".
    QCOMPARE(engine.Macro(1)->NameValueCount(), 3);
    QVERIFY(m_home->readFile(QStringLiteral("data/engines.ini")).contains("M_1_Data="));
}

void tst_AutoFillBrowser::twoFormsOfferNothing()
{
    addEngine(1, QStringLiteral("Dir"), QStringLiteral("twoforms.htm"));
    BrowserHost *browser = openEngine(1, QStringLiteral("twoforms.htm"));
    QVERIFY(browser);
    // Fills go into "user" and "title" of twoforms.htm, one insert each. Submitting them offers
    // nothing.
    for (const auto &[element, id] : {std::pair{"user", "COMPANY"}, std::pair{"title", "URL"}}) {
        STEP(js(browser, QStringLiteral("document.getElementsByName('%1')[0].focus()").arg(QLatin1String(element))));
        QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
        STEP(insertField(QString::fromLatin1(id)));
        QVERIFY(fillDone(filled));
        QCOMPARE(filled.first().first().toInt(), 1);
    }
    QSignalSpy offers(m_autoFill, &AutoFillController::offerFinished);
    QSignalSpy decided(m_autoFill, &AutoFillController::offerDecided);
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    QVERIFY(decided.count() > 0 || decided.wait(10000));
    QCOMPARE(decided.first().first().toBool(), false);
    QVERIFY(waitForPage(browser, QStringLiteral("done.htm")));
    QVERIFY(!offerDialog());
    QCOMPARE(offers.count(), 0);
    // The recorder was emptied: the next navigation offers nothing either.
    decided.clear();
    browser->Navigate(m_server->url(QStringLiteral("twoforms.htm")).toString());
    // The navigation alone leads to a decision, again false, because the recorder holds nothing.
    QVERIFY(decided.count() > 0 || decided.wait(10000));
    QCOMPARE(decided.first().first().toBool(), false);
    QVERIFY(waitForPage(browser, QStringLiteral("twoforms.htm")));
    QVERIFY(!offerDialog());
}

void tst_AutoFillBrowser::valuesArriveExactly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("readBack");
    // Each row gives the page, the element to focus, and the script that reads the value back.
    QTest::newRow("text box") << "submit.htm" << "title" << "document.getElementsByName('title')[0].value";
    QTest::newRow("text area") << "submit.htm" << "desc" << "document.getElementsByName('desc')[0].value";
    // The page learns of the value only through its input events.
    QTest::newRow("page that listens for input") << "framework.htm" << "desc" << "state.desc";
}

void tst_AutoFillBrowser::valuesArriveExactly()
{
    QFETCH(QString, page);
    QFETCH(QString, element);
    QFETCH(QString, readBack);
    // The value mixes quotes, a backslash, CR and LF, closing script markup, an entity, non-ASCII
    // text, a character outside the BMP and template syntax. Each of these would be misread if it
    // reached the page as unescaped script or markup.
    const QString value = QStringLiteral("\"quoted\" 'single' back\\slash\nsecond line\r\n</script><b>&amp;"
                                         " Größe — 東京 \U0001F600 ${x} `tick`");
    // Only field 1 (COMPANY) takes this value. The insert below uses that field.
    setProjectValues({value});
    addEngine(1, QStringLiteral("Dir"), page);
    BrowserHost *browser = openEngine(1, page);
    QVERIFY(browser);
    STEP(js(browser, QStringLiteral("document.getElementsByName('%1')[0].focus()").arg(element)));
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    STEP(insertField(QStringLiteral("COMPANY")));
    QVERIFY(fillDone(filled));
    // A single-line box drops line breaks itself, as it does for typing.
    QString expected = value;
    // A text box drops CR and LF, so "slash\nsecond line\r\n</script>" arrives as "slashsecond
    // line</script>". A text area keeps the breaks but turns CRLF into LF, as HTML normalises text
    // area values.
    if (element == QLatin1String("title"))
        expected.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    else
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(js(browser, readBack).toString(), expected);
}

void tst_AutoFillBrowser::hostilePageCannotRedirectWrites()
{
    // Field 1 holds a quote that would end a script string. Field 2 holds markup that would end a
    // script element.
    setProjectValues({"Acme\");alert(1);//", "</script><script>document.title='x'</script>"});
    addEngine(1, QStringLiteral("Dir"), QStringLiteral("hostile.htm"));
    BrowserHost *browser = openEngine(1, QStringLiteral("hostile.htm"));
    QVERIFY(browser);
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    STEP(insertField(QStringLiteral("COMPANY"))); // no focus: the first text entry of the first form
    QVERIFY(fillDone(filled));
    QCOMPARE(filled.first().first().toInt(), 1);
    // The page has an element named with the very text of field 1. Focusing it sends the URL
    // insert there.
    STEP(js(browser, QStringLiteral("document.getElementsByName('\\\");alert(1);//')[0].focus()")));
    filled.clear();
    STEP(insertField(QStringLiteral("URL")));
    QVERIFY(fillDone(filled));
    // Field 1 went to the first text entry and field 2 to the element named after field 1. A third
    // element stays empty.
    QCOMPARE(formValues(browser), (QStringList{"Acme\");alert(1);//", "</script><script>document.title='x'</script>",
                                               ""}));
    // The trap element's value attribute was never set. The null result reads as an empty string.
    QCOMPARE(js(browser, QStringLiteral("document.getElementsByName('trap')[0].getAttribute('value')")).toString(),
             QString());
    // The title is unchanged, so the markup in field 2 never ran as script.
    QCOMPARE(js(browser, QStringLiteral("document.title")).toString(), QStringLiteral("Hostile"));
}

void tst_AutoFillBrowser::framesAndLooseFields()
{
    // A form in a frame: the insert goes to the focused frame's element.
    addEngine(1, QStringLiteral("Frames"), QStringLiteral("frameset.htm"));
    BrowserHost *browser = openEngine(1, QStringLiteral("frameset.htm"));
    QVERIFY(browser);
    // openEngine waits only for the frameset itself, so the "main" frame's load is awaited
    // separately.
    WAIT_COMPARE(js(browser, QStringLiteral("window.frames['main'].document.readyState")).toString(),
                 QStringLiteral("complete"));
    // The frame is focused before its element, so the focused frame decides where the insert goes.
    STEP(js(browser, QStringLiteral("window.frames['main'].focus();"
                                    "window.frames['main'].document.getElementsByName('url')[0].focus()")));
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    STEP(insertField(QStringLiteral("URL")));
    QVERIFY(fillDone(filled));
    QCOMPARE(filled.first().first().toInt(), 1);
    QCOMPARE(js(browser, QStringLiteral("window.frames['main'].document.getElementsByName('url')[0].value")).toString(),
             QStringLiteral("http://acme.example/"));
    // The "menu" frame has its own "url" element, and it stays empty.
    QCOMPARE(js(browser, QStringLiteral("window.frames['menu'].document.getElementsByName('url')[0].value")).toString(),
             QString());
    // Submitting the frame's form offers the form, recorded with the frame page's address.
    STEP(js(browser, QStringLiteral("window.frames['main'].document.getElementsByName('go')[0].click()")));
    STEP(saveOffer(QStringLiteral("Framed")));
    const clsSearchEngine *engine = m_home->context().catalogue().FindEngineById(1);
    // The macro records the frame page's address, not the frameset's.
    QCOMPARE(engine->Macro(1)->URL, m_server->url(QStringLiteral("frameform.htm")).toString());

    // Fields outside any form: recorded as such, refilled on the page's address.
    addEngine(2, QStringLiteral("Loose"), QStringLiteral("outside.htm"));
    browser = openEngine(2, QStringLiteral("outside.htm"));
    QVERIFY(browser);
    STEP(js(browser, QStringLiteral("document.getElementsByName('url')[0].focus()")));
    filled.clear();
    STEP(insertField(QStringLiteral("URL")));
    QVERIFY(fillDone(filled));
    STEP(js(browser, QStringLiteral("document.getElementById('send').click()")));
    STEP(saveOffer(QStringLiteral("Loose fields")));
    const clsSearchEngine *loose = m_home->context().catalogue().FindEngineById(2);
    // Fields outside every form are stored under this form name with order -1.
    QCOMPARE(loose->Macro(1)->FormName, QStringLiteral("__outside_form__"));
    QCOMPARE(loose->Macro(1)->FormOrder, qint16(-1));
    // The page is reloaded, so the controller has to find the macro by the page's address alone.
    browser->Navigate(m_server->url(QStringLiteral("outside.htm")).toString());
    QVERIFY(waitForPage(browser, QStringLiteral("outside.htm")));
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (Loose fields)"));
    filled.clear();
    m_button->click();
    QVERIFY(fillDone(filled));
    QCOMPARE(js(browser, QStringLiteral("document.getElementsByName('url')[0].value")).toString(),
             QStringLiteral("http://acme.example/"));
}

void tst_AutoFillBrowser::otherTabsNavigationKeepsItsEngine()
{
    addEngine(1, QStringLiteral("First"), QStringLiteral("submit.htm"));
    addEngine(2, QStringLiteral("Second"), QStringLiteral("twoforms.htm"));
    BrowserHost *first = openEngine(1, QStringLiteral("submit.htm"));
    QVERIFY(first);
    STEP(js(first, QStringLiteral("document.getElementsByName('title')[0].focus()")));
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    STEP(insertField(QStringLiteral("COMPANY")));
    QVERIFY(fillDone(filled));
    BrowserHost *second = openEngine(2, QStringLiteral("twoforms.htm"));
    QVERIFY(second);
    // Opening the second engine made its tab the selected one.
    QVERIFY(m_tabs->activeBrowser() == second);

    // The first tab leaves its page while the second is selected.
    STEP(js(first, QStringLiteral("document.getElementsByName('go')[0].click()")));
    WAIT_VERIFY_T(offerDialog(), 10000);
    // The dialog names the engine of the tab whose page submitted, not the engine of the selected
    // tab.
    QVERIFY(offerDialog()->findChild<QLabel *>(QStringLiteral("lblQuery"))->text().contains(QStringLiteral("\"First\"")));
    STEP(saveOffer(QStringLiteral("Main form")));
    QCOMPARE(m_home->context().catalogue().FindEngineById(1)->MacroCount(), 1);
    // The macro went to the first engine only.
    QCOMPARE(m_home->context().catalogue().FindEngineById(2)->MacroCount(), 0);
}

void tst_AutoFillBrowser::guessFillsAnUnseenFormThenTheMacroDoes()
{
    // The guess field set replaces the fixture's, and the new project is made after the copy.
    QVERIFY(m_home->addFixture(QStringLiteral("forms/guess_submitfields.ini"), QStringLiteral("submitfields.ini")));
    m_home->context().replaceProject();
    const QString shortDescription = QStringLiteral("Acme makes garden tools that last a lifetime and a day longer");
    // No category in the project: the user picks it by hand.
    setProjectValues({"Acme tools", "http://acme.example/", "info@acme.example", "", shortDescription,
                      shortDescription + QStringLiteral(" with a long description.")});
    m_fields->ApplyViewSettings();
    QSignalSpy hints(m_autoFill, &AutoFillController::hintChanged);

    addEngine(1, QStringLiteral("Dir"), QStringLiteral("guess.htm"));
    BrowserHost *browser = openEngine(1, QStringLiteral("guess.htm"));
    QVERIFY(browser);
    // Title, address, e-mail and its confirmation and the description; never
    // the password, the captcha, the terms, the hidden box or the search form.
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (guess, 5 fields)"));
    // The guess follows the project's values while the page stays as it is.
    m_home->context().project().SetSubmitFieldValue(1, QString());
    // Clearing field 1 takes the title out of the guess, so 5 becomes 4. Setting it again brings
    // back 5.
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (guess, 4 fields)"));
    setProjectValues({"Acme tools"});
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (guess, 5 fields)"));
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    m_button->click();
    QVERIFY(fillDone(filled));
    // Five elements were filled by the guess.
    QCOMPARE(filled.first().first().toInt(), 5);
    const QString cut = QStringLiteral("Acme makes garden tools that last a lifetime and a day");
    const QString values = QStringLiteral("Array.from(document.forms['suggest'].elements).filter(e => e.type != 'submit')"
                                          ".map(e => e.type == 'checkbox' ? String(e.checked) : e.value)");
    // The checkbox reads "false" because the terms box was never ticked. The category and the
    // other elements the guess skips stay empty.
    QCOMPARE(js(browser, values).toStringList(),
             (QStringList{"Acme tools", "http://acme.example/", "info@acme.example", "info@acme.example", cut, "", "",
                          "", "false", ""}));
    // Guessed elements get an outline; the captcha, left alone, has none.
    QVERIFY(!js(browser, QStringLiteral("document.getElementsByName('t1')[0].style.outline")).toString().isEmpty());
    QVERIFY(js(browser, QStringLiteral("document.getElementsByName('captcha')[0].style.outline")).toString().isEmpty());
    QVERIFY(!hints.isEmpty());
    // The hint starts with the count and marks the shortened description.
    QVERIFY2(hints.last().first().toString().startsWith(QStringLiteral("Guessed 5 fields: ")),
             qPrintable(hints.last().first().toString()));
    QVERIFY(hints.last().first().toString().contains(QStringLiteral("(shortened)")));

    // By hand: the category and the terms box, with the events a user's choice fires.
    STEP(js(browser, QStringLiteral("const c1 = document.getElementsByName('c1')[0]; c1.value = '7';"
                                    "c1.dispatchEvent(new Event('change', {bubbles: true}));"
                                    "const agree = document.getElementsByName('agree')[0]; agree.checked = true;"
                                    "agree.dispatchEvent(new Event('change', {bubbles: true}));")));
    QTest::qWait(500); // a few ticks of the check read the page again

    // Submitting sends the values and offers the fill, choices included, as a macro.
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    STEP(saveOffer(QStringLiteral("Guessed form")));
    QVERIFY(waitForPage(browser, QStringLiteral("done.htm")));
    // The form is sent with GET: what the server receives stands in the address.
    const QString request = browser->LocationURL();
    QVERIFY2(request.contains(QStringLiteral("t1=Acme+tools")) && request.contains(QStringLiteral("c1=7"))
                 && request.contains(QStringLiteral("m2=info%40acme.example")),
             qPrintable(request));
    // The "&" right after the cut text shows that d1 carried exactly the shortened description.
    QVERIFY2(request.contains(QStringLiteral("d1=Acme+makes+garden+tools+that+last+a+lifetime+and+a+day&")),
             qPrintable(request));
    const clsMacro *learned = m_home->context().catalogue().FindEngineById(1)->Macro(1);
    QVERIFY(learned);
    // Seven pairs: the five guessed elements plus the two chosen by hand.
    QCOMPARE(learned->NameValueCount(), 7);

    // The next visit knows the form: one click fills it all by the macro.
    browser->Navigate(m_server->url(QStringLiteral("guess.htm")).toString());
    QVERIFY(waitForPage(browser, QStringLiteral("guess.htm")));
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (Guessed form)"));
    filled.clear();
    m_button->click();
    QVERIFY(fillDone(filled));
    // The macro now also sets the category to "7" and ticks the terms box.
    QCOMPARE(js(browser, values).toStringList(),
             (QStringList{"Acme tools", "http://acme.example/", "info@acme.example", "info@acme.example", cut, "7", "",
                          "", "true", ""}));
    // Only a guess marks elements with an outline; a macro fill leaves none.
    QVERIFY(js(browser, QStringLiteral("document.getElementsByName('t1')[0].style.outline")).toString().isEmpty());
}

// A site changed its form: the macro's address still fits, none of its
// elements is there. The program says so, offers the guess, and the save
// after the submission puts the new form in the old macro's place.
void tst_AutoFillBrowser::changedFormIsReplacedUnderItsName()
{
    QVERIFY(m_home->addFixture(QStringLiteral("forms/guess_submitfields.ini"), QStringLiteral("submitfields.ini")));
    m_home->context().replaceProject();
    setProjectValues({"Acme tools", "http://acme.example/", "info@acme.example", "", "Garden tools", "Garden tools"});
    m_fields->ApplyViewSettings();
    QSignalSpy hints(m_autoFill, &AutoFillController::hintChanged);

    clsSearchEngine &engine = addEngine(1, QStringLiteral("Dir"), QStringLiteral("guess.htm"));
    // The Login macro's address is another page, so it never fits guess.htm and stays first.
    clsMacro login;
    login.Name = QStringLiteral("Login");
    login.URL = m_server->url(QStringLiteral("submit.htm")).toString();
    login.SetNameValue(QStringLiteral("user"), QStringLiteral("COMPANY"));
    engine.MacroAdd(login);
    clsMacro old;
    old.Name = QStringLiteral("Old form");
    old.URL = m_server->url(QStringLiteral("guess.htm")).toString();
    old.FormName = QStringLiteral("suggest");
    // The old macro's address fits guess.htm, but neither "sitetitle" nor "siteurl" is on the
    // page.
    old.FormLength = 4;
    old.FormOrder = 1;
    old.SetNameValue(QStringLiteral("sitetitle"), QStringLiteral("COMPANY"));
    old.SetNameValue(QStringLiteral("siteurl"), QStringLiteral("URL"));
    engine.MacroAdd(old);

    BrowserHost *browser = openEngine(1, QStringLiteral("guess.htm"));
    QVERIFY(browser);
    // The guess is offered even though the old macro's address fits.
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (guess, 5 fields)"));
    // Other hints follow this one, so every hint emitted so far is searched, not only the last.
    const auto toldChanged = [&hints] {
        for (const QList<QVariant> &hint : hints)
            if (hint.first().toString() == QLatin1String("the form of macro Old form changed"))
                return true;
        return false;
    };
    QVERIFY(toldChanged());
    QSignalSpy filled(m_autoFill, &AutoFillController::fillFinished);
    m_button->click();
    QVERIFY(fillDone(filled));
    QCOMPARE(filled.first().first().toInt(), 5);

    QSignalSpy offers(m_autoFill, &AutoFillController::offerFinished);
    STEP(js(browser, QStringLiteral("document.getElementsByName('go')[0].click()")));
    WAIT_VERIFY_T(offerDialog(), 10000);
    QWidget *dialog = offerDialog();
    // The dialog preselects replacing a macro and puts the old macro in the list.
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("oType(1)"))->isChecked());
    QListWidget *pages = dialog->findChild<QListWidget *>(QStringLiteral("lstPage"));
    QVERIFY(pages->currentItem());
    QCOMPARE(pages->currentItem()->text(), QStringLiteral("Old form"));
    dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    QCOMPARE(offers.count(), 1);
    QCOMPARE(offers.first().first().toBool(), true);

    // Still two macros: the new form took the old macro's place as the second, and Login is
    // untouched.
    QCOMPARE(engine.MacroCount(), 2);
    QCOMPARE(engine.Macro(1)->Name, QStringLiteral("Login"));
    const clsMacro *replaced = engine.Macro(2);
    QCOMPARE(replaced->Name, QStringLiteral("Old form"));
    QStringList fieldNames;
    for (const clsMacro::NameValue &pair : replaced->NameValues())
        fieldNames.append(pair.fieldName);
    QVERIFY2(fieldNames.contains(QStringLiteral("t1")) && !fieldNames.contains(QStringLiteral("sitetitle")),
             qPrintable(fieldNames.join(QLatin1Char(','))));

    // The next visit knows the form again, by the old name.
    QVERIFY(waitForPage(browser, QStringLiteral("done.htm")));
    browser->Navigate(m_server->url(QStringLiteral("guess.htm")).toString());
    QVERIFY(waitForPage(browser, QStringLiteral("guess.htm")));
    WAIT_COMPARE(m_button->text(), QStringLiteral("<- Auto fill (Old form)"));
}

QUILLMARK_BROWSER_TEST_MAIN(tst_AutoFillBrowser)
#include "tst_autofill_browser.moc"
