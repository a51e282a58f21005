/*
 * Exercises BrowserTabs end to end with real web views, widgets found by objectName, a temporary
 * program folder from TestHome, and fixture pages from a LoopbackHttpServer started once for all
 * tests. init writes the startup and no-load pages into the data folder, shows the tabs widget
 * with its start tab, and caches the tab bar and URL box. cleanup destroys the widget before its
 * home. Tests add engines to the catalogue, open them, and check tab titles, URLs, prompts and
 * signals. Anything that depends on a page load is waited for with WAIT_COMPARE or WAIT_VERIFY.
 * Tab numbers passed to browser(), kind() and the other BrowserTabs calls are 1-based, while
 * QTabBar indexes start at 0.
 */
#include "LoopbackHttpServer.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/clsSearchEngine.h"
#include "tst_browsermain.h"
#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserTabs.h"
#include "workspace/browser/HiddenViewRest.h"
#include "workspace/browser/frmCloseTab.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// The browser tabs as the user drives them: the real widget, found by
// objectName, on a temporary program folder with fixture pages served locally.
class tst_Tabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openReplacesWelcomeThenAddsTabs();
    void quickOpenOffShowsNoLoadPage();
    void closeAsksAsSetUp_data();
    void closeAsksAsSetUp();
    void setActualUrlAsPage();
    void popupOpensInNewTab();
    void pageOpeningWindowAfterWindowIsStopped();
    void editAsksForTheTabsEngine();
    void mainToolbarActsOnTheSelectedTab();
    void hiddenTabShowsItsPageAgain();

private:
    clsSearchEngine &addEngine(qint32 id, const QString &name, const QString &home, const QString &login = QString());
    QString monitoredUrlBox();

    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<BrowserTabs> m_tabs;
    QTabBar *m_tabBar = nullptr;
    QLineEdit *m_url = nullptr;
};

void tst_Tabs::initTestCase()
{
    // One server serves the fixture "pages" folder to every test; only the home folder is rebuilt
    // per test.
    m_server = std::make_unique<LoopbackHttpServer>(TestHome::fixturePath(QStringLiteral("pages")));
    QVERIFY(m_server->isListening());
}

void tst_Tabs::init()
{
    m_home = std::make_unique<TestHome>();
    // The start tab shows startup.htm, titled "Welcome", and noload.htm is what a tab shows when
    // quick open is off.
    QVERIFY(m_home->writeFile(QStringLiteral("data/startup.htm"), "<html><title>Welcome</title></html>"));
    QVERIFY(m_home->writeFile(QStringLiteral("data/noload.htm"), "<html><title>Not loaded</title></html>"));
    m_tabs = std::make_unique<BrowserTabs>(m_home->context());
    m_tabs->resize(900, 600);
    m_tabs->show();
    // The start tab is created after show, so it begins as the only tab.
    m_tabs->createStartTab();
    m_tabBar = m_tabs->findChild<QTabBar *>(QStringLiteral("tabBrowsers"));
    m_url = m_tabs->findChild<QLineEdit *>(QStringLiteral("txtPostwrightURL"));
    QVERIFY(m_tabBar && m_url);
}

void tst_Tabs::cleanup()
{
    // The tabs were built on the home's context, so they go first.
    m_tabs.reset();
    m_home.reset();
}

clsSearchEngine &tst_Tabs::addEngine(qint32 id, const QString &name, const QString &home, const QString &login)
{
    clsSearchEngine engine = m_home->context().catalogue().newEngine();
    engine.SetId(id);
    engine.SetName(name);
    engine.SetBaseURL(home);
    engine.SetLoginURL(login);
    // The reference is to the catalogue's copy, which is the object the tabs report back (shown ==
    // &a).
    return m_home->context().catalogue().append(engine);
}

// The URL box after the tab monitor had a tick.
QString tst_Tabs::monitoredUrlBox()
{
    // The URL box follows the real location only on a monitor tick, which the test triggers
    // directly instead of waiting for it.
    m_tabs->runTabMonitor();
    return m_url->text();
}

