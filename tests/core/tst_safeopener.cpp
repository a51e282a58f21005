/*
 * Tests SafeOpener, which passes only accepted web addresses and program documents to a
 * replaceable handler. Each test installs a recording lambda in place of the handler, calls an
 * open function, and checks both its result and which URLs, if any, reached the handler.
 */
#include "core/SafeOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSafeOpener : public QObject
{
    Q_OBJECT
private:
    // Creates a one-byte file; true only if opening and writing both succeed.
    static bool touch(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }

private Q_SLOTS:
    void webAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened"); // "" = refused
        QTest::newRow("http") << "http://example.com/a?b=c" << "http://example.com/a?b=c";
        // Scheme and host come out lowercased, as the expected text shows.
        QTest::newRow("https upper scheme") << "HTTPS://Example.com/" << "https://example.com/";
        QTest::newRow("bare host") << "www.example.com/submit" << "http://www.example.com/submit";
        QTest::newRow("host with port") << "localhost:8080/x" << "http://localhost:8080/x";
        QTest::newRow("spaces trimmed") << "  http://example.com  " << "http://example.com";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("mailto") << "mailto:a@example.com" << "";
        QTest::newRow("ftp") << "ftp://example.com/x" << "";
        QTest::newRow("local path") << "/usr/bin/xterm" << "";
        // An http scheme with no host is refused, so a path cannot pass under it.
        QTest::newRow("http without host") << "http:///etc/passwd" << "";
        QTest::newRow("control char") << QStringLiteral("http://example.com/\n-x") << "";
        QTest::newRow("desktop entry scheme") << "applications:///x.desktop" << "";
    }
    void webAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        QList<QUrl> handed;
        // Returning true reports the open as done, so openWebAddress's result depends only on
        // whether it accepted the text.
        SafeOpener::ScopedHandler recorder([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        QCOMPARE(SafeOpener::openWebAddress(text), !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(handed.isEmpty());
        } else {
            QCOMPARE(handed.size(), 1);
            QCOMPARE(handed.first().toString(), opened);
        }
        // The QUrl entry point applies the same rule without the bare-host help.
        QCOMPARE(SafeOpener::openWebAddress(QUrl(QStringLiteral("file:///etc/passwd"))), false);
    }

    void programDocuments()
    {
        QTemporaryDir home, outside;
        QDir(home.path()).mkpath(QStringLiteral("reports"));
        const QString report = home.path() + QStringLiteral("/reports/report.htm");
        QVERIFY(touch(report));
        QVERIFY(touch(home.path() + QStringLiteral("/reports/run.sh")));
        QVERIFY(touch(outside.path() + QStringLiteral("/page.htm")));
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/page.htm"), home.path() + QStringLiteral("/link.htm")));

        QList<QUrl> handed;
        SafeOpener::ScopedHandler recorder([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        QVERIFY(SafeOpener::openProgramDocument(report, home.path()));
        QCOMPARE(handed.size(), 1);
        // The handler receives a file URL built from the canonical path.
        QCOMPARE(handed.first(), QUrl::fromLocalFile(QFileInfo(report).canonicalFilePath()));

        // The link lies inside home but points outside, and the .. path climbs out, so containment
        // in home must be judged on the resolved location.
        const QStringList refused = {
            home.path() + QStringLiteral("/reports/run.sh"),              // not a document
            home.path() + QStringLiteral("/reports/missing.htm"),         // does not exist
            outside.path() + QStringLiteral("/page.htm"),                 // outside the folder
            home.path() + QStringLiteral("/reports/../../page.htm"),      // climbs out
            home.path() + QStringLiteral("/link.htm"),                    // link to outside
            home.path() + QStringLiteral("/reports"),                     // a folder
        };
        for (const QString &path : refused)
            QVERIFY2(!SafeOpener::openProgramDocument(path, home.path()), qPrintable(path));
        // The count is still one, so no refused path reached the handler.
        QCOMPARE(handed.size(), 1);
    }

    void nothingOpensWithoutHandler()
    {
        // setHandler returns the handler it replaces so it can be put back; with an empty handler
        // nothing opens and the call reports false.
        const SafeOpener::Handler previous = SafeOpener::setHandler({});
        QVERIFY(!SafeOpener::openWebAddress(QStringLiteral("http://example.com")));
        SafeOpener::setHandler(previous);
    }
};

QTEST_GUILESS_MAIN(TestSafeOpener)
#include "tst_safeopener.moc"
