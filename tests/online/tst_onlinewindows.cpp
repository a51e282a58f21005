/*
 * Tests the feedback and news windows against a loopback HTTP server. init gives each test a fresh
 * TestHome, a server whose handler answers every request with the member reply, and a client with
 * fixed limits, and it points the service base address at that server. Feedback tests fill fields,
 * wait for the timer to enable a send button, click it, and then check the query the server got
 * and the prompt shown through the scripted prompts. News tests write data/news.ini and check what
 * is displayed. A SafeOpener handler records where "More info" leads instead of opening it. The
 * last test runs the startup routine and follows the news timer through to modal dialogs.
 */
#include "OnlineTestSupport.h"
#include "TestHome.h"
#include "online/NewsCheck.h"
#include "online/OnlineSettings.h"
#include "online/frmFeedback.h"
#include "online/frmNews.h"
#include "core/SafeOpener.h"
#include "app/StartupRoutine.h"
#include "app/frmMain.h"

#include <QAction>
#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

// The news and feedback windows, with a loopback feedback service.
class TestOnlineWindows : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<HttpClient> client;
    // Reset in init and read by the server handler at each request, so a test may change status,
    // stall or body after init and before it sends.
    LoopbackReply reply;

    // Returns null when no descendant has that object name, after logging a warning that names it,
    // so a missing widget shows in the log before the test stops.
    template <typename T>
    static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    // The string "31337" given here comes back as the "u" value of every feedback query. The
    // window is shown so that isVisible checks report real visibility.
    std::unique_ptr<frmFeedback> openFeedback()
    {
        auto window = std::make_unique<frmFeedback>(home->context(), *client, QStringLiteral("31337"));
        window->show();
        return window;
    }
    // The whole prompt text expected after a successful send; it is compared exactly.
    const QString thanks = QStringLiteral(
        "The message was sent.  Thank you for your time - we'll take advantage of your opinion to improve this "
        "product. We claim to your understanding, that we are not able to respond individually to every message.");
    // Mixes query characters (&, =, #, +), a line break and non-ASCII text, so a send proves each
    // one survives encoding and decoding unchanged.
    const QString tricky = QStringLiteral("a&b=c #1 + 2\nnext line: grüße €");