void tst_Tabs::openReplacesWelcomeThenAddsTabs()
{
    QCOMPARE(m_tabBar->count(), 1);
    QCOMPARE(m_tabBar->tabText(0), QStringLiteral("Welcome"));
    // On the start tab the URL box and the close button are disabled.
    QVERIFY(m_tabs->isStartTab(1));
    QVERIFY(!m_url->isEnabled());
    QVERIFY(!m_tabs->findChild<QToolButton *>(QStringLiteral("btnCloseTab"))->isEnabled());
    // The start page is a local file: the URL box stays empty.
    WAIT_VERIFY(m_tabs->browser(1)->LocationURL().startsWith(QLatin1String("file:")));
    QCOMPARE(monitoredUrlBox(), QString());

    const QString homeA = m_server->url(QStringLiteral("home.htm")).toString();
    const QString loginB = m_server->url(QStringLiteral("login.htm")).toString();
    clsSearchEngine &a = addEngine(1, QStringLiteral("A & Co"), homeA);
    clsSearchEngine &b = addEngine(2, QStringLiteral("B"), QString(), loginB);

    m_tabs->openEngine(a);
    // The first engine takes over the welcome tab instead of adding a second one.
    QCOMPARE(m_tabBar->count(), 1);
    // The '&' is doubled in the tab text so QTabBar shows it literally instead of as a shortcut
    // marker.
    QCOMPARE(m_tabBar->tabText(0), QStringLiteral("A && Co"));
    QCOMPARE(m_tabs->kind(1), TabKind::Engine);
    clsSearchEngine *shown = nullptr;
    QVERIFY(m_tabs->GetTabEngine(1, shown) && shown == &a);
    // On opening, the URL box gets the engine's address at once, without a monitor tick.
    QCOMPARE(m_url->text(), homeA);
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Home page"));

    // B has no home page: the next page of the order is used.
    m_tabs->openEngine(b);
    QCOMPARE(m_tabBar->count(), 2);
    QCOMPARE(m_tabBar->currentIndex(), 1);
    QCOMPARE(m_tabs->TabBrowserIndex(2), 2);
    // TabURLs lists each tab's engine address in tab order, including B's login page.
    QCOMPARE(m_tabs->TabURLs(), QStringList({homeA, loginB}));
    QCOMPARE(m_tabs->TabLocations().size(), 2);
    WAIT_COMPARE(m_tabs->browser(2)->title(), QStringLiteral("Login page"));
    WAIT_COMPARE(monitoredUrlBox(), loginB);

    // Reopening A selects its tab without loading anything again, even after the user moved on in it.
    const QString elsewhere = m_server->url(QStringLiteral("plain.htm")).toString();
    m_tabBar->setCurrentIndex(0);
    m_tabs->browser(1)->Navigate(elsewhere);
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Plain"));
    m_tabBar->setCurrentIndex(1);
    // The request count taken here proves that reopening A does not fetch anything.
    const int requests = m_server->requests().size();
    m_tabs->openEngine(a);
    QCOMPARE(m_tabBar->count(), 2);
    QCOMPARE(m_tabBar->currentIndex(), 0);
    QCOMPARE(m_tabs->browser(1)->LocationURL(), elsewhere);
    QCOMPARE(m_server->requests().size(), requests);
    // After a tick the box shows where A's tab actually is, not A's home page.
    QCOMPARE(monitoredUrlBox(), elsewhere);
}

void tst_Tabs::quickOpenOffShowsNoLoadPage()
{
    // With quick open set to "0", openEngine shows the no-load page instead of fetching the
    // engine's page.
    m_home->context().settings().setValue(SettingsKeys::SearchQuickOpen, QStringLiteral("0"));
    const QString homeA = m_server->url(QStringLiteral("home.htm")).toString();
    m_tabs->openEngine(addEngine(7, QStringLiteral("A"), homeA));
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Not loaded"));
    QVERIFY(m_tabs->browser(1)->LocationURL().endsWith(QLatin1String("/data/noload.htm")));
    // The file: location of the no-load page never replaces the engine's address.
    QCOMPARE(monitoredUrlBox(), homeA);

    // Enter in the URL box loads the address through the default button.
    m_url->setFocus();
    // Enter triggers the default button, which loads the address in the box into the tab.
    QTest::keyClick(m_url, Qt::Key_Return);
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Home page"));
    WAIT_COMPARE(monitoredUrlBox(), homeA);
}

