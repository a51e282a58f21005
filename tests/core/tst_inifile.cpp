/*
 * Tests clsInifile, the line-based reader and writer for the program's data files, and the
 * datafile helpers for coding, escaping and checksums. A file is either plain or coded. A coded
 * file starts with a marker line, stores each line as printable symbols, and ends with a checksum
 * line; OpenFile checks that line on request and reports a failure through the home's prompts.
 * Writes replace the old file only when CloseFile succeeds. Reads go line by line, by section
 * header with case-insensitive key lookups inside the current section, or by XML tag. writeLines
 * and readLines wrap the write and read paths for names in the home's data folder.
 */
#include "DataFileLines.h"
#include "FileSizeLimit.h"
#include "TestHome.h"
#include "core/DataFileChecksum.h"
#include "core/DataFileCoding.h"
#include "core/DataFileEscape.h"
#include "core/clsInifile.h"

#include <QtTest>

#include <sys/stat.h>


class TestInifile : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test, so files and recorded prompts never carry over between tests.
    std::unique_ptr<TestHome> home;

    QString path(const QString &name) const { return home->dataPath(name); }

    // Returns false at the first refused WriteLine and leaves the file unclosed. Otherwise it
    // returns what CloseFile returns, which is where the write is committed.
    bool writeLines(const QString &name, bool coded, const QStringList &lines)
    {
        clsInifile ini(home->path(), &home->prompts());
        if (!ini.OpenFileWrite(path(name), coded))
            return false;
        for (const QString &line : lines)
            if (!ini.WriteLine(line))
                return false;
        return ini.CloseFile();
    }

    // When readAllLines cannot open the file, including a failed checksum with testChecksum set,
    // the single line "<not opened>" makes every comparison against real lines fail visibly.
    QStringList readLines(const QString &name, bool testChecksum = true)
    {
        clsInifile ini(home->path(), &home->prompts());
        return readAllLines(ini, path(name), testChecksum).value_or(QStringList{QStringLiteral("<not opened>")});
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    // A lone LF does not end a line, so "three\nstill three" stays one line. The blank line
    // between two CR LF pairs is kept, and the last line needs no line end.
    void storedLinesEndAtCrLfOrLoneCr()
    {
        home->writeFile(QStringLiteral("data/a.ini"), QByteArray("one\r\ntwo\rthree\nstill three\r\n\r\nlast"));
        QCOMPARE(readLines(QStringLiteral("a.ini")),
                 QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three\nstill three"),
                              QString(), QStringLiteral("last")}));
    }

    // Each text is stored as a bare line and as the value of a key, in a plain and a coded file.
    // The texts include escape look-alikes, CR and LF, characters beyond ASCII, control bytes, and
    // strings that resemble the coded marker, the checksum line and the lead guard.
    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("coded");
        const QList<QPair<const char *, QString>> texts = {
            {"empty", QString()},
            {"crlf", QStringLiteral("\r\n")},
            {"two lines", QStringLiteral("first\r\nsecond")},
            {"literal tildes", QStringLiteral("a~~b")},
            {"three tildes", QStringLiteral("~~~")},
            {"lone tilde at end", QStringLiteral("home~")},
            {"tilde before crlf", QStringLiteral("x~\r\ny")},
            {"escape look-alikes", QStringLiteral("~^ ~| ^~ |~")},
            {"lone cr and lf", QStringLiteral("a\rb\nc\r")},
            {"key with equals", QStringLiteral("url=http://x.example/?a=1&b=2")},
            {"accents", QStringLiteral("Caf\u00e9 \u00fcber \u20ac")},
            {"controls", QString::fromLatin1("\x01\x7f\x80\x9f\xff", 5)},
            {"marker look-alike", QStringLiteral("INI$##p-01 not a checksum")},
            {"checksum look-alike", QStringLiteral("INI$##p-01Checksum=0")},
            {"marker alone", QStringLiteral("INI$##p-01")},
            {"guard look-alike", QStringLiteral("~:~:x")},
        };
        for (const auto &[name, text] : texts) {
            QTest::addRow("plain %s", name) << text << false;
            QTest::addRow("coded %s", name) << text << true;
        }
    }

    void textsRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(bool, coded);
        QVERIFY(writeLines(QStringLiteral("t.ini"), coded, {QStringLiteral("[S]"), text, QStringLiteral("k=") + text}));
        QCOMPARE(readLines(QStringLiteral("t.ini")), QStringList({QStringLiteral("[S]"), text, QStringLiteral("k=") + text}));
        clsInifile ini(home->path(), &home->prompts());
        // The true asks for the checksum test. Coded() is read back from the file itself, so the
        // kind chosen by the writer must be recognisable on reading.
        QVERIFY(ini.OpenFile(path(QStringLiteral("t.ini")), true));
        QCOMPARE(ini.Coded(), coded);
        QString header;
        QVERIFY(ini.ReadNextHeader(header));
        // The stored key is "k", so this lookup also shows that keys are matched without regard to
        // case.
        QCOMPARE(ini.ReadValue(QStringLiteral("K"), QStringLiteral("<default>")), text);
        QVERIFY(ini.CloseFile());
        // As the first line and as the line before the checksum line.
        QVERIFY(writeLines(QStringLiteral("first.ini"), coded, {text}));
        QCOMPARE(readLines(QStringLiteral("first.ini")), QStringList({text}));
        QVERIFY(ini.OpenFile(path(QStringLiteral("first.ini")), true));
        QCOMPARE(ini.Coded(), coded);
        // No prompt means every checksum in this row passed.
        QCOMPARE(home->prompts().asked().size(), 0);
    }

    void crLfIsStoredAsTwoTildes()
    {
        QVERIFY(writeLines(QStringLiteral("p.ini"), false, {QStringLiteral("note=a\r\nb")}));
        QCOMPARE(home->readFile(QStringLiteral("data/p.ini")), QByteArray("note=a~~b\r\n"));
        // An older file's "~~" reads as a line break.
        home->writeFile(QStringLiteral("data/old.ini"), QByteArray("x~~y\r\n"));
        QCOMPARE(readLines(QStringLiteral("old.ini")), QStringList({QStringLiteral("x\r\ny")}));
    }

    // The bytes are not valid UTF-8. Under Windows-1252, 0x80 becomes the euro sign and 0x93 and
    // 0x94 the curly quotes, which Latin-1 would turn into control characters.
    void notUtf8IsReadAsWindows1252()
    {
        home->writeFile(QStringLiteral("data/w.ini"), QByteArray("[E1]\r\nname=Caf\xe9 \x80 \x93quoted\x94\r\n"));
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("w.ini")), false));
        QString header;
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(ini.ReadValue(QStringLiteral("name"), QString()), QStringLiteral("Caf\u00e9 \u20ac \u201cquoted\u201d"));
    }

    // The free text before the first header is skipped. The values split at the first '=', so the
    // URL keeps its later '=' signs. An empty value returns empty rather than the default.
    // "[Second" has no closing bracket and "[" alone is a header.
    void headersAndKeys()
    {
        home->writeFile(QStringLiteral("data/k.ini"),
                        "free text\r\n[First]\r\nName=Alpha\r\nEmpty=\r\nURL=http://a.example/?q=1=2\r\n"
                        "Flag=1\r\nWord=true\r\n\r\n[Second\r\nname=Beta\r\n[\r\n=\r\n");
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("k.ini")), true));
        QString header;
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(header, QStringLiteral("First"));
        QCOMPARE(ini.ReadValue(QStringLiteral("NAME"), QStringLiteral("d")), QStringLiteral("Alpha"));
        QCOMPARE(ini.ReadValue(QStringLiteral("empty"), QStringLiteral("d")), QString());
        QCOMPARE(ini.ReadValue(QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        QCOMPARE(ini.ReadValue(QStringLiteral("url"), QString()), QStringLiteral("http://a.example/?q=1=2"));
        QCOMPARE(ini.ReadBool(QStringLiteral("Flag"), false), true);
        // "true" reads as false even with a default of true, so ReadBool does not accept that word
        // as true.
        QCOMPARE(ini.ReadBool(QStringLiteral("Word"), true), false);
        QCOMPARE(ini.ReadBool(QStringLiteral("Absent"), true), true);
        QCOMPARE(ini.ReadBool(QStringLiteral("Absent"), false), false);
        // A key of the next section is not found in this one.
        QCOMPARE(ini.ReadValue(QStringLiteral("name"), QStringLiteral("d")), QStringLiteral("Alpha"));
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(header, QStringLiteral("Secon")); // the last character is dropped, whatever it is
        QCOMPARE(ini.ReadValue(QStringLiteral("Name"), QString()), QStringLiteral("Beta"));
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(header, QString());
        QCOMPARE(ini.ReadValue(QString(), QStringLiteral("d")), QString()); // the line "=" is the key ""
        QVERIFY(!ini.ReadNextHeader(header));
        QVERIFY(ini.CloseFile());
        // A second CloseFile fails because nothing is open any more.
        QVERIFY(!ini.CloseFile());
    }

    void keysOutOfOrderAreFound_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::newRow("plain") << false;
        QTest::newRow("coded") << true;
    }

    // Three sections of five keys are written. Each section is looked up forwards or backwards,
    // with a repeat of key3, so a lookup cannot be a forward-only scan. The missing key9 returns
    // its default without moving into the next section, which ReadNextHeader still finds.
    void keysOutOfOrderAreFound()
    {
        QFETCH(bool, coded);
        QStringList lines;
        for (int s = 1; s <= 3; ++s) {
            lines << QStringLiteral("[S%1]").arg(s);
            for (int k = 1; k <= 5; ++k)
                lines << QStringLiteral("key%1=%1-%2").arg(k).arg(s);
        }
        QVERIFY(writeLines(QStringLiteral("o.ini"), coded, lines));
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("o.ini")), true));
        QString header;
        for (int s = 1; s <= 3; ++s) {
            QVERIFY(ini.ReadNextHeader(header));
            const QList<int> order = s == 2 ? QList<int>{1, 2, 3, 4, 5} : QList<int>{5, 4, 3, 2, 1};
            for (int k : order)
                QCOMPARE(ini.ReadValue(QStringLiteral("KEY%1").arg(k), QString()), QStringLiteral("%1-%2").arg(k).arg(s));
            QCOMPARE(ini.ReadValue(QStringLiteral("key3"), QString()), QStringLiteral("3-%1").arg(s));
            QCOMPARE(ini.ReadValue(QStringLiteral("key9"), QStringLiteral("none")), QStringLiteral("none"));
        }
        // After the third section, no header is left.
        QVERIFY(!ini.ReadNextHeader(header));
    }

    // A value lookup leaves the line position just after the header. The following ReadLine calls
    // continue from there, and ReadNextHeader skips the rest of the section to reach [B].
    void readLineMixesWithValues()
    {
        home->writeFile(QStringLiteral("data/m.ini"), "[A]\r\nCount=2\r\nfirst\r\nsecond\r\n[B]\r\nx=1\r\n");
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("m.ini")), false));
        QString text;
        QVERIFY(ini.ReadNextHeader(text));
        QCOMPARE(ini.ReadValue(QStringLiteral("Count"), QString()), QStringLiteral("2"));
        QVERIFY(ini.ReadLine(text));
        QCOMPARE(text, QStringLiteral("Count=2")); // the lookup went back to the section start
        QVERIFY(ini.ReadLine(text));
        QCOMPARE(text, QStringLiteral("first"));
        QVERIFY(ini.ReadNextHeader(text));
        QCOMPARE(text, QStringLiteral("B"));
    }

    // Tag names match without regard to case, even when the opening and closing tags differ. A
    // value with no closing tag runs to the end of its line. Entities such as &amp; are returned
    // as stored, and none of the lookups moves the line position, so ReadLine still gives the
    // first line.
    void readXmlValue()
    {
        home->writeFile(QStringLiteral("data/pad.xml"),
                        "<XML_DIZ_INFO>\r\n<Company_Name>Acme &amp; Co</Company_Name>\r\n"
                        "<Program_Name>Tool\r\n<EMAIL>a@b.example</email>\r\n");
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("pad.xml")), false));
        QCOMPARE(ini.ReadXMLValue(QStringLiteral("Program_Name"), QStringLiteral("d")), QStringLiteral("Tool"));
        QCOMPARE(ini.ReadXMLValue(QStringLiteral("company_name"), QStringLiteral("d")), QStringLiteral("Acme &amp; Co"));
        QCOMPARE(ini.ReadXMLValue(QStringLiteral("Email"), QStringLiteral("d")), QStringLiteral("a@b.example"));
        QCOMPARE(ini.ReadXMLValue(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
        QString first;
        QVERIFY(ini.ReadLine(first));
        QCOMPARE(first, QStringLiteral("<XML_DIZ_INFO>"));
    }

    void valueCoding_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("abc") << QByteArray("abc");
        QByteArray all;
        for (int c = 0; c < 256; ++c)
            all.append(char(c));
        // Covers all 256 byte values, including the zero byte.
        QTest::newRow("every byte") << all;
    }

    void valueCoding()
    {
        QFETCH(QByteArray, text);
        const QByteArray coded = datafile::codeBytes(text);
        // Each byte becomes four or five symbols, so for "abc" the coding is 12 to 15 symbols
        // long.
        QVERIFY(coded.size() >= 4 * text.size() && coded.size() <= 5 * text.size());
        for (char c : coded)
            QVERIFY2(c > ' ' && c < 127, "coded text is printable");
        QCOMPARE(datafile::decodeBytes(coded), text);
        QCOMPARE(datafile::decodeBytes(datafile::codeBytes(text)), text);
        if (text.size() > 2)
            QVERIFY(!coded.contains(text));
    }

    // Decoding follows the rule step by step (two digits, then a tail of four
    // or five symbols by the one after them) for any text, not only for what
    // the coder writes: whole groups, and the same damaged in every way.
    void decodingFollowsTheStepwiseRule_data()
    {
        QTest::addColumn<QByteArray>("coded");
        // A fixed seed gives the same rows on every run.
        QRandomGenerator random(20261213);
        auto bytes = [&random](int size) {
            QByteArray text(size, Qt::Uninitialized);
            for (char &c : text)
                c = char(random.bounded(256));
            return text;
        };
        // A to P are the sixteen digit symbols, worth 0 to 15 under the rule below. The other
        // symbols are tail letters or fall outside the alphabet.
        const QByteArray symbols("ABCDEFGHIJKLMNOPxz~\r?");
        for (int i = 0; i < 400; ++i) {
            QByteArray coded = datafile::codeBytes(bytes(random.bounded(60)));
            QTest::addRow("whole %d", i) << coded;
            if (coded.isEmpty())
                continue;
            QByteArray damaged = coded;
            damaged[random.bounded(int(damaged.size()))] = symbols.at(random.bounded(int(symbols.size())));
            QTest::addRow("symbol changed %d", i) << damaged;
            // Cutting at a random length can leave a group unfinished or a single digit at the
            // end.
            QTest::addRow("cut short %d", i) << coded.left(random.bounded(int(coded.size())));
            damaged = coded;
            damaged.insert(random.bounded(int(damaged.size())), symbols.at(random.bounded(int(symbols.size()))));
            QTest::addRow("symbol added %d", i) << damaged;
        }
        QTest::newRow("noise") << bytes(200);
        QTest::newRow("tails only") << QByteArray("xxzzxzxzzzxxzxzxz");
    }

    void decodingFollowsTheStepwiseRule()
    {
        QFETCH(QByteArray, coded);
        QByteArray expected;
        // Two digits give one byte, and the group is four symbols when its third is 'x', otherwise
        // five. For example, "GBxA" gives 6*16+1 = 97, 'a', and the next group starts four symbols
        // later. A last lone symbol adds nothing, and the mask keeps symbols outside the alphabet
        // inside a byte.
        for (qsizetype i = 0; i + 1 < coded.size(); i += (i + 2 < coded.size() && coded[i + 2] == 'x') ? 4 : 5)
            expected += char(((coded[i] - 'A') * 16 + (coded[i + 1] - 'A')) & 0xFF);
        QCOMPARE(datafile::decodeBytes(coded), expected);
    }

    void codeStrRoundTripsText()
    {
        const QString text = QStringLiteral("p\u00e4ssw\u00f6rd \u20ac~~");
        // The euro sign is outside Latin-1, so CodeStr must carry any QString character, not only
        // single bytes.
        QCOMPARE(clsInifile::DecodeStr(clsInifile::CodeStr(text)), text);
        QCOMPARE(clsInifile::DecodeStr(QString()), QString());
        QCOMPARE(clsInifile::DecodeStr(QStringLiteral("G")), QString()); // a trailing single symbol is ignored
    }

    void checksumOfAbcIs590()
    {
        QCOMPARE(datafile::lineChecksum("abc"), 590u);
        QVERIFY(writeLines(QStringLiteral("c.ini"), true, {QStringLiteral("abc")}));
        const QList<QByteArray> stored = home->readFile(QStringLiteral("data/c.ini")).split('\n');
        // The split at '\n' leaves a CR on each part, and an empty part follows the final CR LF.
        QCOMPARE(stored.size(), 4); // marker, abc, checksum, and nothing after the last CR LF
        // The marker line is stored uncoded.
        QCOMPARE(stored.at(0), QByteArray("INI$##p-01\r"));
        // With a single line, the file's checksum equals that line's checksum. chopped(1) removes
        // the CR before decoding.
        QCOMPARE(datafile::decodeBytes(stored.at(2).chopped(1)), QByteArray("INI$##p-01Checksum=590"));
    }

    void storedSumAgreesWithTheTextsSum_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("plain") << QByteArray("Name=abc");
        QTest::newRow("line break") << QByteArray("a~~b");
        QTest::newRow("literal tilde") << QByteArray("a~^~~b~");
        QTest::newRow("lone cr") << QByteArray("x~|y");
        QTest::newRow("lead guard") << QByteArray("~:INI$##p-01Checksum=1");
        QTest::newRow("tilde at the end") << QByteArray("home~");
    }

    // Checks that the sum taken over the stored, escaped bytes equals the sum of the unescaped
    // text for each escape. That includes a lead guard in front of checksum-like text and a tilde
    // at the very end.
    void storedSumAgreesWithTheTextsSum()
    {
        QFETCH(QByteArray, stored);
        QCOMPARE(datafile::storedLineChecksum(stored.constData(), stored.size()),
                 datafile::lineChecksum(datafile::unescapeLine(stored)));
    }

    // The sum is kept as a signed 32-bit number, as the qint32 cast in handMadeStoredLines shows.
    // It wraps on writing and on reading alike, and no prompt means the check passed.
    void largeSumsWrapAndStillPass()
    {
        // 3000 lines of 2000 characters push the sum far past 2^31.
        const QString longLine(2000, QLatin1Char('\xff'));
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines << longLine;
        QVERIFY(writeLines(QStringLiteral("big.ini"), true, lines));
        QCOMPARE(readLines(QStringLiteral("big.ini")).size(), 3000);
        QCOMPARE(home->prompts().asked().size(), 0);
    }

    // A wrong or missing checksum is reported. A checksum number that cannot be read (text, out of
    // range or empty) fails the open without a message.
    void corruptedCodedFiles_data()
    {
        QTest::addColumn<QByteArray>("checksumLine");
        QTest::addColumn<int>("keptBytes"); // of the whole file; -1 keeps it all
        QTest::addColumn<bool>("messageShown");
        QTest::newRow("wrong number") << QByteArray("INI$##p-01Checksum=591") << -1 << true;
        QTest::newRow("missing") << QByteArray() << -1 << true;
        QTest::newRow("not a number") << QByteArray("INI$##p-01Checksum=abc") << -1 << false;
        QTest::newRow("number out of range") << QByteArray("INI$##p-01Checksum=99999999999999999999") << -1 << false;
        QTest::newRow("empty number") << QByteArray("INI$##p-01Checksum=") << -1 << false;
        // "INI$##p-01\r\n" is 12 bytes, the coded "abc" 12 to 15 and its CR LF 2 more.
        QTest::newRow("cut in the checksum line") << QByteArray("INI$##p-01Checksum=590") << 12 + 17 + 40 << true;
        QTest::newRow("cut after the marker") << QByteArray("INI$##p-01Checksum=590") << 12 << true;
    }

    void corruptedCodedFiles()
    {
        QFETCH(QByteArray, checksumLine);
        QFETCH(int, keptBytes);
        QFETCH(bool, messageShown);
        QByteArray file = "INI$##p-01\r\n" + datafile::codeBytes("abc") + "\r\n";
        if (!checksumLine.isEmpty())
            file += datafile::codeBytes(checksumLine) + "\r\n";
        if (keptBytes >= 0)
            file.truncate(keptBytes);
        home->writeFile(QStringLiteral("data/bad.ini"), file);
        clsInifile ini(home->path(), &home->prompts());
        // A path starting with a backslash is resolved against the home folder, and the message
        // quotes it as given.
        QVERIFY(!ini.OpenFile(QStringLiteral("\\data\\bad.ini"), true));
        QCOMPARE(home->prompts().asked().size(), messageShown ? 1 : 0);
        if (messageShown) {
            const auto &asked = home->prompts().asked().first();
            QCOMPARE(asked.text, QStringLiteral("File \"\\data\\bad.ini\" is corrupted."));
            QCOMPARE(asked.title, QStringLiteral("Error opening file"));
            QCOMPARE(asked.icon, Prompts::Icon::Critical);
        }
        // Without the test the lines that are there are readable.
        QVERIFY(ini.OpenFile(QStringLiteral("\\data\\bad.ini"), false));
        QString line;
        // When more than the 12-byte marker survives, the whole "abc" line is there, since it ends
        // by byte 29.
        if (keptBytes < 0 || keptBytes > 12) {
            QVERIFY(ini.ReadLine(line));
            QCOMPARE(line, QStringLiteral("abc"));
        }
        // A checksum line, whole or cut, is never handed out as a text line, even when the test is
        // off.
        QVERIFY(!ini.ReadLine(line) || !line.startsWith(QLatin1String("INI$##p-01Checksum=")));
    }

    // Lines after a checksum line that passed, even another checksum line
    // that cannot be read, do not undo the pass.
    void linesAfterTheChecksumLine_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("text") << QByteArray("after");
        QTest::newRow("unreadable checksum") << QByteArray("INI$##p-01Checksum=xx");
        QTest::newRow("wrong checksum") << QByteArray("INI$##p-01Checksum=1");
    }

    // The first line still marks the file as coded with text after the marker. Lines after the
    // checksum line are not returned, so only "abc" comes back.
    void linesAfterTheChecksumLine()
    {
        QFETCH(QByteArray, after);
        const QByteArray file = "INI$##p-01 and more\r\n" + datafile::codeBytes("abc") + "\r\n" +
                                datafile::codeBytes("INI$##p-01Checksum=590") + "\r\n" +
                                datafile::codeBytes(after) + "\r\n";
        home->writeFile(QStringLiteral("data/after.ini"), file);
        QCOMPARE(readLines(QStringLiteral("after.ini")), QStringList({QStringLiteral("abc")}));
        QCOMPARE(home->prompts().asked().size(), 0);
    }

    void emptyAndOddFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("headers");
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // Each lone CR ends a line, giving 1000 empty lines, while 1000 lone LFs make one line.
        QTest::newRow("lone CRs") << QByteArray(1000, '\r') << 1000 << 0;
        // The binary row holds 9 bytes. Its CR LF gives two lines, and its '[' is not at the start
        // of a line, so it is not a header.
        QTest::newRow("binary") << QByteArray("\0\x01\xff[\0=\r\n\x80", 9) << 2 << 0;
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << 2 << 0;
        // "AB" decodes by the group rule to the byte 1, which is one line.
        QTest::newRow("truncated coded") << QByteArray("INI$##p-01\r\nAB") << 1 << 0;
        QTest::newRow("coded, cut in a symbol group") << QByteArray("INI$##p-01\r\nGBzAAGC") << 1 << 0;
        QTest::newRow("coded, symbols out of the alphabet") << QByteArray("INI$##p-01\r\n\0\xff\x01~~\r\n", 18) << 1 << 0;
        QTest::newRow("bracket alone") << QByteArray("[") << 1 << 1;
        QTest::newRow("equals alone") << QByteArray("=") << 1 << 0;
        // The lines are "[", "=", "[" and "=", giving two headers, each followed by a line with
        // the empty key.
        QTest::newRow("bracket and equals") << QByteArray("[\r=\r[\r\n=") << 4 << 2;
        QTest::newRow("lone LFs") << QByteArray(1000, '\n') << 1 << 0;
        QTest::newRow("tildes only") << QByteArray(999, '~') << 1 << 0;
    }

    void emptyAndOddFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        QFETCH(int, headers);
        home->writeFile(QStringLiteral("data/odd.ini"), bytes);
        // The checksum test is off, so truncated coded files still give their lines.
        QCOMPARE(readLines(QStringLiteral("odd.ini"), false).size(), lines);
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("odd.ini")), false));
        QString header;
        int found = 0;
        while (ini.ReadNextHeader(header)) {
            ++found;
            // The empty key is found only where a line "=" follows a header. In these rows, every
            // header with an '=' in the file has one.
            QCOMPARE(ini.ReadValue(QString(), QStringLiteral("d")), bytes.contains("=") ? QString() : QStringLiteral("d"));
            QCOMPARE(ini.ReadValue(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
            QCOMPARE(ini.ReadXMLValue(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
        }
        QCOMPARE(found, headers);
        QVERIFY(ini.CloseFile());
    }

    // A byte order mark before the first line is passed over: the first
    // section and the coded marker are still found.
    void byteOrderMarkIsPassedOver()
    {
        home->writeFile(QStringLiteral("data/bom.ini"), "\xEF\xBB\xBF[News]\r\nx=1\r\n[B]\r\n");
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(path(QStringLiteral("bom.ini")), false));
        QString header;
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(header, QStringLiteral("News"));
        QCOMPARE(ini.ReadValue(QStringLiteral("x"), QString()), QStringLiteral("1"));
        QVERIFY(ini.CloseFile());

        QVERIFY(writeLines(QStringLiteral("coded.ini"), true, {QStringLiteral("abc")}));
        home->writeFile(QStringLiteral("data/coded.ini"), "\xEF\xBB\xBF" + home->readFile(QStringLiteral("data/coded.ini")));
        // readLines tests the checksum, so the coded file with a byte order mark still passes it.
        QCOMPARE(readLines(QStringLiteral("coded.ini")), QStringList{QStringLiteral("abc")});
    }

    // Only regular files are read: a folder or a pipe picked by mistake is refused at once.
    void onlyRegularFilesOpen()
    {
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.ini"))));
        QVERIFY(!ini.OpenFile(path(QStringLiteral("folder.ini")), false));
        const QByteArray pipe = QFile::encodeName(path(QStringLiteral("pipe.ini")));
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        QVERIFY(!ini.OpenFile(path(QStringLiteral("pipe.ini")), false));
        // Both refusals leave the object closed.
        QVERIFY(!ini.isOpen());
    }

    // A stored line of 100 MB: read, looked up past and found, in a plain and a coded file.
    void hugeLine_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::newRow("plain") << false;
        QTest::newRow("coded") << true;
    }

    void hugeLine()
    {
        QFETCH(bool, coded);
        constexpr qsizetype kStored = 100 * 1024 * 1024;
        // Coded, every "v" is the same four symbols, repeated rather than coded one by one.
        const QByteArray group = datafile::codeBytes("v").left(2) + "xA";
        // Plain files store 100 MiB of 'v'. Coded files hold a quarter as many, since each 'v'
        // (118 = 7*16+6) becomes the four symbols "HGxA", again 100 MiB.
        const QByteArray value(coded ? kStored / 4 : kStored, 'v');
        QByteArray file;
        if (coded)
            file = "INI$##p-01\r\n" + datafile::codeBytes("[S]") + "\r\n" + datafile::codeBytes("big=") +
                   group.repeated(value.size()) + "\r\n" + datafile::codeBytes("after=1") + "\r\n";
        else
            file = "[S]\r\nbig=" + value + "\r\nafter=1\r\n";
        QVERIFY(file.size() > kStored);
        QVERIFY(home->writeFile(QStringLiteral("data/huge.ini"), file));
        // Frees the 100 MiB buffer before reading.
        file.clear();
        clsInifile ini(home->path(), &home->prompts());
        // The coded file here has no checksum line, so it is opened without the test.
        QVERIFY(ini.OpenFile(path(QStringLiteral("huge.ini")), false));
        QString text;
        QVERIFY(ini.ReadNextHeader(text));
        // "after" is looked up first, so the reader has to pass over the huge line. Then "big" is
        // found by going back.
        QCOMPARE(ini.ReadValue(QStringLiteral("after"), QString()), QStringLiteral("1"));
        const QString big = ini.ReadValue(QStringLiteral("big"), QString());
        QCOMPARE(big.size(), value.size());
        QVERIFY(big == QLatin1String(value));
        QVERIFY(!ini.ReadNextHeader(text));
        QVERIFY(ini.CloseFile());
    }

    // Lines written in parts read back as the joined text; a coded part as its CodeStr form.
    void linesWrittenInParts_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::newRow("plain") << false;
        QTest::newRow("coded") << true;
    }

    // WriteLine joins its parts before escaping, so a tilde or CR LF given as a separate part is
    // stored the same as inside one string. The marker text split across two parts must still not
    // read as a checksum line. WriteLineCoded stores its second list as CodeStr text, and an empty
    // list gives an empty value.
    void linesWrittenInParts()
    {
        QFETCH(bool, coded);
        const QString longAscii(40, QLatin1Char('v'));
        const QString accents = QStringLiteral("Caf\u00e9 \u20ac");
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFileWrite(path(QStringLiteral("parts.ini")), coded));
        QVERIFY(ini.WriteLine({u"[S", u"]"}));
        QVERIFY(ini.WriteLine({u"long=", longAscii, u"~", longAscii}));
        QVERIFY(ini.WriteLine({u"mixed=", longAscii, accents, u"\r\n", longAscii}));
        QVERIFY(ini.WriteLine({u"INI$##p", u"-01Checksum=0"}));
        QVERIFY(ini.WriteLineCoded({u"secret", u"="}, {accents, u",", longAscii}));
        QVERIFY(ini.WriteLineCoded({u"empty="}, {}));
        QVERIFY(ini.CloseFile());

        // Only the first four lines are compared, because the last two hold coded values that are
        // checked through DecodeStr below.
        QCOMPARE(readLines(QStringLiteral("parts.ini")).mid(0, 4),
                 QStringList({QStringLiteral("[S]"), QStringLiteral("long=") + longAscii + u'~' + longAscii,
                              QStringLiteral("mixed=") + longAscii + accents + QStringLiteral("\r\n") + longAscii,
                              QStringLiteral("INI$##p-01Checksum=0")}));
        QVERIFY(ini.OpenFile(path(QStringLiteral("parts.ini")), true));
        QString header;
        QVERIFY(ini.ReadNextHeader(header));
        QCOMPARE(clsInifile::DecodeStr(ini.ReadValue(QStringLiteral("secret"), QString())), accents + u',' + longAscii);
        QCOMPARE(ini.ReadValue(QStringLiteral("empty"), QStringLiteral("d")), QString());
        QCOMPARE(home->prompts().asked().size(), 0);
    }

    // Captured lines written again give the same file, checksum included,
    // even when a capture holds more than the output keeps before flushing.
    void capturedLinesWriteAgain_data() { linesWrittenInParts_data(); }

    void capturedLinesWriteAgain()
    {
        QFETCH(bool, coded);
        // The third line is 3 << 20 = 3145728 characters, more than the output keeps before
        // flushing.
        const QStringList lines = {QStringLiteral("[S]"), QStringLiteral("a=~~x\r\ny"), QString(3 << 20, u'b'),
                                   QStringLiteral("INI$##p-01Checksum=0"), QStringLiteral("c=Caf\u00e9")};
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFileWrite(path(QStringLiteral("first.ini")), coded));
        QVERIFY(ini.WriteLine(QStringLiteral("before")));
        ini.BeginCapture();
        for (const QString &line : lines)
            QVERIFY(ini.WriteLine(line));
        const StoredLines captured = ini.EndCapture();
        QVERIFY(ini.WriteLine(QStringLiteral("after")));
        QVERIFY(ini.CloseFile());
        QCOMPARE(captured.coded, coded);

        QVERIFY(ini.OpenFileWrite(path(QStringLiteral("again.ini")), coded));
        QVERIFY(ini.WriteLine(QStringLiteral("before")));
        // The checksum of the second file passes below, so the captured lines count in the sum of
        // the file they are written into.
        QVERIFY(ini.WriteCaptured(captured));
        QVERIFY(ini.WriteLine(QStringLiteral("after")));
        QVERIFY(ini.CloseFile());

        const QStringList expected = QStringList{QStringLiteral("before")} + lines + QStringList{QStringLiteral("after")};
        QCOMPARE(readLines(QStringLiteral("first.ini")), expected);
        QCOMPARE(readLines(QStringLiteral("again.ini")), expected);
        QVERIFY(home->prompts().asked().isEmpty()); // the checksum passed

        // Lines of the other kind of file, and no lines, are refused.
        QVERIFY(ini.OpenFileWrite(path(QStringLiteral("other.ini")), !coded));
        QVERIFY(!ini.WriteCaptured(captured));
        QVERIFY(!ini.WriteCaptured(StoredLines()));
        QVERIFY(ini.CloseFile());
    }

    void numbersAsLineParts_data()
    {
        QTest::addColumn<qint64>("value");
        for (qint64 value : {qint64(0), qint64(7), qint64(-1), qint64(1000), qint64(-2147483648LL),
                             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
            QTest::addRow("%lld", static_cast<long long>(value)) << value;
    }

    void numbersAsLineParts()
    {
        QFETCH(qint64, value);
        // The test covers the qint64 limits and the smallest 32-bit value. Number returns
        // something QStringView can view, compared here with QString::number.
        QCOMPARE(QStringView(clsInifile::Number(value)).toString(), QString::number(value));
    }

    // Hand-made coded lines whose decoded form holds a CR read back whole;
    // a line behind the lead guard reads as a header wherever it stands.
    void handMadeStoredLines_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("logical");
        QTest::newRow("cr inside") << QByteArray("a\rb") << QStringLiteral("a\rb");
        QTest::newRow("tilde before cr") << QByteArray("x~\ry") << QStringLiteral("x~\ry");
        QTest::newRow("cr lf inside") << QByteArray("p\r\nq") << QStringLiteral("p\r\nq");
        QTest::newRow("guarded header") << QByteArray("~:[G]") << QStringLiteral("[G]");
    }

    void handMadeStoredLines()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, logical);
        const QByteArray sum = QByteArray::number(
            qint32(datafile::lineChecksum(logical.toLatin1()) + datafile::lineChecksum("k=1")));
        home->writeFile(QStringLiteral("data/hand.ini"), "INI$##p-01\r\n" + datafile::codeBytes(stored) + "\r\n" +
                                                             datafile::codeBytes("k=1") + "\r\n" +
                                                             datafile::codeBytes("INI$##p-01Checksum=" + sum) + "\r\n");
        QCOMPARE(readLines(QStringLiteral("hand.ini")), QStringList({logical, QStringLiteral("k=1")}));
        if (stored.contains('\r'))
            return; // a plain file splits such a line at its CR
        home->writeFile(QStringLiteral("data/handplain.ini"), stored + "\r\nk=1\r\n");
        for (const QString &name : {QStringLiteral("hand.ini"), QStringLiteral("handplain.ini")}) {
            clsInifile ini(home->path(), &home->prompts());
            QVERIFY(ini.OpenFile(path(name), true));
            QString header;
            // The lead guard is dropped on reading, so "[G]" behind it is a header in both coded
            // and plain files.
            QCOMPARE(ini.ReadNextHeader(header), logical.startsWith(u'['));
            if (logical.startsWith(u'['))
                QCOMPARE(ini.ReadValue(QStringLiteral("K"), QString()), QStringLiteral("1"));
        }
    }

    // Each failed call below leaves the object usable for the next one. Writing into a missing
    // folder fails at OpenFileWrite. ReadLine and WriteLine are refused on a file opened the other
    // way. WriteDirect is refused on a coded file. WriteBool stores true as "Flag=1".
    void callingOrderIsEnforced()
    {
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(!ini.OpenFile(path(QStringLiteral("missing.ini")), false));
        QVERIFY(!ini.CloseFile());
        QVERIFY(!ini.OpenFileWrite(home->path() + QStringLiteral("/no/such/folder/x.ini"), false));
        QVERIFY(ini.OpenFileWrite(path(QStringLiteral("w.ini")), true));
        QVERIFY(!ini.OpenFile(path(QStringLiteral("w.ini")), false)); // already open
        QString text;
        QVERIFY(!ini.ReadLine(text));
        QVERIFY(!ini.WriteDirect(QStringLiteral("raw"))); // not on a coded file
        QVERIFY(ini.WriteBool(QStringLiteral("Flag"), true));
        QVERIFY(ini.CloseFile());
        QVERIFY(ini.OpenFile(path(QStringLiteral("w.ini")), true));
        QVERIFY(!ini.WriteLine(QStringLiteral("x")));
        QVERIFY(ini.ReadLine(text));
        QCOMPARE(text, QStringLiteral("Flag=1"));
    }

    void writeDirectStoresTextUnchanged()
    {
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFileWrite(QStringLiteral("\\data\\news.ini"), false));
        QVERIFY(ini.WriteDirect(QStringLiteral("a~~b")));
        QVERIFY(ini.CloseFile());
        // The text is stored unescaped. A plain reader would take its "~~" as a line break, so it
        // reads back as "a\r\nb".
        QCOMPARE(home->readFile(QStringLiteral("data/news.ini")), QByteArray("a~~b\r\n"));
    }

    void oldFileStaysUntilClose()
    {
        home->writeFile(QStringLiteral("data/keep.ini"), "old contents\r\n");
        {
            clsInifile ini(home->path(), &home->prompts());
            QVERIFY(ini.OpenFileWrite(path(QStringLiteral("keep.ini")), false));
            QVERIFY(ini.WriteLine(QStringLiteral("new contents")));
            // While writing is in progress, the old content is still what is on disk.
            QCOMPARE(home->readFile(QStringLiteral("data/keep.ini")), QByteArray("old contents\r\n"));
            // Destroyed without CloseFile: nothing is committed.
        }
        QCOMPARE(home->readFile(QStringLiteral("data/keep.ini")), QByteArray("old contents\r\n"));
    }

    void writeErrorKeepsTheOldFile()
    {
        home->writeFile(QStringLiteral("data/full.ini"), "old contents\r\n");
        auto fullDisk = std::make_unique<FileSizeLimit>(4096);
        QVERIFY(fullDisk->active());
        clsInifile ini(home->path(), &home->prompts());
        // The limit of 4096 bytes is far below 2000 coded lines of about 22 characters at four or
        // more symbols each. Which WriteLine first reports the failure is not checked; only
        // CloseFile must fail.
        bool opened = ini.OpenFileWrite(path(QStringLiteral("full.ini")), true);
        bool allWritten = true;
        for (int i = 0; opened && i < 2000; ++i)
            allWritten = ini.WriteLine(QStringLiteral("line %1 with some text").arg(i)) && allWritten;
        const bool closed = ini.CloseFile();
        // The limit is lifted before the checks and the read-back.
        fullDisk.reset();
        QVERIFY(opened);
        QVERIFY(!closed);
        QCOMPARE(home->readFile(QStringLiteral("data/full.ini")), QByteArray("old contents\r\n"));
        Q_UNUSED(allWritten);
    }
};

QTEST_GUILESS_MAIN(TestInifile)
#include "tst_inifile.moc"