private Q_SLOTS:
    // The server is created before the settings are written, because the base address is taken
    // from its url. reply is reset so a stall or status set by an earlier row does not carry over.
    void init()
    {
        home = std::make_unique<TestHome>();
        server = std::make_unique<LoopbackHttpServer>(QString());
        QVERIFY(server->isListening());
        reply = LoopbackReply();
        server->setHandler([this](const LoopbackRequest &) { return reply; });
        client = std::make_unique<HttpClient>();
        // failedSendKeepsTheText lowers the first limit to 400 in its stall row.
        client->setLimits({5000, 64 * 1024, 3});
        OnlineSettings::setServiceBaseAddress(home->context().settings(), server->url(QString()).toString());
    }
    // Releases the objects in the reverse order of their creation.
    void cleanup()
    {
        client.reset();
        server.reset();
        home.reset();
    }

    // Frame names are offset by two from tab indexes: tab 0 shows Frames(2), tab 2 shows
    // Frames(4), and ShowFeedbackFrame(3) selects tab 1. With every field empty, all three send
    // buttons start disabled.
    void feedbackOpensOnTheRatingPage()
    {
        auto window = openFeedback();
        QCOMPARE(window->windowTitle(), QStringLiteral("Feedback"));
        auto *tabs = child<QTabBar>(window.get(), "TabStripFeedback");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Rate this program!"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("&Other feedback"));
        QVERIFY(child<QWidget>(window.get(), "Frames(2)")->isVisible());
        QVERIFY(!child<QWidget>(window.get(), "Frames(3)")->isVisible());
        auto *list = child<QComboBox>(window.get(), "comboFeedbackPostwright");
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->currentText(), QStringLiteral("- Select one - "));
        QCOMPARE(list->itemText(1), QStringLiteral("Excelent"));
        QVERIFY(!child<QLabel>(window.get(), "lblNoService")->isVisible());
        for (const char *name : {"btnFeedbackRatingSend", "btnFeedbackBugSend", "btnFeedbackOtherSend"})
            QVERIFY(!child<QPushButton>(window.get(), name)->isEnabled());

        tabs->setCurrentIndex(2);
        QVERIFY(child<QWidget>(window.get(), "Frames(4)")->isVisible());
        QVERIFY(!child<QWidget>(window.get(), "Frames(2)")->isVisible());
        // Going the other way, from frame to tab: frame 3 must move the tab strip to index 1.
        window->ShowFeedbackFrame(3);
        QVERIFY(child<QWidget>(window.get(), "Frames(3)")->isVisible());
        QCOMPARE(tabs->currentIndex(), 1);
    }

    // Which entry enables which send button at the next timer tick.
    void sendButtonsFollowTheirFields_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("best feature") << QByteArray("txtFeedbackRating1") << QByteArray("btnFeedbackRatingSend") << true;
        QTest::newRow("missing features") << QByteArray("txtFeedbackRating3") << QByteArray("btnFeedbackRatingSend") << true;
        QTest::newRow("user interface list") << QByteArray("comboFeedbackUserInterface") << QByteArray("btnFeedbackRatingSend") << true;
        QTest::newRow("postwright list") << QByteArray("comboFeedbackPostwright") << QByteArray("btnFeedbackRatingSend") << true;
        QTest::newRow("bug description") << QByteArray("txtFeedbackBugMessage") << QByteArray("btnFeedbackBugSend") << true;
        // An e-mail address without a message must not enable sending. The same holds for the
        // other page.
        QTest::newRow("bug e-mail alone") << QByteArray("txtFeedbackBugEmail") << QByteArray("btnFeedbackBugSend") << false;
        QTest::newRow("other message") << QByteArray("txtFeedbackOtherMessage") << QByteArray("btnFeedbackOtherSend") << true;
        QTest::newRow("other e-mail alone") << QByteArray("txtFeedbackOtherEmail") << QByteArray("btnFeedbackOtherSend") << false;
    }
    void sendButtonsFollowTheirFields()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, button);
        QFETCH(bool, enabled);
        auto window = openFeedback();
        QWidget *target = child<QWidget>(window.get(), field.constData());
        // Each widget kind gets a non-empty value. The combo box goes to index 2, past the "-
        // Select one - " entry at 0.
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->setText(QStringLiteral("x"));
        else if (auto *text = qobject_cast<QPlainTextEdit *>(target))
            text->setPlainText(QStringLiteral("x"));
        else if (auto *list = qobject_cast<QComboBox *>(target))
            list->setCurrentIndex(2);
        auto *send = child<QPushButton>(window.get(), button.constData());
        // Enabling happens on a later timer tick, so it is polled. A button that must stay off
        // cannot be polled for, so the test waits a fixed time and checks once.
        if (enabled) {
            QTRY_VERIFY(send->isEnabled());
        } else {
            QTest::qWait(250); // two ticks of Timer1
            QVERIFY(!send->isEnabled());
        }
    }

    void eachPageSendsItsMessage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("rating") << 0;
        QTest::newRow("bug") << 1;
        QTest::newRow("other") << 2;
    }
    void eachPageSendsItsMessage()
    {
        QFETCH(int, page);
        auto window = openFeedback();
        // Page 0, 1 or 2 maps to frame 2, 3 or 4.
        window->ShowFeedbackFrame(page + 2);
        // These pairs come first in every request. decodedQuery returns a list, so the order of
        // the pairs is checked as well as their values.
        QList<std::pair<QString, QString>> expected = {{"u", "31337"}, {"s", "Linux"}, {"v", "1.0.103"}};
        QPushButton *send = nullptr;
        QList<QWidget *> fields;
        if (page == 0) {
            child<QLineEdit>(window.get(), "txtFeedbackRating1")->setText(tricky);
            child<QPlainTextEdit>(window.get(), "txtFeedbackRating3")->setPlainText(QStringLiteral("=\n="));
            child<QComboBox>(window.get(), "comboFeedbackUserInterface")->setCurrentIndex(2);
            // t2 is sent even though it is empty. r1 carries the user interface list's index 2,
            // and r2 is 0.
            expected += {{"t", "RATING"}, {"t1", tricky}, {"t2", ""}, {"t3", "=\n="}, {"r1", "2"}, {"r2", "0"}};
            send = child<QPushButton>(window.get(), "btnFeedbackRatingSend");
        } else {
            const char *email = page == 1 ? "txtFeedbackBugEmail" : "txtFeedbackOtherEmail";
            const char *text = page == 1 ? "txtFeedbackBugMessage" : "txtFeedbackOtherMessage";
            child<QLineEdit>(window.get(), email)->setText(QStringLiteral("a+b@example.invalid"));
            child<QPlainTextEdit>(window.get(), text)->setPlainText(tricky);
            expected += {{"t", page == 1 ? "BUG" : "OTHER"}, {"e", "a+b@example.invalid"}, {"t1", tricky}};
            send = child<QPushButton>(window.get(), page == 1 ? "btnFeedbackBugSend" : "btnFeedbackOtherSend");
        }
        QTRY_VERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        // The thanks prompt comes only after the reply has arrived, so waiting for any prompt
        // waits for the request to finish.
        turnEventLoopUntil([this] { return !home->prompts().asked().isEmpty(); });

        QCOMPARE(server->received().size(), 1);
        QCOMPARE(server->received().first().path, QByteArray("/remote/feedback.php"));
        QCOMPARE(decodedQuery(server->received().first().query), expected);
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(home->prompts().asked().first().text, thanks);
        QCOMPARE(home->prompts().asked().first().title, QStringLiteral("Thank you!"));
        QCOMPARE(home->prompts().asked().first().icon, Prompts::Icon::Information);
        // After a successful send, every txtFeedback line edit, every plain text edit and the list
        // are cleared. The button turns off on a later tick, and the window stays open for another
        // message.
        for (QLineEdit *line : window->findChildren<QLineEdit *>())
            if (line->objectName().startsWith(QLatin1String("txtFeedback")))
                QCOMPARE(line->text(), QString());
        for (QPlainTextEdit *text : window->findChildren<QPlainTextEdit *>())
            QCOMPARE(text->toPlainText(), QString());
        QCOMPARE(child<QComboBox>(window.get(), "comboFeedbackUserInterface")->currentIndex(), 0);
        QTRY_VERIFY(!send->isEnabled());
        QVERIFY(window->isVisible());
    }

    // A message that did not go out is reported as such and kept for another try.
    void failedSendKeepsTheText_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::addColumn<QByteArray>("status");
        // A 500 status and a server that never answers must both end in the same warning.
        QTest::newRow("server error") << false << QByteArray("500 Internal Server Error");
        QTest::newRow("no answer") << true << QByteArray("200 OK");
    }
    void failedSendKeepsTheText()
    {
        QFETCH(bool, stall);
        QFETCH(QByteArray, status);
        reply.stall = stall;
        reply.status = status;
        if (stall)
            client->setLimits({400, 64 * 1024, 3});
        auto window = openFeedback();
        window->ShowFeedbackFrame(3);
        auto *message = child<QPlainTextEdit>(window.get(), "txtFeedbackBugMessage");
        message->setPlainText(tricky);
        auto *send = child<QPushButton>(window.get(), "btnFeedbackBugSend");
        QTRY_VERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        // This is checked straight after the click, with no event loop turn in between, so the
        // button is disabled inside the click handling itself.
        QVERIFY(!send->isEnabled()); // not twice while one is under way
        // ticks counts event loop turns until the prompt appears. With a silent server, more than
        // ten turns show that the window did not block while it waited.
        const int ticks = turnEventLoopUntil([this] { return !home->prompts().asked().isEmpty(); });
        if (stall)
            QVERIFY2(ticks > 10, "the window did not keep working while the service was silent");
        QCOMPARE(home->prompts().asked().size(), 1);
        const ScriptedPrompts::Asked &asked = home->prompts().asked().first();
        QVERIFY(asked.text.startsWith(QStringLiteral("The message could not be sent")));
        QCOMPARE(asked.icon, Prompts::Icon::Warning);
        // The text stays for another try, and the button comes back on with its normal caption.
        QCOMPARE(message->toPlainText(), tricky);
        QTRY_VERIFY(send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Send it."));
    }

    // With an empty base address, the notice is shown. Typing still leaves the send button off
    // after two timer ticks, and nothing reaches the server.
    void withoutServiceNothingIsSent()
    {
        OnlineSettings::setServiceBaseAddress(home->context().settings(), QString());
        auto window = openFeedback();
        QVERIFY(child<QLabel>(window.get(), "lblNoService")->isVisible());
        QCOMPARE(child<QLabel>(window.get(), "lblNoService")->text(),
                 QStringLiteral("No feedback service is configured, so messages cannot be sent."));
        child<QLineEdit>(window.get(), "txtFeedbackRating1")->setText(QStringLiteral("x"));
        QTest::qWait(250);
        QVERIFY(!child<QPushButton>(window.get(), "btnFeedbackRatingSend")->isEnabled());
        QVERIFY(server->received().isEmpty());
    }

    void newsShowsTheStoredItemAsPlainText()
    {
        // Title and Text hold markup, and Text holds a "~~" join. The labels must show the markup
        // literally.
        QVERIFY(home->writeFile(QStringLiteral("data/news.ini"),
                                "[N]\r\nID=4\r\nTitle=<b>Big</b> & news\r\nText=<a href='x'>one</a>~~two\r\n"
                                "URL=https://example.invalid/more\r\n"));
        QList<QUrl> opened;
        // Records each address and reports success, so nothing is opened outside the test. The
        // handler lasts only for this scope.
        SafeOpener::ScopedHandler record([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        frmNews news(home->context(), QStringLiteral("https://example.invalid/home"));
        news.show();
        QCOMPARE(news.windowTitle(), QStringLiteral("Quillmark news"));
        auto *title = child<QLabel>(&news, "lblTitle");
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(title->text(), QStringLiteral("<b>Big</b> & news"));
        auto *text = child<QLabel>(&news, "lblText");
        QCOMPARE(text->textFormat(), Qt::PlainText);
        // Only the start is compared, since the text after it follows the "~~".
        QVERIFY(text->text().startsWith(QStringLiteral("<a href='x'>one</a>")));
        auto *more = child<QPushButton>(&news, "btnURLGo");
        QCOMPARE(more->text(), QStringLiteral("More info"));
        QCOMPARE(more->toolTip(), QStringLiteral("Open web page with additional information"));
        QVERIFY(more->isEnabled());
        // One click opens exactly the file's URL and closes the window.
        QTest::mouseClick(more, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/more"))});
        QVERIFY(!news.isVisible());
    }

    // Where "More info" leads, by what the file holds.
    void moreInfoAddress_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<QString>("address");
        // Without a file there is no address, even with a home page. A file without a URL key
        // falls back to the home page. file: and javascript: addresses give an empty address. An
        // http address is kept with its query.
        QTest::newRow("no file") << QByteArray() << "https://example.invalid/home" << "";
        QTest::newRow("no URL key") << QByteArray("[N]\r\nID=1\r\n") << "https://example.invalid/home"
                                    << "https://example.invalid/home";
        QTest::newRow("no URL, no home page") << QByteArray("[N]\r\nID=1\r\n") << "" << "";
        QTest::newRow("file address") << QByteArray("[N]\r\nURL=file:///etc/passwd\r\n") << "https://example.invalid/home" << "";
        QTest::newRow("script address") << QByteArray("[N]\r\nURL=javascript:alert(1)\r\n") << "" << "";
        QTest::newRow("http") << QByteArray("[N]\r\nURL=http://example.invalid/a?b=c\r\n") << ""
                              << "http://example.invalid/a?b=c";
    }
    void moreInfoAddress()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, homePage);
        QFETCH(QString, address);
        // TestHome is fresh for each row, so the "no file" row really has no data/news.ini.
        if (!file.isEmpty())
            QVERIFY(home->writeFile(QStringLiteral("data/news.ini"), file));
        bool opened = false;
        SafeOpener::ScopedHandler record([&opened](const QUrl &) { return opened = true; });
        frmNews news(home->context(), homePage);
        QCOMPARE(news.moreInfoAddress(), QUrl(address));
        auto *more = child<QPushButton>(&news, "btnURLGo");
        // The button is enabled exactly when there is an address. Building the window alone must
        // never call the opener.
        QCOMPARE(more->isEnabled(), !address.isEmpty());
        if (file.isEmpty()) {
            QCOMPARE(child<QLabel>(&news, "lblTitle")->text(), QStringLiteral("Title"));
            QCOMPARE(child<QLabel>(&news, "lblText")->text(), QStringLiteral("Text"));
        }
        QVERIFY(!opened);
    }

    void damagedNewsFileIsReportedWhenAskedFor()
    {
        // A damaged file yields one prompt mentioning "corrupted", and the labels keep their
        // placeholder texts.
        QVERIFY(home->writeFile(QStringLiteral("data/news.ini"), "INI$##p-01\r\nabcdef\r\n~~CHK:12345\r\n"));
        frmNews news(home->context(), QString());
        QCOMPARE(child<QLabel>(&news, "lblTitle")->text(), QStringLiteral("Title"));
        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY(home->prompts().asked().first().text.contains(QStringLiteral("corrupted")));
    }

    // The whole path: a second after start the service is asked once and the
    // new item shows; the Help menu reopens it and opens the feedback window.
    void mainWindowAsksForNewsAfterStart()
    {
        // The reply is a news file with ID 8, so the service's answer can be traced to the stored
        // last ID.
        reply.body = "[N]\r\nID=8\r\nTitle=Hello\r\nText=World\r\n";
        StartupRoutine routine(home->context());
        const std::unique_ptr<frmMain> window = routine.run();
        auto *timer = window->findChild<QTimer *>(QStringLiteral("tmrNews"));
        QVERIFY(timer);
        // A single shot of 1000 ms means news is asked for once, a second after start.
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(window->menus().mnuHelpNews->isEnabled());
        QVERIFY(window->menus().mnuHelpFeedback->isEnabled());

        QStringList shown;
        QTimer closer;
        // Polls for the active modal dialog every 20 ms and closes it. A news dialog is accepted
        // after its title is recorded, and a feedback dialog is rejected after its window title is
        // recorded. This lets each modal run return without user input.
        connect(&closer, &QTimer::timeout, [&shown] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *news = qobject_cast<frmNews *>(modal)) {
                shown << news->findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
                news->accept();
            } else if (auto *feedback = qobject_cast<frmFeedback *>(modal)) {
                shown << feedback->windowTitle();
                feedback->reject();
            }
        });
        closer.start(20);
        QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{QStringLiteral("Hello")}, 10000);
        QCOMPARE(server->received().size(), 1);
        // The news request carries the installation ID as "u".
        QCOMPARE(server->received().first().target, "/remote/news.php?u=" + window->installationId().toLatin1());
        QCOMPARE(OnlineSettings::lastNewsId(home->context().settings()), 8);

        window->menus().mnuHelpNews->trigger();
        window->menus().mnuHelpFeedback->trigger();
        // shown is compared right after the triggers, so each trigger returned only after the
        // polling timer closed its dialog. The reopened news shows "Hello" again while the request
        // count stays at 1, so the stored item is shown without asking the service again.
        QCOMPARE(shown, (QStringList{QStringLiteral("Hello"), QStringLiteral("Hello"), QStringLiteral("Feedback")}));
        QCOMPARE(server->received().size(), 1);
    }
};

QTEST_MAIN(TestOnlineWindows)
#include "tst_onlinewindows.moc"