void tst_Tabs::closeAsksAsSetUp_data()
{
    QTest::addColumn<QString>("queryClose");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("pick"); // row chosen in the dialog, -1 cancels
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("statusAfter");
    QTest::addColumn<bool>("redated");

    // "1" always asks. Picking 2 over status 0 changes the status, so its date becomes today.
    QTest::newRow("always asks, Later chosen") << "1" << 0 << 2 << true << true << 2 << true;
    // Choosing the status already set keeps the old date.
    QTest::newRow("unchanged status keeps its date") << "1" << 3 << 3 << true << true << 3 << false;
    QTest::newRow("cancel keeps the tab") << "1" << 1 << -1 << true << false << 1 << false;
    // "2" skips the question for status 1 but asks for status 0, as the next row shows.
    QTest::newRow("2 and OK: no question") << "2" << 1 << -1 << false << true << 1 << false;
    QTest::newRow("2 and Unknown asks") << "2" << 0 << 1 << true << true << 1 << true;
    QTest::newRow("0 never asks") << "0" << 0 << -1 << false << true << 0 << false;
    // An unrecognised setting behaves like "1".
    QTest::newRow("unknown setting asks") << "x" << 2 << 2 << true << true << 2 << false;
}

void tst_Tabs::closeAsksAsSetUp()
{
    QFETCH(QString, queryClose);
    QFETCH(int, status);
    QFETCH(int, pick);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(int, statusAfter);
    QFETCH(bool, redated);

    m_home->context().settings().setValue(SettingsKeys::BrowserTabsQueryClose, queryClose);
    m_tabs->openEngine(addEngine(1, QStringLiteral("First"), m_server->url(QStringLiteral("home.htm")).toString()));
    clsSearchEngine &engine = addEngine(2, QStringLiteral("Second"), m_server->url(QStringLiteral("login.htm")).toString());
    // The arguments are day 2, month 3, year 2020, which gives the QDate(2020, 3, 2) expected when
    // no new date is set.
    engine.RestoreSubmitStatus(qint16(status), 2, 3, 2020);
    m_tabs->openEngine(engine);
    QCOMPARE(m_tabBar->count(), 2);

    bool dialogShown = false;
    QString label;
    int shownStatus = -1;
    // The timer fires inside the modal dialog's event loop started by the close click. If no
    // frmCloseTab is active, the lambda records nothing and the close went ahead unasked.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<frmCloseTab *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogShown = true;
        label = dialog->findChild<QLabel *>(QStringLiteral("label"))->text();
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstStatus"));
        // The dialog opens with the row equal to the engine's status selected, so list rows are
        // status values.
        shownStatus = list->currentRow();
        if (pick < 0) {
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            return;
        }
        list->setCurrentRow(pick);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    // The question is modal: when the click returns, the close was decided.
    m_tabs->findChild<QToolButton *>(QStringLiteral("btnCloseTab"))->click();
    QCOMPARE(dialogShown, asked);
    if (asked) {
        // The question ends with the engine's name, "Second".
        QVERIFY(label.endsWith(QLatin1String("search engine too.\nSecond")));
        QCOMPARE(shownStatus, status);
    }
    QCOMPARE(m_tabBar->count(), closed ? 1 : 2);
    QCOMPARE(m_tabs->TabURLs().size(), m_tabBar->count());
    QCOMPARE(int(engine.SubmitStatus()), statusAfter);
    const QDate date(engine.SubmitYear(), engine.SubmitMonth(), engine.SubmitDay());
    QCOMPARE(date, redated ? m_home->clock().today() : QDate(2020, 3, 2));
    if (closed) {
        // After the second tab closes, the first is selected and the URL box shows its address.
        QCOMPARE(m_tabBar->currentIndex(), 0);
        QCOMPARE(m_url->text(), m_tabs->TabURLs().first());
    }
}

