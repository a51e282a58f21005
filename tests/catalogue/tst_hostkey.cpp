/*
 * Covers four host-key functions: GetURLHost, the import parser ParseImportURL, the linear
 * FindDuplicateEngine and the HostKeyIndex built over the catalogue. Each test starts from a fresh
 * TestHome whose catalogue init fills with seven engines. Their home pages cover shared hosts, www
 * and non-www spellings, both schemes and two empty pages. The duplicate test requires the linear
 * search and a freshly built index to give the same answer. indexFollowsChanges shows the index
 * only follows the catalogue when told, through appended and baseURLChanged.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/HostKey.h"

#include <QtTest>

// Host keys, the cleaning of pasted addresses and the duplicate search, with
// and without the index the imports use.
class TestHostKey : public QObject
{
    Q_OBJECT

private:
    // Replaced in init, so every test sees the same seven engines and no edits from an earlier
    // test.
    std::unique_ptr<TestHome> home;
    EngineCatalogue &catalogue() { return home->context().catalogue(); }
    // Every engine gets the same submit address, so only the base URL tells engines apart in the
    // host-key searches.
    void addEngine(qint32 id, const QString &baseURL)
    {
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(QStringLiteral("E%1").arg(id));
        e.SetBaseURL(baseURL);
        e.SetSubmitURL(QStringLiteral("http://submit.example/"));
        catalogue().append(e);
    }
    // Maps a null result to 0, which lets the data rows write 0 for "no duplicate".
    qint32 idOf(const clsSearchEngine *engine) { return engine ? engine->id() : 0; }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        addEngine(1, QStringLiteral("http://www.a.com"));
        addEngine(2, QStringLiteral("http://a.com/"));
        addEngine(3, QStringLiteral("https://www.b.com/index.html"));
        addEngine(4, QString());
        addEngine(5, QString());
        addEngine(6, QStringLiteral("http://www.a.com/other"));
        addEngine(7, QStringLiteral("https://c.org"));
    }

    void hostKey_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        QTest::newRow("scheme, www and path") << "http://www.example.com/path/x" << "www.example.com";
        QTest::newRow("secure scheme") << "https://www.example.com/path" << "www.example.com";
        QTest::newRow("other scheme") << "ftp://files.example.com/a" << "files.example.com";
        // Only the scheme is matched without regard to case; the host keeps its capitals.
        QTest::newRow("scheme in capitals, host case kept") << "HTTP://Example.COM/x" << "Example.COM";
        QTest::newRow("no scheme, path") << "example.com/path" << "example.com";
        QTest::newRow("bare host") << "example.com" << "example.com";
        // Nothing after the scheme gives an empty key, the same as an empty address.
        QTest::newRow("scheme only") << "http://" << "";
        QTest::newRow("empty") << "" << "";
        // The host runs up to the first slash, so the blank before it stays in the key.
        QTest::newRow("no trimming") << "http://a.com /x" << "a.com ";
    }
    void hostKey()
    {
        QFETCH(QString, address);
        QFETCH(QString, key);
        QCOMPARE(GetURLHost(address), key);
    }

    void parseImportURL_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("isAddress");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("homePage");
        QTest::newRow("capitals and blank") << " HTTP://WWW.Example.COM/Submit/ " << true
                                            << "http://www.example.com/submit/" << "example.com"
                                            << "http://www.example.com";
        QTest::newRow("bare host") << "example.com" << false << "" << "" << "";
        QTest::newRow("word") << "hello" << false << "" << "" << "";
        QTest::newRow("leading line feed") << "\nhttp://b.com/x" << true << "http://b.com/x" << "b.com"
                                           << "http://b.com";
        QTest::newRow("leading CR LF, no path") << "\r\nhttp://b.com" << true << "http://b.com" << "b.com"
                                                << "http://b.com";
        QTest::newRow("www in path names") << "http://a.com/x/www.b.org/y" << true << "http://a.com/x/www.b.org/y"
                                           << "b.org" << "http://a.com";
        QTest::newRow("only www.") << "www." << true << "www." << "" << "www.";
        QTest::newRow("www without scheme") << "see:www.foo.com/a" << true << "www.foo.com/a" << "foo.com"
                                            << "www.foo.com";
        QTest::newRow("secure scheme") << "HTTPS://www.Secure.com/a/b" << true << "https://www.secure.com/a/b"
                                       << "secure.com" << "https://www.secure.com";
        QTest::newRow("secure without www") << "https://shop.example/a" << true << "https://shop.example/a"
                                            << "shop.example" << "https://shop.example";
        // Of two schemes in one piece, the first one decides where the address starts; the rest
        // stays in the path.
        QTest::newRow("earliest scheme wins") << "x=https://a.com/?u=http://b.com" << true
                                              << "https://a.com/?u=http://b.com" << "a.com" << "https://a.com";
    }
    void parseImportURL()
    {
        QFETCH(QString, piece);
        QFETCH(bool, isAddress);
        const std::optional<ImportURL> parsed = ParseImportURL(piece);
        QCOMPARE(parsed.has_value(), isAddress);
        if (!parsed)
            return;
        QTEST(parsed->address, "address");
        QTEST(parsed->name, "name");
        QTEST(parsed->homePage, "homePage");
    }

    void duplicate_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint32>("ownId");
        QTest::addColumn<qint32>("found"); // 0: none
        QTest::newRow("first in catalogue order") << "http://www.a.com/submit" << -1 << 1;
        // Excluding engine 1 by ownId lets the search go on to engine 6 with the same key.
        QTest::newRow("own id excluded") << "http://www.a.com" << 1 << 6;
        QTest::newRow("case is significant") << "http://WWW.A.COM" << -1 << 0;
        QTest::newRow("www is significant") << "http://a.com" << 2 << 0;
        QTest::newRow("secure home page found") << "https://www.b.com" << -1 << 3;
        // The key drops the scheme, so an http address finds engine 3 stored under https.
        QTest::newRow("scheme does not matter") << "http://www.b.com/x" << -1 << 3;
        QTest::newRow("secure sites are no duplicates of each other") << "https://www.c.com" << -1 << 0;
        // Empty home pages share the empty key, so engine 4 finds engine 5.
        QTest::newRow("empty home pages") << "" << 4 << 5;
        QTest::newRow("own only") << "https://c.org/x" << 7 << 0;
    }
    void duplicate()
    {
        QFETCH(QString, address);
        QFETCH(qint32, ownId);
        QFETCH(qint32, found);
        // The linear search and an index built from the same catalogue must agree on every row.
        QCOMPARE(idOf(FindDuplicateEngine(catalogue(), address, ownId)), found);
        const HostKeyIndex index(catalogue());
        QCOMPARE(idOf(index.FindDuplicateEngine(address, ownId)), found);
    }

    // The index follows appended engines and changed home pages, keeping
    // catalogue order.
    void indexFollowsChanges()
    {
        // The index is built before engine 8 exists, so it only knows of it through the appended
        // call below.
        HostKeyIndex index(catalogue());
        addEngine(8, QStringLiteral("http://new.example/"));
        // append puts the new engine last, so the last entry is engine 8.
        index.appended(catalogue().at(catalogue().count() - 1));
        // A bare host works as the address, since its key is the host itself.
        QCOMPARE(idOf(index.FindDuplicateEngine(QStringLiteral("new.example"), -1)), 8);

        // Engine 6 takes the host of 7; standing before 7 in the catalogue,
        // it is now the first engine of that key.
        clsSearchEngine &six = catalogue().at(5);
        const QString old = six.BaseURL();
        six.SetBaseURL(QStringLiteral("http://c.org/"));
        index.baseURLChanged(six, old);
        // With no exclusion, excluding 6, or excluding 7, the index must pick what the linear
        // search picks.
        for (qint32 own : {-1, 6, 7}) {
            QCOMPARE(idOf(index.FindDuplicateEngine(QStringLiteral("c.org"), own)),
                     idOf(FindDuplicateEngine(catalogue(), QStringLiteral("c.org"), own)));
        }
        QCOMPARE(idOf(index.FindDuplicateEngine(QStringLiteral("c.org"), -1)), 6);
        QCOMPARE(idOf(index.FindDuplicateEngine(QStringLiteral("http://www.a.com"), 1)), 0);
    }
};

QTEST_GUILESS_MAIN(TestHostKey)
#include "tst_hostkey.moc"
