/*
 * Tests the news check against a loopback service, using a throw-away program folder whose current
 * day is the 13th. The server handler answers with whatever the status and answer members hold, so
 * each test sets them before calling runCheck. runCheck builds a NewsCheck for one run, counts
 * newsToShow signals, waits for finished, and records whether run() sent a request. The settings
 * involved are the service base address, the day of the last download and the id of the last news
 * shown, plus the news file under data.
 */
#include "OnlineTestSupport.h"
#include "TestHome.h"
#include "online/NewsCheck.h"
#include "online/OnlineSettings.h"

#include <QtTest>

// The news check against a loopback service, on a throw-away program folder.
class TestNewsCheck : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<HttpClient> client;
    // Read on every request by the handler, so a test can change the reply after init.
    QByteArray answer;
    QByteArray status = "200 OK";

    SettingsStore &settings() { return home->context().settings(); }

    struct Run {
        // requested is the value run() returns, and shown counts newsToShow signals.
        bool requested = false;
        int shown = 0;
        bool finished = false;
    };
    Run runCheck()
    {
        // Both signals are connected before run() is called, so a finished emitted during run
        // itself, as when no request is made, is still caught.
        NewsCheck check(home->context(), *client);
        Run run;
        connect(&check, &NewsCheck::newsToShow, [&run] { ++run.shown; });
        connect(&check, &NewsCheck::finished, [&run] { run.finished = true; });
        run.requested = check.run(QStringLiteral("4711"));
        turnEventLoopUntil([&run] { return run.finished; });
        return run;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>(QDate(2026, 12, 13));
        server = std::make_unique<LoopbackHttpServer>(QString());
        QVERIFY(server->isListening());
        server->setHandler([this](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.status = status;
            reply.body = answer;
            return reply;
        });
        client = std::make_unique<HttpClient>();
        client->setLimits({5000, 64 * 1024, 3});
        OnlineSettings::setServiceBaseAddress(settings(), server->url(QString()).toString());
        // The default answer carries id 5, a title with markup, a text with two lines and an
        // address. newItemIsStoredAndShown checks how each field reads back.
        answer = "[News]\r\nID=5\r\nTitle=Hello <b>there</b>\r\nText=Line one~~Line two\r\nURL=https://example.invalid/n\r\n";
        status = "200 OK";
    }
    void cleanup()
    {
        client.reset();
        server.reset();
        home.reset();
    }

    // Days of the month on which the check runs, by the day of the last download.
    void dayRule_data()
    {
        QTest::addColumn<int>("lastNews");
        QTest::addColumn<QList<int>>("runsOn");
        auto days = [](int from, int to) {
            QList<int> list;
            for (int d = from; d <= to; ++d)
                list << d;
            return list;
        };
        QTest::newRow("first run") << 100 << days(1, 31);
        // As traced by these rows: after day 10 the check runs from the 17th. After day 20 it runs
        // on every day from the 15th except the 20th. After day 31 it runs from the 4th to the
        // 30th. 100 means never, so every day runs.
        QTest::newRow("10") << 10 << days(17, 31);
        QTest::newRow("20") << 20 << days(15, 19) + days(21, 31);
        QTest::newRow("28") << 28 << days(7, 27) + days(29, 31);
        QTest::newRow("1") << 1 << days(8, 31);
        QTest::newRow("31") << 31 << days(4, 30);
    }
    void dayRule()
    {
        QFETCH(int, lastNews);
        QFETCH(QList<int>, runsOn);
        for (int day = 1; day <= 31; ++day)
            QVERIFY2(newsDayRuleAllows(lastNews, day) == runsOn.contains(day),
                     qPrintable(QStringLiteral("last %1, day %2").arg(lastNews).arg(day)));
    }

    void storedLastNewsThatIsNoDayCountsAsNever()
    {
        // Text that is not a day, and 0, both read back as 100, so the day rule allows any day.
        settings().setValue(SettingsKeys::LastNews, QStringLiteral("x"));
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 100);
        settings().setValue(SettingsKeys::LastNews, QStringLiteral("0"));
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 100);
    }

    void newItemIsStoredAndShown()
    {
        const Run run = runCheck();
        QVERIFY(run.requested);
        QCOMPARE(run.shown, 1);
        QCOMPARE(server->received().size(), 1);
        QCOMPARE(server->received().first().target, QByteArray("/remote/news.php?u=4711"));
        // The stored file is the answer with a CR LF appended, and the .new file must be gone
        // afterwards. The day becomes 13 and the last shown id 5, and nothing is prompted.
        QCOMPARE(home->readFile(QStringLiteral("data/news.ini")), answer + "\r\n");
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("news.ini.new"))));
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 13);
        QCOMPARE(OnlineSettings::lastNewsId(settings()), 5);
        QVERIFY(home->prompts().asked().isEmpty());

        // Reading the file back keeps the title markup as text and turns the text's separator into
        // a line break.
        const std::optional<NewsItem> item = readNewsFile(home->path(), NewsFileName, nullptr);
        QVERIFY(item);
        QCOMPARE(item->id, 5);
        QCOMPARE(item->title, QStringLiteral("Hello <b>there</b>"));
        QVERIFY(item->text.startsWith(QStringLiteral("Line one")));
        QVERIFY(item->text.endsWith(QStringLiteral("Line two")));
        QVERIFY(item->text.contains(QLatin1Char('\n')));
        QCOMPARE(item->url, QStringLiteral("https://example.invalid/n"));
    }

    void storedButNotShown_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("lastShown");
        QTest::addColumn<int>("shown");
        QTest::addColumn<qint64>("lastShownAfter");
        // Rows as body, last shown id, expected shows and id afterwards. Id 0, the same id, a
        // missing id and a non-numeric id show nothing. A lower id (3 after 7) is shown and
        // becomes the last shown. In every row the file is written and the day set to 13.
        QTest::newRow("id 0") << QByteArray("[N]\r\nID=0\r\n") << qint64(0) << 0 << qint64(0);
        QTest::newRow("seen before") << QByteArray("[N]\r\nID=7\r\n") << qint64(7) << 0 << qint64(7);
        QTest::newRow("lower than seen") << QByteArray("[N]\r\nID=3\r\n") << qint64(7) << 1 << qint64(3);
        QTest::newRow("no id") << QByteArray("[N]\r\nTitle=t\r\n") << qint64(2) << 0 << qint64(2);
        QTest::newRow("id not a number") << QByteArray("[N]\r\nID=4x\r\n") << qint64(2) << 0 << qint64(2);
    }
    void storedButNotShown()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, lastShown);
        QFETCH(int, shown);
        QFETCH(qint64, lastShownAfter);
        answer = body;
        OnlineSettings::setLastNewsId(settings(), lastShown);
        const Run run = runCheck();
        QCOMPARE(run.shown, shown);
        QCOMPARE(home->readFile(QStringLiteral("data/news.ini")), body + "\r\n");
        QCOMPARE(OnlineSettings::lastNewsId(settings()), lastShownAfter);
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 13);
    }

    // Nothing is asked when there is no service or the day rule says no.
    void noRequest_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("lastNews");
        QTest::newRow("no service address") << "" << 100;
        // A file address is not usable, so no request is made. The "server" rows keep the loopback
        // address and block on the day alone: 13 is today, and 10 is three days ago.
        QTest::newRow("not a web address") << "file:///tmp" << 100;
        QTest::newRow("asked today") << "server" << 13;
        QTest::newRow("asked three days ago") << "server" << 10;
    }
    void noRequest()
    {
        QFETCH(QString, base);
        QFETCH(int, lastNews);
        if (base != QLatin1String("server"))
            OnlineSettings::setServiceBaseAddress(settings(), base);
        OnlineSettings::setLastNewsDay(settings(), lastNews);
        const Run run = runCheck();
        QVERIFY(!run.requested);
        QVERIFY(run.finished);
        QCOMPARE(run.shown, 0);
        QVERIFY(server->received().isEmpty());
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), lastNews);
    }

    // A failed or damaged answer keeps the stored item and asks nothing;
    // the next start tries again.
    void badAnswerKeepsStoredItem_data()
    {
        QTest::addColumn<QByteArray>("replyStatus");
        QTest::addColumn<QByteArray>("body");
        // A server error with a valid-looking body, an empty body, and two bodies that are not a
        // readable news section must all leave the stored file as it was.
        QTest::newRow("server error") << QByteArray("500 Internal Server Error") << QByteArray("[N]\r\nID=9\r\n");
        QTest::newRow("empty") << QByteArray("200 OK") << QByteArray();
        QTest::newRow("damaged coded file") << QByteArray("200 OK")
                                            << QByteArray("INI$##p-01\r\nabcdef\r\n~~CHK:12345\r\n");
        QTest::newRow("no section") << QByteArray("200 OK") << QByteArray("<html>Sign in to the network</html>");
    }
    void badAnswerKeepsStoredItem()
    {
        QFETCH(QByteArray, replyStatus);
        QFETCH(QByteArray, body);
        const QByteArray stored = "[N]\r\nID=2\r\nTitle=Kept\r\n";
        QVERIFY(home->writeFile(QStringLiteral("data/news.ini"), stored));
        OnlineSettings::setLastNewsDay(settings(), 100);
        OnlineSettings::setLastNewsId(settings(), 2);
        status = replyStatus;
        answer = body;
        const Run run = runCheck();
        QVERIFY(run.requested);
        QCOMPARE(run.shown, 0);
        QCOMPARE(home->readFile(QStringLiteral("data/news.ini")), stored);
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("news.ini.new"))));
        // The day stays at 100, so the day rule lets the next start request again.
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 100);
        QVERIFY(home->prompts().asked().isEmpty());
    }

    void stalledServiceEndsTheCheck()
    {
        server->setHandler([](const LoopbackRequest &) {
            LoopbackReply reply;
            reply.stall = true;
            return reply;
        });
        // The 400 ms time-out ends a stalled request. The check must still finish, showing nothing
        // and leaving the day unchanged.
        client->setLimits({400, 64 * 1024, 3});
        const Run run = runCheck();
        QVERIFY(run.finished);
        QCOMPARE(run.shown, 0);
        QCOMPARE(OnlineSettings::lastNewsDay(settings()), 100);
    }

    void missingKeysReadAsDefaults()
    {
        // With no news file, nothing is read. A file holding only an id reads with Title and Text
        // as the title and text and an empty address.
        QVERIFY(!readNewsFile(home->path(), NewsFileName, nullptr));
        QVERIFY(home->writeFile(QStringLiteral("data/news.ini"), "[N]\r\nID=3\r\n"));
        const std::optional<NewsItem> item = readNewsFile(home->path(), NewsFileName, nullptr);
        QVERIFY(item);
        QCOMPARE(item->title, QStringLiteral("Title"));
        QCOMPARE(item->text, QStringLiteral("Text"));
        QCOMPARE(item->url, QString());
    }
};

QTEST_MAIN(TestNewsCheck)
#include "tst_newscheck.moc"