void tst_Tabs::setActualUrlAsPage()
{
    const QString home = m_server->url(QStringLiteral("home.htm")).toString();
    clsSearchEngine &engine = addEngine(3, QStringLiteral("Engine"), home);
    m_tabs->openEngine(engine);
    auto *setSubmit = m_tabs->findChild<QAction *>(QStringLiteral("entry_url_submit"));
    auto *setHome = m_tabs->findChild<QAction *>(QStringLiteral("entry_url_homepage"));
    QVERIFY(setSubmit && setHome);
    // The page entries follow the addresses the engine has.
    QVERIFY(m_tabs->findChild<QAction *>(QStringLiteral("entry_homepage"))->isEnabled());
    // The engine has no submit URL yet, so its page entry is disabled.
    QVERIFY(!m_tabs->findChild<QAction *>(QStringLiteral("entry_submitpage"))->isEnabled());

    // The same address as stored: no question.
    setHome->trigger();
    QVERIFY(m_home->prompts().asked().isEmpty());

    const QString submit = m_server->url(QStringLiteral("submit.htm")).toString();
    m_url->setText(submit);
    // The queued No declines the single "Confirm" question, and the submit URL stays empty.
    m_home->prompts().addAnswer(Prompts::No);
    setSubmit->trigger();
    QCOMPARE(m_home->prompts().asked().size(), 1);
    QCOMPARE(m_home->prompts().asked().last().title, QStringLiteral("Confirm"));
    QCOMPARE(engine.SubmitURL(), QString());

    m_home->prompts().addAnswer(Prompts::Yes);
    setSubmit->trigger();
    QCOMPARE(engine.SubmitURL(), submit);
    QVERIFY(m_tabs->findChild<QAction *>(QStringLiteral("entry_submitpage"))->isEnabled());

    m_home->prompts().addAnswer(Prompts::Yes);
    setHome->trigger();
    // Replacing an existing home page asks a separate "Confirm replace" question.
    QCOMPARE(m_home->prompts().asked().last().title, QStringLiteral("Confirm replace"));
    QCOMPARE(engine.BaseURL(), submit);
    // Every queued answer was used, so each change asked exactly once.
    QCOMPARE(m_home->prompts().unanswered(), 0);
}

void tst_Tabs::popupOpensInNewTab()
{
    m_tabs->openEngine(addEngine(4, QStringLiteral("Opener"), m_server->url(QStringLiteral("popup.htm")).toString()));
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Opener"));
    // The fixture page's openIt() opens a window, which arrives as a new selected tab titled by
    // the page it loads.
    m_tabs->browser(1)->view()->page()->runJavaScript(QStringLiteral("openIt()"));
    WAIT_COMPARE(m_tabBar->count(), 2);
    QCOMPARE(m_tabBar->currentIndex(), 1);
    WAIT_COMPARE(m_tabBar->tabText(1), QStringLiteral("Plain"));
    // A pop-up can be closed without a status question.
    QVERIFY(m_tabs->findChild<QToolButton *>(QStringLiteral("btnCloseTab"))->isEnabled());
    // Closing the pop-up tab asks no question.
    m_tabs->closeActiveTab();
    QCOMPARE(m_tabBar->count(), 1);
    QVERIFY(m_home->prompts().asked().isEmpty());
}

void tst_Tabs::pageOpeningWindowAfterWindowIsStopped()
{
    m_tabs->openEngine(addEngine(4, QStringLiteral("Opener"), m_server->url(QStringLiteral("popup.htm")).toString()));
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Opener"));
    QSignalSpy refused(m_tabs.get(), &BrowserTabs::popupRefused);
    // Fifty distinct window names make each call ask for its own window.
    m_tabs->browser(1)->view()->page()->runJavaScript(
        QStringLiteral("for (let i = 0; i < 50; ++i) window.open('plain.htm', 'w' + i);"));
    // Every window asked for is decided: twenty opened, the other thirty refused.
    WAIT_COMPARE(refused.count(), 30);
    // Windows beyond twenty are refused and reported through popupRefused.
    QCOMPARE(m_tabBar->count(), 21); // the engine's tab and twenty windows
}

