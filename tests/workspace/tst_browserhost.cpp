#include "LoopbackHttpServer.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "tst_browsermain.h"
#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserHostProfile.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

// The browser host against fixture pages on a loopback server, in an
// off-the-record profile.
class tst_BrowserHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void snapshotOfHostileFrameset();
    void frameInsideAFrameIsRead();
    void writeFiresEventsAndMovesCaret();
    void staleRefIsMiss();
    void remotePageCannotReadLocalFiles();
    void pageTellsWhenItsFormsChange();

private:
    // Each helper answers false when the page did not answer in time; the
    // caller checks it with QVERIFY, so a failure stops the test there.
    bool load(const QUrl &url);
    std::optional<DocumentSnapshot> snapshot();
    bool runInPage(const QString &script, QVariant *result = nullptr);

    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QWebEngineProfile> m_profile;
    BrowserHost *m_host = nullptr;
};

void tst_BrowserHost::initTestCase()
{
    m_server = std::make_unique<LoopbackHttpServer>(TestHome::fixturePath(QStringLiteral("pages")));
    QVERIFY(m_server->isListening());
    m_profile = BrowserHostProfile::create(QString());
    QVERIFY(m_profile->isOffTheRecord());
    m_host = new BrowserHost(m_profile.get(), 1);
    m_host->resize(800, 600);
}

void tst_BrowserHost::cleanup()
{
    m_host->Stop();
}

void tst_BrowserHost::cleanupTestCase()
{
    delete m_host;
    m_profile.reset();
}

bool tst_BrowserHost::load(const QUrl &url)
{
    QSignalSpy finished(m_host->view()->page(), &QWebEnginePage::loadFinished);
    m_host->Navigate(url.toString());
    return finished.wait(10000) && waitUntil([&] { return !m_host->Busy(); });
}

