/*
 * Tests the HTTP client and the service request builders against a loopback server that each test
 * starts. fetch starts a download, connects to the job's finished signal, then turns the event
 * loop until the signal arrives, counting the turns. init sets a 5 s time-out, a 64 KiB body limit
 * and at most 3 redirects, and a few tests shorten the time-out to 400 ms. The mapping from system
 * name and version to the service's OS name is also checked.
 */
#include "OnlineTestSupport.h"
#include "online/OsName.h"
#include "online/ServiceRequests.h"

#include <QtTest>

// The one HTTP client and the requests built on it, against a server on
// 127.0.0.1 that the test starts. Nothing else is ever contacted.
class TestHttpClient : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<HttpClient> client;

    struct Outcome {
        DownloadResult result;
        bool finished = false;
        bool finishedAtOnce = false; // before DownloadURL returned: the call would block
        // Event-loop turns reported by turnEventLoopUntil; the stall case expects more than 10.
        int ticks = 0;
    };
    Outcome fetch(const QUrl &url)
    {
        Outcome outcome;
        DownloadJob *job = client->DownloadURL(url);
        // The lambda writes into the local outcome by reference. fetch waits for finished before
        // returning so the write lands while outcome exists.
        QObject::connect(job, &DownloadJob::finished, [&outcome](const DownloadResult &result) {
            outcome.result = result;
            outcome.finished = true;
        });
        outcome.finishedAtOnce = outcome.finished;
        outcome.ticks = turnEventLoopUntil([&outcome] { return outcome.finished; });
        return outcome;
    }
    // Derives the base from the server root through serviceBaseUrl, the same cleaning a configured
    // address goes through.
    QUrl base() const { return serviceBaseUrl(server->url(QString()).toString()); }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<LoopbackHttpServer>(QString());
        QVERIFY(server->isListening());
        client = std::make_unique<HttpClient>();
        // The limits are given in the order time-out, maximum body bytes, maximum redirects.
        client->setLimits({/*timeoutMs*/ 5000, /*maxBytes*/ 64 * 1024, /*maxRedirects*/ 3});
    }
    void cleanup()
    {
        client.reset();
        server.reset();
    }

    void newsRequestArrivesExactly()
    {
        server->setHandler([](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.body = "[News]\r\nID=1\r\n";
            return reply;
        });
        // The request must go out as a GET of exactly the news path with the id as u, with the
        // expected user-agent and no-cache header, and with no cookie.
        const Outcome outcome = fetch(newsRequestUrl(base(), QStringLiteral("1234567")));
        QVERIFY(outcome.finished);
        QVERIFY(outcome.result.ok);
        QCOMPARE(outcome.result.text(), QStringLiteral("[News]\r\nID=1\r\n"));
        QCOMPARE(server->received().size(), 1);
        const LoopbackRequest &request = server->received().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/remote/news.php?u=1234567"));
        QCOMPARE(request.headers.value("user-agent"), QByteArray("QMK"));
        QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
        QVERIFY(!request.headers.contains("cookie"));
    }

    void baseAddressWithPathKeepsIt()
    {
        // With a trailing slash on the base, /svc/ is kept and the service path is appended after
        // it.
        const QUrl request = newsRequestUrl(serviceBaseUrl(QStringLiteral("https://example.invalid/svc/")),
                                            QStringLiteral("42"));
        QCOMPARE(request.toString(), QStringLiteral("https://example.invalid/svc/remote/news.php?u=42"));
    }

    void serviceBaseAddress_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("http") << "http://127.0.0.1:8080" << true;
        QTest::newRow("https with path") << " https://example.invalid/x/ " << true;
        QTest::newRow("ftp") << "ftp://example.invalid" << false;
        QTest::newRow("file") << "file:///etc" << false;
        QTest::newRow("no host") << "http://" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("with query") << "http://example.invalid/?a=b" << false;
    }
    void serviceBaseAddress()
    {
        QFETCH(QString, configured);
        QFETCH(bool, usable);
        QCOMPARE(!serviceBaseUrl(configured).isEmpty(), usable);
        QCOMPARE(!newsRequestUrl(serviceBaseUrl(configured), QStringLiteral("1")).isEmpty(), usable);
    }

    // Every value reaches the server whole, whatever characters it holds.
    void feedbackValuesArriveWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rating") << "RATING";
        QTest::newRow("bug") << "BUG";
        QTest::newRow("other") << "OTHER";
    }
    void feedbackValuesArriveWhole()
    {
        QFETCH(QString, kind);
        // Holds query delimiters, a literal percent escape, CR LF and non-ASCII text. If any of
        // them were sent raw, the server would split or alter the values.
        const QString tricky = QStringLiteral("a&b=c#d+e f%20g\r\nzweite Zeile: äöü € 漢字 ?/");
        const QString email = QStringLiteral("me+tag@example.invalid&x=1");
        QueryItems message;
        QList<std::pair<QString, QString>> expected;
        if (kind == QLatin1String("RATING")) {
            message = ratingFeedback(tricky, QStringLiteral("=="), QStringLiteral("##\n"), 2, 5);
            expected = {{"t", "RATING"}, {"t1", tricky}, {"t2", "=="}, {"t3", "##\n"}, {"r1", "2"}, {"r2", "5"}};
        } else if (kind == QLatin1String("BUG")) {
            message = bugFeedback(email, tricky);
            expected = {{"t", "BUG"}, {"e", email}, {"t1", tricky}};
        } else {
            message = otherFeedback(email, tricky);
            expected = {{"t", "OTHER"}, {"e", email}, {"t1", tricky}};
        }
        // Prepending in reverse puts u, s and v ahead of the kind's own items, the order
        // decodedQuery reports.
        expected.prepend({"v", "1.0.103"});
        expected.prepend({"s", "Linux"});
        expected.prepend({"u", "998877"});
        server->setHandler([](const LoopbackRequest &) { return LoopbackReply(); });
        const Outcome outcome = fetch(
            feedbackRequestUrl(base(), QStringLiteral("998877"), QStringLiteral("Linux"), programVersion(), message));
        QVERIFY(outcome.result.ok);
        QCOMPARE(server->received().size(), 1);
        const LoopbackRequest &request = server->received().first();
        QCOMPARE(request.path, QByteArray("/remote/feedback.php"));
        QCOMPARE(decodedQuery(request.query), expected);
        // Besides decoding to the same values, the raw query must hold none of these characters.
        // Unencoded, they would be read as separators, a fragment, a space or a line end.
        for (char raw : {' ', '#', '+', '\r', '\n'})
            QVERIFY2(!request.query.contains(raw), request.query.constData());
        QCOMPARE(request.headers.value("user-agent"), QByteArray("QMK"));
        QCOMPARE(request.headers.value("cache-control"), QByteArray("no-cache"));
    }

    void ratingWithOnlyOneListSet()
    {
        // Empty texts still produce every key, and a zero rating is sent as 0.
        const QueryItems items = ratingFeedback(QString(), QString(), QString(), 2, 0);
        const QueryItems expected = {{"t", "RATING"}, {"t1", ""}, {"t2", ""}, {"t3", ""}, {"r1", "2"}, {"r2", "0"}};
        QCOMPARE(items, expected);
        const QueryItems bug = bugFeedback(QString(), QStringLiteral("crash"));
        QCOMPARE(bug, (QueryItems{{"t", "BUG"}, {"e", ""}, {"t1", "crash"}}));
    }

    // A proxy set for the system never carries a request to this machine.
    void loopbackBypassesTheSystemProxy()
    {
        // The variable is saved and restored by hand. The restore runs before the QVERIFY checks,
        // because a failing check returns early and would leave the proxy set.
        const QByteArray before = qgetenv("http_proxy");
        qputenv("http_proxy", "http://127.0.0.1:1"); // a closed port: any use of it fails
        server->setHandler([](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.body = "direct";
            return reply;
        });
        const Outcome outcome = fetch(server->url(QStringLiteral("x")));
        if (before.isNull())
            qunsetenv("http_proxy");
        else
            qputenv("http_proxy", before);
        QVERIFY2(outcome.result.ok, qPrintable(outcome.result.error));
        QCOMPARE(outcome.result.text(), QStringLiteral("direct"));
    }

    void sameSchemeRedirectIsFollowed()
    {
        // The relative Location /there resolves against the same loopback server.
        server->setHandler([](const LoopbackRequest &request) {
            LoopbackReply reply;
            if (request.path == "/moved") {
                reply.status = "302 Found";
                reply.headers = {{"Location", "/there"}};
            } else {
                reply.body = "arrived";
            }
            return reply;
        });
        const Outcome outcome = fetch(server->url(QStringLiteral("moved")));
        QVERIFY(outcome.result.ok);
        QCOMPARE(outcome.result.text(), QStringLiteral("arrived"));
    }

    // Each failure gives "" and a reason, soon, while the event loop turns.
    void failuresGiveEmptyText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("stall past the time-out") << "stall";
        QTest::newRow("500") << "500";
        QTest::newRow("404") << "404";
        QTest::newRow("50 MB announced") << "big";
        QTest::newRow("50 MB unannounced") << "big-unannounced";
        QTest::newRow("redirect loop") << "loop";
        QTest::newRow("redirect to ftp") << "ftp";
        QTest::newRow("redirect to file") << "file";
        QTest::newRow("closed port") << "closed";
        QTest::newRow("not a web address") << "scheme";
    }
    void failuresGiveEmptyText()
    {
        QFETCH(QString, kind);
        const QByteArray port = QByteArray::number(server->port());
        // The closed and scheme kinds never reach this handler, so it leaves their reply at the
        // default.
        server->setHandler([kind, port](const LoopbackRequest &) {
            LoopbackReply reply;
            if (kind == QLatin1String("stall")) {
                reply.stall = true; // past the short time-out set below
            } else if (kind == QLatin1String("500")) {
                reply.status = "500 Internal Server Error";
                reply.body = "[News]\r\nID=9\r\n";
            } else if (kind == QLatin1String("404")) {
                reply.status = "404 Not Found";
                reply.body = "gone";
            } else if (kind.startsWith(QLatin1String("big"))) {
                // 50 MB is far above the 64 KiB limit. withLength announces the size in the header
                // only for big, so big-unannounced has to be stopped while reading.
                reply.body = QByteArray(50 * 1024 * 1024, 'x');
                reply.withLength = kind == QLatin1String("big");
            } else if (kind == QLatin1String("loop")) {
                reply.status = "302 Found";
                reply.headers = {{"Location", "/again"}};
            } else if (kind == QLatin1String("ftp")) {
                reply.status = "302 Found";
                reply.headers = {{"Location", "ftp://127.0.0.1:" + port + "/news"}};
            } else if (kind == QLatin1String("file")) {
                reply.status = "301 Moved Permanently";
                reply.headers = {{"Location", "file:///etc/hostname"}};
            }
            return reply;
        });
        QUrl url = server->url(QStringLiteral("remote/news.php?u=1"));
        if (kind == QLatin1String("stall")) {
            client->setLimits({400, 64 * 1024, 3});
        } else if (kind == QLatin1String("closed")) {
            // Listening on port 0 picks a free port. Closing the listener leaves a port number on
            // which nothing answers.
            QTcpServer spare;
            QVERIFY(spare.listen(QHostAddress::LocalHost, 0));
            url.setPort(spare.serverPort());
            spare.close();
        } else if (kind == QLatin1String("scheme")) {
            url = QUrl(QStringLiteral("file:///etc/hostname"));
        }
        const Outcome outcome = fetch(url);
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.result.ok);
        QCOMPARE(outcome.result.text(), QString());
        QVERIFY(outcome.result.body.isEmpty());
        QVERIFY(!outcome.result.error.isEmpty());
        // Even failures found before any connection, such as a file address, are reported later
        // from the event loop, not inside DownloadURL.
        QVERIFY(!outcome.finishedAtOnce);
        if (kind == QLatin1String("stall"))
            QVERIFY2(outcome.ticks > 10, "the event loop did not turn while waiting");
        if (kind == QLatin1String("loop"))
            QCOMPARE(server->received().size(), 4); // the first and three redirects
        // A redirect to another scheme is not followed, so the server sees only the first request.
        if (kind == QLatin1String("ftp") || kind == QLatin1String("file"))
            QCOMPARE(server->received().size(), 1);
    }

    void droppedOwnerCancelsQuietly()
    {
        server->setHandler([](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.stall = true;
            return reply;
        });
        client->setLimits({400, 64 * 1024, 3});
        bool signalled = false;
        {
            QObject owner;
            DownloadJob *job = client->DownloadURL(server->url(QStringLiteral("x")), &owner);
            QObject::connect(job, &DownloadJob::finished, [&signalled] { signalled = true; });
            turnEventLoopUntil([this] { return !server->received().isEmpty(); }, 2000);
        }
        turnEventLoopUntil([] { return false; }, 600);
        QVERIFY(!signalled);
    }

    void osNames_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("name");
        const int w95 = int(WindowsFamily::Win95), nt = int(WindowsFamily::NT);
        // Each row is family, major and minor version and the expected name. Combinations with no
        // name, such as 95 with minor 3 or NT 6.0, give an empty string.
        QTest::newRow("95") << w95 << 4 << 0 << "Windows_95";
        QTest::newRow("98") << w95 << 4 << 10 << "Windows_98";
        QTest::newRow("Me") << w95 << 4 << 90 << "Windows_Millennium";
        QTest::newRow("95 other") << w95 << 4 << 3 << "";
        QTest::newRow("NT 3") << nt << 3 << 51 << "Windows_NT_3.51";
        QTest::newRow("NT 4") << nt << 4 << 0 << "Windows_NT_4.0";
        QTest::newRow("2000") << nt << 5 << 0 << "Windows_2000";
        QTest::newRow("XP") << nt << 5 << 1 << "Windows_XP";
        QTest::newRow("NT 6") << nt << 6 << 0 << "";
    }
    void osNames()
    {
        QFETCH(int, family);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, name);
        QCOMPARE(windowsOSName(WindowsFamily(family), major, minor), name);
    }

    void osNameOfThisSystem()
    {
        // osNameFor takes the system type and kernel version. winnt 10.0 gives an empty name,
        // while an unknown system gives Unknown. The GetOSName check assumes the tests run on
        // Linux.
        QCOMPARE(osNameFor(QStringLiteral("linux"), QStringLiteral("6.1.0")), QStringLiteral("Linux"));
        QCOMPARE(osNameFor(QStringLiteral("winnt"), QStringLiteral("5.1.2600")), QStringLiteral("Windows_XP"));
        QCOMPARE(osNameFor(QStringLiteral("winnt"), QStringLiteral("10.0.19045")), QString());
        QCOMPARE(osNameFor(QStringLiteral("darwin"), QStringLiteral("22.1")), QStringLiteral("Unknown"));
        QCOMPARE(GetOSName(), QStringLiteral("Linux"));
    }
};

QTEST_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