// The tab toolbar's "edit" button and its "Edit search engine..." entry ask
// for the editor on the selected tab's engine (the main window opens it).
void tst_Tabs::editAsksForTheTabsEngine()
{
    QSignalSpy asked(m_tabs.get(), &BrowserTabs::editEngineRequested);
    clsSearchEngine &a = addEngine(1, QStringLiteral("A"), m_server->url(QStringLiteral("home.htm")).toString());
    clsSearchEngine &b = addEngine(2, QStringLiteral("B"), m_server->url(QStringLiteral("login.htm")).toString());
    m_tabs->openEngine(a);
    m_tabs->openEngine(b);
    auto *edit = m_tabs->findChild<QToolButton *>(QStringLiteral("edit"));
    // The edit button is enabled once an engine tab is selected.
    QVERIFY(edit && edit->isEnabled());
    edit->click();
    m_tabBar->setCurrentIndex(0);
    m_tabs->findChild<QAction *>(QStringLiteral("entry_edit"))->trigger();
    QCOMPARE(asked.count(), 2);
    // The signal carries the engine's id: B's id 2 from the button while B's tab is selected, then
    // A's id 1 from the menu entry after tab 0 is chosen.
    QCOMPARE(asked.at(0).at(0).toInt(), 2);
    QCOMPARE(asked.at(1).at(0).toInt(), 1);
}

// The browser commands of the main toolbar go to the selected tab's browser.
void tst_Tabs::mainToolbarActsOnTheSelectedTab()
{
    QToolBar toolbar;
    // The buttons are added to a separate toolbar, and each action is named "Toolbar1_" plus its
    // command.
    m_tabs->addToolbar1Buttons(&toolbar);
    const auto action = [&toolbar](const char *name) {
        return toolbar.findChild<QAction *>(QStringLiteral("Toolbar1_") + QLatin1String(name));
    };
    for (const char *name : {"back", "forward", "stop", "reload", "home", "msiesetup", "feedback"})
        QVERIFY2(action(name), name);

    m_tabs->openEngine(addEngine(5, QStringLiteral("A"), m_server->url(QStringLiteral("home.htm")).toString()));
    BrowserHost *browser = m_tabs->browser(1);
    WAIT_COMPARE(browser->title(), QStringLiteral("Home page"));
    browser->Navigate(m_server->url(QStringLiteral("plain.htm")).toString());
    WAIT_COMPARE(browser->title(), QStringLiteral("Plain"));
    action("back")->trigger();
    WAIT_COMPARE(browser->title(), QStringLiteral("Home page"));
    action("forward")->trigger();
    WAIT_COMPARE(browser->title(), QStringLiteral("Plain"));
    action("home")->trigger();
    // "home" goes to the program's startup page, not to the engine's home page.
    WAIT_COMPARE(browser->title(), QStringLiteral("Welcome"));
    QVERIFY(m_url->text().endsWith(QLatin1String("/data/startup.htm")));

    QSignalSpy feedback(m_tabs.get(), &BrowserTabs::feedbackRequested);
    action("feedback")->trigger();
    QCOMPARE(feedback.count(), 1);
}

// A tab drawn off screen while hidden shows its page when it is selected again.
void tst_Tabs::hiddenTabShowsItsPageAgain()
{
    m_tabs->openEngine(addEngine(1, QStringLiteral("A"), m_server->url(QStringLiteral("home.htm")).toString()));
    WAIT_COMPARE(m_tabs->browser(1)->title(), QStringLiteral("Home page"));
    m_tabs->openEngine(addEngine(2, QStringLiteral("B"), m_server->url(QStringLiteral("plain.htm")).toString()));
    WAIT_COMPARE(m_tabs->browser(2)->title(), QStringLiteral("Plain"));
    // Waiting past the last entry of kDrawDelaysMs plus 300 ms lets every delayed draw of the
    // hidden first tab run before it is selected again.
    QTest::qWait(HiddenViewRest::kDrawDelaysMs[std::size(HiddenViewRest::kDrawDelaysMs) - 1] + 300);

    m_tabBar->setCurrentIndex(0);
    QWidget *view = m_tabs->browser(1)->view();
    // Its page's text draws in more than the background's colour.
    const auto colours = [view] {
        const QImage image = view->grab().toImage();
        QSet<QRgb> seen;
        // Every second pixel in each direction is sampled, which is enough to tell drawn text from
        // an empty view.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // More than two distinct colours means the page content was drawn, not a blank or
    // single-colour view.
    WAIT_VERIFY(colours() > 2);
}

QUILLMARK_BROWSER_TEST_MAIN(tst_Tabs)
#include "tst_tabs.moc"