// The page read; none when the page did not answer in time.
std::optional<DocumentSnapshot> tst_BrowserHost::snapshot()
{
    // Shared with the callback, which may still come after a timeout.
    struct Answer {
        std::optional<DocumentSnapshot> page;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    m_host->Document([answer](std::optional<DocumentSnapshot> page) {
        answer->page = std::move(page);
        answer->done = true;
    });
    waitUntil([&] { return answer->done; });
    return answer->page;
}

bool tst_BrowserHost::runInPage(const QString &script, QVariant *result)
{
    struct Answer {
        QVariant value;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    m_host->view()->page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    if (!waitUntil([&] { return answer->done; }))
        return false;
    if (result)
        *result = answer->value;
    return true;
}

// The value of a script in the page; the test stops when the page does not answer.
#define PAGE_VALUE(script, variable)                                                                                   \
    QVariant variable;                                                                                                 \
    QVERIFY(runInPage(script, &variable))

void tst_BrowserHost::snapshotOfHostileFrameset()
{
    QSignalSpy navigations(m_host, &BrowserHost::BeforeNavigate2);
    QVERIFY(load(m_server->url(QStringLiteral("frameset.htm"))));
    // The top document and both frames ask before they navigate.
    WAIT_VERIFY(navigations.count() >= 3);
    QCOMPARE(navigations.first().first().value<BrowserHost *>(), m_host);

    // The frame of the other origin finishes on its own time; wait until it is there.
    std::optional<DocumentSnapshot> page;
    WAIT_VERIFY((page = snapshot()) && page->documents.size() == 3 && page->documents[1].forms.size() == 2);

    const SnapshotDocument &top = *page->top();
    QCOMPARE(top.url, m_server->url(QStringLiteral("frameset.htm")).toString());
    QVERIFY(top.readable);
    QVERIFY(top.forms.isEmpty());
    QCOMPARE(top.frames.size(), 2);

    const SnapshotDocument &main = *page->documentByPath(QStringLiteral("0"));
    QCOMPARE(main.frameName, QStringLiteral("main"));
    QVERIFY(main.url.endsWith(QLatin1String("/forms.htm")));
    // Inputs named "name" and "elements" do not hide the form's own name and elements.
    QCOMPARE(main.forms[0].name, QStringLiteral("signup"));
    QCOMPARE(main.forms[0].id, QStringLiteral("f1"));
    QCOMPARE(main.forms[0].length, 6);
    QCOMPARE(main.forms[1].name, QStringLiteral("search"));
    QCOMPARE(main.forms[1].length, 2);
    QStringList names, types, textEntries;
    for (const SnapshotElement &element : main.elements) {
        names << element.name;
        types << element.type;
    }
    for (int index : main.textEntries)
        textEntries << main.elements[index].name;
    QCOMPARE(names, QStringList({"company", "name", "elements", "about", "country", "send", "loose", "q", ""}));
    QCOMPARE(types, QStringList({"text", "text", "text", "textarea", "select-one", "submit", "password", "text", "submit"}));
    QCOMPARE(textEntries, QStringList({"company", "name", "elements", "about", "loose", "q"}));
    const SnapshotElement &loose = main.elements[6];
    QCOMPARE(DocumentSnapshot::formIdentity(main, loose).name, DocumentSnapshot::OutsideFormName());
    QCOMPARE(main.elements[7].form, 1);
    QCOMPARE(main.elements[7].formPosition, 0);

    const SnapshotDocument &foreign = *page->documentByPath(QStringLiteral("1"));
    QCOMPARE(foreign.frameName, QStringLiteral("foreign"));
    QVERIFY(!foreign.readable);
    QVERIFY(foreign.elements.isEmpty());
}

// A frame's own frames are read too (their elements belong to that frame's
// document, not to the top one's).
void tst_BrowserHost::frameInsideAFrameIsRead()
{
    QVERIFY(load(m_server->url(QStringLiteral("nested.htm"))));
    std::optional<DocumentSnapshot> page;
    WAIT_VERIFY((page = snapshot()) && page->documents.size() == 3 && page->documentByPath(QStringLiteral("0/0"))
                && !page->documentByPath(QStringLiteral("0/0"))->forms.isEmpty());
    const SnapshotDocument &inner = *page->documentByPath(QStringLiteral("0/0"));
    QCOMPARE(inner.frameName, QStringLiteral("inner"));
    QVERIFY(inner.readable);
    QCOMPARE(inner.forms[0].name, QStringLiteral("signup"));
}

void tst_BrowserHost::writeFiresEventsAndMovesCaret()
{
    QVERIFY(load(m_server->url(QStringLiteral("forms.htm"))));
    const auto page = snapshot();
    QVERIFY(page);
    const SnapshotDocument &top = *page->top();
    const QString company = top.elements[0].ref;
    const QString about = top.elements[3].ref;

    // A value that would break out of any script text it were spliced into.
    const QString value = QStringLiteral("Acme \"Ltd\" '); alert(1); // \\ \u00e9\u4e2d");
    bool done = false, ok = false;
    m_host->WriteValue(QString(), company, value, about, [&](bool result) {
        ok = result;
        done = true;
    });
    WAIT_VERIFY(done);
    QVERIFY(ok);
    PAGE_VALUE(QStringLiteral("readReal('company')"), written);
    QCOMPARE(written.toString(), value);
    PAGE_VALUE(QStringLiteral("log.join(',')"), events);
    QCOMPARE(events.toString(), QStringLiteral("input:company,change:company"));
    PAGE_VALUE(QStringLiteral("document.activeElement.name"), focused);
    QCOMPARE(focused.toString(), QStringLiteral("about"));

    // The same ref again: the snapshot keeps it for the life of the page.
    const auto again = snapshot();
    QVERIFY(again);
    QCOMPARE(again->top()->elements[0].ref, company);
    QCOMPARE(again->element(again->focusedElement())->name, QStringLiteral("about"));
}

void tst_BrowserHost::staleRefIsMiss()
{
    QVERIFY(load(m_server->url(QStringLiteral("forms.htm"))));
    const auto before = snapshot();
    QVERIFY(before);
    QVERIFY(load(m_server->url(QStringLiteral("forms.htm"))));
    const auto after = snapshot();
    QVERIFY(after);
    QVERIFY(after->top()->elements[0].ref != before->top()->elements[0].ref);

    struct Row {
        QString path;
        QString ref;
    };
    const Row misses[] = {{QString(), before->top()->elements[0].ref},
                          {QStringLiteral("3"), after->top()->elements[0].ref},
                          {QString(), QStringLiteral("')")},
                          {QString(), after->top()->elements[4].ref}}; // a select without that option
    for (const Row &row : misses) {
        bool done = false, ok = true;
        m_host->WriteValue(row.path, row.ref, QStringLiteral("x"), QString(), [&](bool result) {
            ok = result;
            done = true;
        });
        WAIT_VERIFY(done);
        QVERIFY2(!ok, qPrintable(row.ref));
    }
    PAGE_VALUE(QStringLiteral("log.length"), events);
    QCOMPARE(events.toInt(), 0);
}

void tst_BrowserHost::remotePageCannotReadLocalFiles()
{
    TestHome home;
    QVERIFY(home.writeFile(QStringLiteral("secret.txt"), "secret"));
    const QString fileUrl = QUrl::fromLocalFile(home.path() + QStringLiteral("/secret.txt")).toString();
    QVERIFY(load(m_server->url(QStringLiteral("plain.htm"))));
    QVERIFY(runInPage(QStringLiteral("fetch('%1').then(function (r) { return r.text(); })"
                             ".then(function (t) { document.title = 'read ' + t; }, function () { document.title = 'blocked'; })")
                  .arg(fileUrl)));
    WAIT_COMPARE(m_host->title(), QStringLiteral("blocked"));
}


void tst_BrowserHost::pageTellsWhenItsFormsChange()
{
    QVERIFY(load(m_server->url(QStringLiteral("forms.htm"))));
    WAIT_VERIFY(m_host->watchesPage());
    QVERIFY(snapshot());
    const quint64 before = m_host->pageChanges();

    // The page's own script cannot reach the notice (it lives in the isolated world).
    PAGE_VALUE(QStringLiteral("typeof qt === 'undefined' && typeof __quillmarkPage === 'undefined'"), hidden);
    QCOMPARE(hidden, QVariant(true));

    QVERIFY(runInPage(QStringLiteral("document.body.appendChild(document.createElement('form'))"
                                     ".appendChild(document.createElement('input')).name = 'added'; true")));
    WAIT_VERIFY(m_host->pageChanges() > before);
    const std::optional<DocumentSnapshot> page = snapshot();
    QVERIFY(page);
    QVERIFY(page->documents.first().forms.size() >= 1);
    // A new document watches itself again.
    QVERIFY(load(m_server->url(QStringLiteral("plain.htm"))));
    WAIT_VERIFY(m_host->watchesPage());
}

QUILLMARK_BROWSER_TEST_MAIN(tst_BrowserHost)
#include "tst_browserhost.moc"
