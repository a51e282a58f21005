/*
 * Checks `HealthChecker`, which takes jobs of engine id, page kind and address, fetches each page
 * over HTTP through a host lookup, and emits `resultReady` with a verdict and a reason, then
 * `finished`, with `progress` counting along the way. Every case talks to a `ScriptedHttpServer`
 * on the loopback, and the lookup sends names ending in ".test" there, so host names, redirects
 * between hosts and per-host limits can all be tested without a real name service. Further cases
 * check how `HealthJobFor` picks an engine's address, how `HealthStore` keeps results apart from
 * the catalogue file, and how `HealthReport` escapes text in its HTML.
 */
#include "catalogue/clsSearchEngine.h"
#include "online/HealthChecker.h"
#include "online/HealthReport.h"
#include "online/HealthStore.h"

#include "ScriptedHttpServer.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <memory>

namespace {

// A page with form fields and a submit button, which the checker is expected to judge alive.
const QByteArray kAlivePage = "<html><head><title>Add your site</title></head><body>"
                              "<form action=\"/add\"><input name=\"url\"><input name=\"title\"><textarea name=\"d\"></textarea>"
                              "<input type=\"submit\"></form></body></html>";
// Only the title wording sets this apart from a live page; it is expected to read as parked.
const QByteArray kParkedPage = "<html><head><title>This domain is for sale!</title></head><body>"
                               "<p>Buy this domain today.</p></body></html>";
// The password field marks this as a login form, so a 200 answer still gives a login-needed
// verdict.
const QByteArray kLoginPage = "<html><head><title>Members</title></head><body><form method=\"post\" action=\"/login\">"
                              "<input type=\"text\" name=\"user\"><input type=\"password\" name=\"pass\">"
                              "<input type=\"checkbox\" name=\"remember\"><input type=\"submit\" value=\"Log in\">"
                              "</form></body></html>";

// Names ending in ".test" reach the loopback; every other name is not found.
std::shared_ptr<TableHostLookup> loopbackLookup()
{
    auto lookup = std::make_shared<TableHostLookup>();
    lookup->addSuffix(QStringLiteral(".test"));
    return lookup;
}

HealthOptions quickOptions()
{
    HealthOptions options;
    // A short time-out keeps the stall case fast; the reason then reports it as "0.4 s".
    options.timeoutMs = 400;
    return options;
}

// Runs the checker over `jobs` to its end and hands back the results in order.
QList<HealthResult> runAll(HealthChecker &checker, const QList<HealthJob> &jobs)
{
    QList<HealthResult> results;
    // The lambda writes into a local list by reference, so the connection is dropped before
    // returning to keep later signals from reaching that list.
    const QMetaObject::Connection c =
        QObject::connect(&checker, &HealthChecker::resultReady, [&results](const HealthResult &r) { results << r; });
    // The spy exists before `start`, so a `finished` sent during `start` itself is caught, which
    // is why the wait only runs when nothing has arrived yet.
    QSignalSpy finished(&checker, &HealthChecker::finished);
    checker.start(jobs);
    if (finished.isEmpty())
        finished.wait(15000);
    QObject::disconnect(c);
    return results;
}

HealthResult checkOne(const QString &url, PageKind page = PageKind::Submit)
{
    HealthChecker checker(loopbackLookup(), quickOptions());
    // Engine id 42 is a marker that `verdicts` checks comes back in the result.
    const QList<HealthResult> results = runAll(checker, {{42, page, url}});
    // `value(0)` gives a default result when nothing arrived, so an empty run fails on the
    // comparisons rather than on an out-of-range access.
    return results.value(0);
}

quint16 closedPort()
{
    // Port 0 lets the system pick a free port; closing the server right away leaves a port with
    // nothing listening, so a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

class tst_HealthCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void verdicts_data();
    void verdicts();
    void movedToAnotherHost();
    void headRefusedFallsBackToGet_data();
    void headRefusedFallsBackToGet();
    void eachPageIsAskedOnce();
    void largeBodyIsCapped();
    void closedPortIsGone();
    void unresolvableNameSendsNothing();
    void connectionLimits();
    void cancelStopsAtOnce();
    void jobForEngine();
    void storeRoundTrip();
    void reportEscapes();
};

// One server per case, answering every request the same way.
void tst_HealthCheck::verdicts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // When `stall` is true the server takes the request but never answers, so only the checker's
    // time-out can end it.
    QTest::addColumn<bool>("stall");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("reasonPart");

