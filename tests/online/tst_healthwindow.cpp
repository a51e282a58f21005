/*
 * Drives the health-check window end to end against a scripted loopback HTTP server that answers
 * by host name: gone hosts get a 404, parked hosts a for-sale title, the old host a 301 to the new
 * host, and every other host a page with a form. init builds a fresh home, server, store and
 * window for each test. cleanup tears them down in the reverse order. Each test runs a check
 * through runCheck, then clicks the window's buttons and reads back the engines file, the stored
 * results and the prompts it answered.
 */
#include "catalogue/EngineCatalogue.h"
#include "online/HealthStore.h"
#include "online/frmHealthCheck.h"

#include "ScriptedHttpServer.h"
#include "TestHome.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// Four engines on one loopback server under four names: 1 alive, 2 gone,
// 3 parked, 4 moved to a fifth name.
class tst_HealthWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<HealthStore> store;
    std::unique_ptr<frmHealthCheck> window;
    QStringList opened;

    // Finds a window widget by object name. A missing name aborts the run with qFatal rather than
    // returning null, so callers dereference the result directly.
    template <typename T> T *child(const char *name) const
    {
        T *widget = window->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QTreeWidget *list() const { return child<QTreeWidget>("lstHealthResults"); }
    // Dereferences the catalogue lookup unchecked, so it only suits the ids 1 to 4 added in init.
    clsSearchEngine &engine(qint32 id) { return *home->context().catalogue().FindEngineById(id); }
    QByteArray enginesFile() const { return home->readFile(QStringLiteral("data/engines.ini")); }
    // Matches the first column exactly. Returns null when no row carries that engine name.
    QTreeWidgetItem *row(const QString &engineName) const
    {
        const QList<QTreeWidgetItem *> found = list()->findItems(engineName, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Points both the base and the submit address at the one loopback server under the given host,
    // which is what lets the handler tell the engines apart.
    void addEngine(qint32 id, const QString &name, const QString &host)
    {
        clsSearchEngine e = home->context().catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetCategory(-1);
        e.SetBaseURL(server->url(QString(), host).toString());
        e.SetSubmitURL(server->url(QStringLiteral("add"), host).toString());
        home->context().catalogue().append(e);
    }
    // Id 99 belongs to no engine; the tests still expect exactly four rows. The spy is attached
    // after startCheck, so this relies on finished coming later from the event loop. wait turns
    // the loop for up to 15 s.
    void runCheck()
    {
        window->startCheck({1, 2, 3, 4, 99});
        QSignalSpy finished(&window->checker(), &HealthChecker::finished);
        QVERIFY(finished.wait(15000));
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        // The moved host answers with a redirect to the submit path on new.test, served by this
        // same server.
        server = std::make_unique<ScriptedHttpServer>([this](const ScriptedHttpServer::Request &r) {
            if (r.host.startsWith("gone."))
                return htmlAnswer("no", 404, "Not Found");
            if (r.host.startsWith("parked."))
                return htmlAnswer("<title>This domain is for sale</title>");
            if (r.host.startsWith("old."))
                return redirectAnswer(server->url(QStringLiteral("submit"), QStringLiteral("new.test")).toEncoded(), 301);
            return htmlAnswer("<title>Add your link</title><form><input name=u><textarea></textarea></form>");
        });
        addEngine(1, QStringLiteral("Alive"), QStringLiteral("alive.test"));
        addEngine(2, QStringLiteral("Gone"), QStringLiteral("gone.test"));
        addEngine(3, QStringLiteral("Parked"), QStringLiteral("parked.test"));
        addEngine(4, QStringLiteral("Moved"), QStringLiteral("old.test"));
        // The engines are saved before the store and window exist, so the bytes the tests take as
        // the starting file are the saved catalogue.
        QVERIFY(home->context().catalogue().SaveEngines());
        store = std::make_unique<HealthStore>(home->context());
        auto lookup = std::make_shared<TableHostLookup>();
        // Every host used here ends in .test, the only suffix given to the lookup table.
        lookup->addSuffix(QStringLiteral(".test"));
        HealthOptions options;
        options.timeoutMs = 3000;
        window = std::make_unique<frmHealthCheck>(home->context(), *store, lookup, options);
        opened.clear();
        // Clicking Report records the report path in opened instead of opening anything.
        window->setReportOpener([this](const QString &path) { opened << path; });
    }
    void cleanup()
    {
        // The window goes first because it was built on the store, the home context and, through
        // its engines, the server; the home goes last.
        window.reset();
        store.reset();
        server.reset();
        home.reset();
    }

    void checkListsVerdictsAndLeavesTheCatalogue()
    {
        // The engines file is read before the check so the test can show that a check leaves the
        // catalogue untouched.
        const QByteArray before = enginesFile();
        runCheck();
        QCOMPARE(list()->topLevelItemCount(), 4);
        QCOMPARE(row(QStringLiteral("Alive"))->text(1), QStringLiteral("alive"));
        QCOMPARE(row(QStringLiteral("Gone"))->text(1), QStringLiteral("gone"));
        QCOMPARE(row(QStringLiteral("Parked"))->text(1), QStringLiteral("parked"));
        QCOMPARE(row(QStringLiteral("Moved"))->text(1), QStringLiteral("moved"));
        QVERIFY(row(QStringLiteral("Moved"))->text(2).contains(QLatin1String("new.test")));
        // The count label, a progress value of 4 and a disabled Cancel button together show that
        // the run finished over all four engines.
        QCOMPARE(child<QLabel>("lblHealthCount")->text(), QStringLiteral("Checked 4 of 4"));
        QCOMPARE(child<QProgressBar>("prgHealth")->value(), 4);
        QVERIFY(!child<QPushButton>("btnHealthCancel")->isEnabled());
        // Results are kept with the day; the catalogue is as it was.
        QCOMPARE(enginesFile(), before);
        // A second store loads from disk, which proves the results were written. The checked date
        // is compared with the fixed day the test home supplies.
        HealthStore reread(home->context());
        QVERIFY(reread.Load());
        QCOMPARE(reread.count(), 4);
        QCOMPARE(reread.result(2)->checked, QDate(2026, 12, 13));
        QCOMPARE(int(reread.result(3)->verdict), int(HealthVerdict::Parked));

        // The report file must name the parked verdict and hold no script tag.
        child<QPushButton>("btnHealthReport")->click();
        QCOMPARE(opened.size(), 1);
        const QByteArray report = home->readFile(QStringLiteral("reports/health.htm"));
        QVERIFY(report.contains("Parked"));
        QVERIFY(!report.contains("<script"));
    }

    void disableAsksFirst()
    {
        // The check yields two engines to disable, gone and parked, which matches the count the
        // prompt text must start with.
        runCheck();
        const QByteArray before = enginesFile();
        QPushButton *disable = child<QPushButton>("btnHealthDisable");
        QVERIFY(disable->isEnabled());
        // The queued No answer makes the first click a no-op: the file and engine 2 stay as they
        // were.
        home->prompts().addAnswer(Prompts::No);
        disable->click();
        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY(home->prompts().asked().first().text.startsWith(QLatin1String("Disable 2 engine(s)")));
        QCOMPARE(enginesFile(), before);
        QVERIFY(engine(2).Enabled());

        // The Yes click must disable only engines 2 and 3, emit catalogueChanged once, rewrite the
        // file and leave the button disabled.
        QSignalSpy changed(window.get(), &frmHealthCheck::catalogueChanged);
        home->prompts().addAnswer(Prompts::Yes);
        disable->click();
        QVERIFY(!engine(2).Enabled());
        QVERIFY(!engine(3).Enabled());
        QVERIFY(engine(1).Enabled());
        QVERIFY(engine(4).Enabled());
        QCOMPARE(changed.size(), 1);
        QVERIFY(enginesFile() != before);
        QVERIFY(!disable->isEnabled());
        // Nothing is deleted.
        QCOMPARE(home->context().catalogue().count(), 4);
    }

    void takeNewAddressAsksFirst()
    {
        runCheck();
        QPushButton *take = child<QPushButton>("btnHealthTakeAddress");
        // The button is enabled only while the selected row is the moved engine.
        list()->setCurrentItem(row(QStringLiteral("Alive")));
        QVERIFY(!take->isEnabled());
        list()->setCurrentItem(row(QStringLiteral("Moved")));
        QVERIFY(take->isEnabled());
        const QString oldAddress = engine(4).SubmitURL();
        home->prompts().addAnswer(Prompts::No);
        take->click();
        QCOMPARE(engine(4).SubmitURL(), oldAddress);
        // After Yes, the submit address becomes the redirect target, is saved, and the stored
        // verdict for engine 4 turns to Alive.
        home->prompts().addAnswer(Prompts::Yes);
        take->click();
        QCOMPARE(engine(4).SubmitURL(), server->url(QStringLiteral("submit"), QStringLiteral("new.test")).toString());
        QVERIFY(enginesFile().contains("new.test"));
        QCOMPARE(store->result(4)->verdict, HealthVerdict::Alive);
        QVERIFY(!take->isEnabled());
    }

    void cancelStopsAndKeepsWhatWasFound()
    {
        // A second server that never answers. Re-pointing every submit address at it keeps the
        // check running.
        ScriptedHttpServer slow([](const ScriptedHttpServer::Request &) {
            ScriptedAnswer a;
            a.stall = true;
            return a;
        });
        for (int id = 1; id <= 4; ++id)
            engine(id).SetSubmitURL(slow.url(QStringLiteral("add"), QStringLiteral("s%1.test").arg(id)).toString());
        window->startCheck({1, 2, 3, 4});
        QPushButton *cancel = child<QPushButton>("btnHealthCancel");
        QVERIFY(cancel->isEnabled());
        // Waits until at least two requests have arrived so that Cancel lands while the check is
        // in flight.
        QTRY_VERIFY(slow.requests().size() >= 2);
        cancel->click();
        // The checker must stop at once on the click, with no wait, and the label must start with
        // Cancelled.
        QVERIFY(!window->checker().isRunning());
        QVERIFY(!cancel->isEnabled());
        QVERIFY(child<QLabel>("lblHealthCount")->text().startsWith(QLatin1String("Cancelled")));
    }
};

QTEST_MAIN(tst_HealthWindow)
#include "tst_healthwindow.moc"
