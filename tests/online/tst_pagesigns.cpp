/*
 * Table-driven tests for PageSigns. parkedSigns collects signs that a page is a parked domain from
 * its body, response headers and host, and isParked decides on that list. hasLoginForm decides
 * whether a body contains a login form. The rows mark where each decision switches.
 */
#include "online/PageSigns.h"

#include <QtTest>

class tst_PageSigns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parked_data();
    void parked();
    void loginForm_data();
    void loginForm();
};

void tst_PageSigns::parked_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("parked");

    QTest::newRow("for sale in the title") << QByteArray("<title>This Domain Is For Sale</title>") << QByteArray() << "a.test" << true;
    // In the body, two different signs together make a page parked. The next row shows that one
    // phrase alone does not, while the "for sale" title in the first row is enough on its own.
    QTest::newRow("two signs in the page") << QByteArray("<p>Buy this domain</p><script src=//sedoparking.com/x.js>")
                                          << QByteArray() << "a.test" << true;
    QTest::newRow("one phrase in a live directory") << QByteArray("<title>Links</title><li>Domain for sale: ads</li>")
                                                   << QByteArray() << "a.test" << false;
    // The host alone decides here: the body is harmless.
    QTest::newRow("ends on a parking host") << QByteArray("<p>hello</p>") << QByteArray() << "www.parkingcrew.net" << true;
    // Only the header name matters; it is sent with the value "abc".
    QTest::newRow("parking header") << QByteArray("<p>hello</p>") << QByteArray("X-Adblock-Key") << "a.test" << true;
    QTest::newRow("ordinary page") << QByteArray("<title>Submit your site</title><form></form>") << QByteArray() << "a.test"
                                   << false;
}

void tst_PageSigns::parked()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, header);
    QFETCH(QString, host);
    QFETCH(bool, parked);
    // Every case carries an ordinary Content-Type header, so the tested header is found among
    // others.
    PageSigns::Headers headers = {{"Content-Type", "text/html"}};
    if (!header.isEmpty())
        headers.append(std::make_pair(header, QByteArray("abc")));
    const QStringList signs = PageSigns::parkedSigns(body, headers, host);
    QCOMPARE(PageSigns::isParked(signs), parked);
    // A parked result must name at least one sign.
    if (parked)
        QVERIFY(!signs.isEmpty());
}

void tst_PageSigns::loginForm_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("login");

    // The letter case of tags and attributes, and the quoting of attribute values, do not matter.
    QTest::newRow("user and password") << QByteArray("<form><input name=u><INPUT TYPE='password' name=p></form>") << true;
    QTest::newRow("e-mail and password, no closing tag")
        << QByteArray("<form><input type=email name=e><input type=password name=p>") << true;
    // Two password inputs make a sign-up form, not a login. Neither does a form with many other
    // fields and a single password.
    QTest::newRow("sign-up asks twice") << QByteArray("<form><input name=u><input type=password><input type=password></form>")
                                        << false;
    QTest::newRow("submission form with a password for later")
        << QByteArray("<form><input name=a><input name=b><input name=c><input type=password><textarea></textarea></form>")
        << false;
    QTest::newRow("no password") << QByteArray("<form><input name=url><textarea></textarea></form>") << false;
    // Forms are judged one at a time. The second form, with a name and one password, counts even
    // though the first has none.
    QTest::newRow("password outside the login form is the second form's")
        << QByteArray("<form><input name=url></form><form><input name=u><input type=password></form>") << true;
}

void tst_PageSigns::loginForm()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, login);
    QCOMPARE(PageSigns::hasLoginForm(body), login);
}

QTEST_MAIN(tst_PageSigns)
#include "tst_pagesigns.moc"