    QTest::newRow("alive") << 200 << kAlivePage << false << int(HealthVerdict::Alive) << "200";
    QTest::newRow("404") << 404 << QByteArray("nope") << false << int(HealthVerdict::Gone) << "404";
    QTest::newRow("410") << 410 << QByteArray("gone") << false << int(HealthVerdict::Gone) << "410";
    // A server error counts as broken rather than gone, and its reason starts with "Server error
    // (500".
    QTest::newRow("500") << 500 << QByteArray("oops") << false << int(HealthVerdict::Broken) << "Server error (500";
    // An empty 401 answer is enough for a login-needed verdict; no body is read for it.
    QTest::newRow("401") << 401 << QByteArray() << false << int(HealthVerdict::LoginNeeded) << "401";
    QTest::newRow("stall past the time-out") << 200 << QByteArray() << true << int(HealthVerdict::Broken) << "No answer within 0.4 s";
    // Here, and in the next row, the status is 200 and the verdict comes from the body alone.
    QTest::newRow("parked") << 200 << kParkedPage << false << int(HealthVerdict::Parked) << "title says 'domain is for sale'";
    QTest::newRow("login page") << 200 << kLoginPage << false << int(HealthVerdict::LoginNeeded) << "login form";
}

void tst_HealthCheck::verdicts()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stall);
    QFETCH(int, verdict);
    QFETCH(QString, reasonPart);

    ScriptedHttpServer server([&](const ScriptedHttpServer::Request &) {
        ScriptedAnswer a = htmlAnswer(body, status, status == 200 ? "OK" : "Status");
        // Every answer sets a cookie, so the loop below can check that the checker never sends one
        // back.
        a.headers.append(std::make_pair(QByteArray("Set-Cookie"), QByteArray("session=1; Path=/")));
        a.stall = stall;
        return a;
    });
    QVERIFY(server.isListening());
    const HealthResult result = checkOne(server.url(QStringLiteral("submit")).toString());
    QCOMPARE(result.engineId, 42);
    QCOMPARE(int(result.verdict), verdict);
    QVERIFY2(result.reason.contains(reasonPart), qPrintable(result.reason));
    QVERIFY(!server.requests().isEmpty());
    for (const ScriptedHttpServer::Request &r : server.requests()) {
        QCOMPARE(r.userAgent, QByteArray("QMK"));
        QVERIFY2(r.cookie.isEmpty(), "no cookie goes out, also not one the server set");
    }
    // One capped GET per page: the page is read for its signs anyway.
    QCOMPARE(server.requestLines(), QStringList({"GET /submit"}));
}

void tst_HealthCheck::movedToAnotherHost()
{
    ScriptedHttpServer target([](const ScriptedHttpServer::Request &) { return htmlAnswer(kAlivePage); });
    ScriptedHttpServer old([&](const ScriptedHttpServer::Request &) {
        // The 301 points at the target server under a different host name, which makes the verdict
        // moved rather than alive.
        return redirectAnswer(target.url(QStringLiteral("add"), QStringLiteral("newhome.test")).toEncoded(), 301);
    });
    const HealthResult result = checkOne(old.url(QStringLiteral("submit"), QStringLiteral("oldhome.test")).toString());
    QCOMPARE(int(result.verdict), int(HealthVerdict::Moved));
    QCOMPARE(result.newUrl, target.url(QStringLiteral("add"), QStringLiteral("newhome.test")).toString());
    // The target did get a request carrying the new host name and port, so the checker followed
    // the redirect through the lookup before giving its verdict.
    QCOMPARE(target.requests().first().host, QByteArray("newhome.test:") + QByteArray::number(target.port()));

    // A redirect inside the same site is followed and is no move; a loop is broken.
    ScriptedHttpServer same([](const ScriptedHttpServer::Request &r) {
        // The relative redirects keep the host name, so /old to /new stays inside the site, while
        // /a and /b send each other back and forth.
        if (r.path == QLatin1String("/old"))
            return redirectAnswer("/new");
        if (r.path == QLatin1String("/a"))
            return redirectAnswer("/b");
        if (r.path == QLatin1String("/b"))
            return redirectAnswer("/a");
        return htmlAnswer(kAlivePage);
    });
    const HealthResult followed = checkOne(same.url(QStringLiteral("old"), QStringLiteral("www.site.test")).toString());
    QVERIFY2(followed.verdict == HealthVerdict::Alive, qPrintable(followed.reason));
    const HealthResult loop = checkOne(same.url(QStringLiteral("a")).toString());
    QCOMPARE(int(loop.verdict), int(HealthVerdict::Broken));
    // A loop ends as broken, with a reason starting "Redirect loop", rather than being followed
    // forever.
    QVERIFY2(loop.reason.startsWith(QLatin1String("Redirect loop")), qPrintable(loop.reason));
}

void tst_HealthCheck::headRefusedFallsBackToGet_data()
{
    // 0 stands for no status: the server drops the connection on a HEAD request instead of
    // answering.
    QTest::addColumn<int>("headStatus");
    QTest::newRow("405") << 405;
    QTest::newRow("501") << 501;
    QTest::newRow("dropped") << 0;
}

void tst_HealthCheck::headRefusedFallsBackToGet()
{
    QFETCH(int, headStatus);
    ScriptedHttpServer server([&](const ScriptedHttpServer::Request &r) {
        if (r.method != "HEAD")
            return htmlAnswer(kAlivePage);
        ScriptedAnswer refused = htmlAnswer("no HEAD here", headStatus, "Refused");
        refused.drop = headStatus == 0;
        return refused;
    });
    HealthOptions options = quickOptions();
    // With `headFirst` the checker tries HEAD before GET; the other cases leave it off and send
    // only a GET.
    options.headFirst = true;
    HealthChecker checker(loopbackLookup(), options);
    const QList<HealthResult> results = runAll(checker, {{42, PageKind::Submit, server.url(QStringLiteral("add")).toString()}});
    QCOMPARE(results.size(), 1);
    const HealthResult result = results.first();
    QCOMPARE(int(result.verdict), int(HealthVerdict::Alive));
    // Qt itself sends a dropped HEAD once more before it gives up on it.
    QCOMPARE(server.requestLines().first(), QStringLiteral("HEAD /add"));
    QCOMPARE(server.requestLines().last(), QStringLiteral("GET /add"));
    // However many HEAD requests went out, the fallback sends exactly one GET.
    QCOMPARE(server.requestLines().count(QStringLiteral("GET /add")), 1);
}

void tst_HealthCheck::eachPageIsAskedOnce()
{
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &r) {
        return r.path == QLatin1String("/parked") ? htmlAnswer(kParkedPage) : htmlAnswer(kAlivePage);
    });
    HealthChecker checker(loopbackLookup(), quickOptions());
    const QList<HealthResult> results = runAll(checker, {{1, PageKind::Submit, server.url(QStringLiteral("add")).toString()},
                                                         {2, PageKind::Home, server.url(QStringLiteral("parked")).toString()}});
    QCOMPARE(results.size(), 2);
    QCOMPARE(int(results.at(0).verdict), int(HealthVerdict::Alive));
    QCOMPARE(int(results.at(1).verdict), int(HealthVerdict::Parked));
    // Two jobs give exactly two GET requests, one per page, in job order, with no second request
    // to the same page.
    QCOMPARE(server.requestLines(), QStringList({"GET /add", "GET /parked"}));
}

void tst_HealthCheck::largeBodyIsCapped()
{
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
        ScriptedAnswer a = htmlAnswer(QByteArray());
        // The server offers 50 MiB, far more than the checker should read of one page.
        a.streamedBytes = 50LL * 1024 * 1024;
        return a;
    });
    HealthOptions options = quickOptions();
    // A long time-out makes sure that the size cap, not the clock, ends the read.
    options.timeoutMs = 10000;
    HealthChecker checker(loopbackLookup(), options);
    const QList<HealthResult> results = runAll(checker, {{1, PageKind::Submit, server.url().toString()}});
    QCOMPARE(results.size(), 1);
    QCOMPARE(int(results.first().verdict), int(HealthVerdict::Alive));
    QCOMPARE(server.requestLines(), QStringList({"GET /"}));
    // Let the server go on as far as it can: the reader has stopped.
    QTest::qWait(200);
    // Fewer than 8 MiB streamed shows the reader closed the connection long before the 50 MiB were
    // sent.
    QVERIFY2(server.bytesStreamed() < 8 * 1024 * 1024, qPrintable(QString::number(server.bytesStreamed())));
}

void tst_HealthCheck::closedPortIsGone()
{
    const HealthResult result = checkOne(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    QCOMPARE(int(result.verdict), int(HealthVerdict::Gone));
    // A refused connection counts as gone, with the reason stated exactly.
    QCOMPARE(result.reason, QStringLiteral("Connection refused"));
}

void tst_HealthCheck::unresolvableNameSendsNothing()
{
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &) { return htmlAnswer(kAlivePage); });
    const HealthResult result =
        checkOne(QStringLiteral("http://no-such-name.example:%1/submit").arg(server.port()));
    QCOMPARE(int(result.verdict), int(HealthVerdict::Gone));
    QCOMPARE(result.reason, QStringLiteral("Host name not found: no-such-name.example"));
    QVERIFY(server.requests().isEmpty());
}

void tst_HealthCheck::connectionLimits()
{
    // These counters follow how many requests are open at once, both in total and per Host header.
    int inFlight = 0;
    int mostInFlight = 0;
    QHash<QByteArray, int> perHost;
    int mostPerHost = 0;
    ScriptedHttpServer *serverPtr = nullptr;
    ScriptedHttpServer server([&](const ScriptedHttpServer::Request &r) {
        mostInFlight = qMax(mostInFlight, ++inFlight);
        mostPerHost = qMax(mostPerHost, ++perHost[r.host]);
        ScriptedAnswer a = htmlAnswer(kAlivePage);
        a.delayMs = 30;
        // The counts drop 1 ms before the 30 ms answer goes out, so a request sent after this
        // answer is not counted as overlapping it; the server is the timer's context, so the timer
        // ends with the server.
        QTimer::singleShot(29, serverPtr, [&, host = r.host] {
            --inFlight;
            --perHost[host];
        });
        return a;
    });
    serverPtr = &server;
    HealthOptions options;
    // At most three connections may be open at once across all hosts.
    options.maxConnections = 3;
    HealthChecker checker(loopbackLookup(), options);
    QList<HealthJob> jobs;
    for (int i = 0; i < 24; ++i)
        jobs.append({i + 1, PageKind::Submit, server.url(QString(), QStringLiteral("e%1.test").arg(i % 4)).toString()});
    QSignalSpy progress(&checker, &HealthChecker::progress);
    const QList<HealthResult> results = runAll(checker, jobs);
    QCOMPARE(results.size(), 24);
    for (const HealthResult &r : results)
        QCOMPARE(int(r.verdict), int(HealthVerdict::Alive));
    // No host ever gets a second request while one is still open.
    QCOMPARE(mostPerHost, 1);
    QVERIFY(mostInFlight <= 3);
    QVERIFY2(mostInFlight >= 2, "hosts are checked side by side");
    // The last progress signal carries 24 for both of its values, once every job is done.
    QCOMPARE(progress.last().at(0).toInt(), 24);
    QCOMPARE(progress.last().at(1).toInt(), 24);
}

void tst_HealthCheck::cancelStopsAtOnce()
{
    ScriptedHttpServer server([](const ScriptedHttpServer::Request &) {
        ScriptedAnswer a;
        a.stall = true;
        return a;
    });
    HealthOptions options;
    // A 60 s time-out means only `cancel` can end these stalled jobs within the test.
    options.timeoutMs = 60000;
    HealthChecker checker(loopbackLookup(), options);
    QList<HealthJob> jobs;
    // Ten different host names let several jobs be open at once, so the cancel hits jobs still in
    // flight.
    for (int i = 0; i < 10; ++i)
        jobs.append({i + 1, PageKind::Submit, server.url(QString(), QStringLiteral("h%1.test").arg(i)).toString()});
    QSignalSpy results(&checker, &HealthChecker::resultReady);
    QSignalSpy finished(&checker, &HealthChecker::finished);
    checker.start(jobs);
    // Waiting for two requests makes sure jobs are really open when `cancel` runs.
    QTRY_VERIFY(server.requests().size() >= 2);
    checker.cancel();
    // `finished` has already been sent once `cancel` returns, with a true first argument.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(!checker.isRunning());
    QTest::qWait(100);
    // Even after waiting, the cancelled jobs send no results and no second `finished`.
    QCOMPARE(results.size(), 0);
    QCOMPARE(finished.size(), 1);
}

void tst_HealthCheck::jobForEngine()
{
    TestHome home;
    clsSearchEngine engine(home.context());
    engine.SetId(7);
    engine.SetBaseURL(QStringLiteral("http://home.test/"));
    // No submit address is set yet, so the order list decides, and it names Login page before Home
    // page.
    engine.SetLoginURL(QStringLiteral("http://home.test/login"));
    const QStringList order = {QStringLiteral("Login page"), QStringLiteral("Home page")};
    HealthJob job = HealthJobFor(engine, order);
    QCOMPARE(job.engineId, 7);
    QCOMPARE(int(job.page), int(PageKind::Login));
    QCOMPARE(job.url, QStringLiteral("http://home.test/login"));
    // Once a submit address is set, it wins over the order list, and the spaces around it are
    // trimmed.
    engine.SetSubmitURL(QStringLiteral(" http://home.test/add "));
    job = HealthJobFor(engine, order);
    QCOMPARE(int(job.page), int(PageKind::Submit));
    QCOMPARE(job.url, QStringLiteral("http://home.test/add"));
}

void tst_HealthCheck::storeRoundTrip()
{
    TestHome home;
    // A copy of the catalogue file is kept so the end of the test can show that saving results
    // left it as it was.
    const QByteArray engines = home.readFile(QStringLiteral("data/engines.ini"));
    {
        HealthStore store(home.context());
        QVERIFY(store.Load());
        QCOMPARE(store.count(), 0);
        store.setResult({5, PageKind::Home, QStringLiteral("http://a.test/"), HealthVerdict::Moved,
                         QStringLiteral("Redirected to another host"), QStringLiteral("http://b.test/"), 301,
                         QDate(2026, 12, 13)});
        store.setResult({3, PageKind::Submit, QStringLiteral("http://c.test/add"), HealthVerdict::Gone,
                         QStringLiteral("404 Not Found\nreally"), QString(), 404, QDate(2026, 12, 12)});
        QVERIFY(store.Save());
    }
    HealthStore again(home.context());
    QVERIFY(again.Load());
    QCOMPARE(again.count(), 2);
    // Results come back in the order they were set, not sorted by engine id.
    QCOMPARE(again.results().first().engineId, 5);
    // `result` gives a pointer that is null when no result is kept for that id, hence the check
    // before using it.
    const HealthResult *moved = again.result(5);
    QVERIFY(moved);
    QCOMPARE(int(moved->verdict), int(HealthVerdict::Moved));
    QCOMPARE(int(moved->page), int(PageKind::Home));
    QCOMPARE(moved->newUrl, QStringLiteral("http://b.test/"));
    QCOMPARE(moved->checked, QDate(2026, 12, 13));
    QCOMPARE(again.result(3)->reason, QStringLiteral("404 Not Found\nreally"));
    // The summary line shows the check date as day.month.year, the verdict, the reason in brackets
    // and the new address.
    QCOMPARE(HealthSummaryLine(*moved),
             QStringLiteral("Check of 13.12.2026: moved (Redirected to another host) to http://b.test/"));
    // The catalogue file is not touched by keeping results.
    QCOMPARE(home.readFile(QStringLiteral("data/engines.ini")), engines);
}

void tst_HealthCheck::reportEscapes()
{
    // Both the address and the reason hold markup, so the report must escape them and must not
    // turn the address into a link.
    HealthResult result{9, PageKind::Submit, QStringLiteral("javascript:alert(1)"), HealthVerdict::Broken,
                        QStringLiteral("<script>alert('x')</script>"), QString(), 0, QDate(2026, 12, 13)};
    const QString html = QString::fromUtf8(HealthReport::Html({{QStringLiteral("A & <B>"), result}}, QDate(2026, 12, 13)));
    QVERIFY(!html.contains(QLatin1String("<script")));
    QVERIFY(html.contains(QLatin1String("&lt;script&gt;")));
    QVERIFY(html.contains(QLatin1String("A &amp; &lt;B&gt;")));
    // The address is kept as text, because only web addresses are turned into links.
    QVERIFY2(!html.contains(QLatin1String("href=\"javascript")), "only web addresses become links");
    TestHome home;
    const QString path = home.context().filePath(HealthReport::FileName());
    // `Write` builds the same report and stores it at the path, reporting success with true.
    QVERIFY(HealthReport::Write(path, {{QStringLiteral("A"), result}}, QDate(2026, 12, 13)));
    QVERIFY(QFile::exists(path));
}

QTEST_MAIN(tst_HealthCheck)
#include "tst_healthcheck.moc"
