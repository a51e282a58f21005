/*
 * Runs CatalogueImport's free functions against the EngineCatalogue of a fresh TestHome per test.
 * It covers text splitting and import, folder merging and ordering, import files with their
 * global, categories and ENGINE sections, the refusal of hostile or damaged files, and the URL
 * export. addEngine, writeImportFile and engineSection build the inputs, and folders and describe
 * turn a compact "id:parent:name" text into folder lists and back. recorder hands each import a
 * callback that gathers the non-empty result lines into `lines`, which the tests compare whole.
 */
#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/CatalogueImport.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/FolderOrder.h"

#include <QtTest>

// Text import, catalogue import files with their folders, and the export.
class TestCatalogueImport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;
    QStringList lines; // result lines of the last import

    EngineCatalogue &catalogue() { return home->context().catalogue(); }
    ImportStep recorder()
    {
        lines.clear();
        return [this](const ImportCounters &, const QString &line) {
            // Empty lines are dropped, so an input skipped without text leaves no trace in
            // `lines`.
            if (!line.isEmpty())
                lines << line;
        };
    }
    clsSearchEngine &addEngine(qint32 id, const QString &name, const QString &baseURL, qint32 folder = 1)
    {
        // Fields not set here keep whatever newEngine() gives.
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetBaseURL(baseURL);
        // The submit page is always the base URL plus "/submit".
        e.SetSubmitURL(baseURL + QStringLiteral("/submit"));
        e.SetCategory(folder);
        // Returns the reference append gives back, so callers can change the stored engine after
        // adding it.
        return catalogue().append(e);
    }
    // Items are separated by spaces, so names can hold neither spaces nor colons; "8:7:Child" is
    // folder 8 named Child under folder 7.
    static QList<CatalogueFolder> folders(const QString &text)
    {
        QList<CatalogueFolder> list;
        for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(QLatin1Char(':'));
            // CatalogueFolder takes id, name and parent in that order, so parts 2 and 1 swap here.
            list.append({parts.at(0).toInt(), parts.at(2), parts.at(1).toInt()});
        }
        return list;
    }
    static QString describe(const QList<CatalogueFolder> &list)
    {
        QStringList items;
        for (const CatalogueFolder &f : list)
            items << QStringLiteral("%1:%2:%3").arg(f.id).arg(f.parent).arg(f.name);
        // Same "id:parent:name" form as folders(), so results compare as plain strings.
        return items.join(QLatin1Char(' '));
    }
    // An import file: the global section, then `rest` (logical lines).
    QString writeImportFile(const QStringList &rest, bool coded = false,
                            const QString &type = QStringLiteral("Engines and folders import file version 1.0"))
    {
        // The file sits in the home folder itself, not in data/.
        const QString path = home->path() + QStringLiteral("/import.qkp");
        clsInifile ini(home->path(), &home->prompts());
        // An empty path means the file could not be opened; the line writes below are not checked.
        if (!ini.OpenFileWrite(path, coded))
            return QString();
        // The global section with its FileType comes first; hostileFiles shows that a file without
        // it first is refused.
        QStringList all{QStringLiteral("[global]"), QStringLiteral("FileType=") + type};
        all += rest;
        for (const QString &line : all)
            ini.WriteLine(line);
        ini.CloseFile();
        return path;
    }
    static QStringList engineSection(const QString &name, qint32 id, const QString &url, qint32 folder,
                                     const QString &extra = QString())
    {
        // Data is written coded; its second value is the engine's folder.
        QStringList section{QStringLiteral("[ENGINE%1]").arg(id), QStringLiteral("Name=") + name,
                            QStringLiteral("URL=") + url,
                            QStringLiteral("Data=") + coded(QStringLiteral("3,%1,0,1,0,1").arg(folder))};
        if (!extra.isEmpty())
            section << extra;
        return section;
    }

private Q_SLOTS:
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        // Space, comma, semicolon, CR LF, LF and tab all separate pieces.
        QTest::newRow("every separator") << "a.com b.com,c.com;d.com\r\ne.com\nf.com\tg.com"
                                         << QStringList{"a.com", "b.com", "c.com", "d.com", "e.com", "f.com", "g.com"};
        QTest::newRow("runs of separators") << "  a.com ,  ; b.com  " << QStringList{"a.com", "b.com"};
        // A single-character piece is dropped.
        QTest::newRow("last single character dropped") << "a.com x" << QStringList{"a.com"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one piece") << "http://a.com/x" << QStringList{"http://a.com/x"};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(SplitImportText(text), pieces);
    }

    void textImport()
    {
        addEngine(5, QStringLiteral("A"), QStringLiteral("http://www.a.com"));
        const ImportCounters counters = ImportText(
            catalogue(),
            QStringLiteral("http://www.a.com/x, HTTP://New.Example/Submit\nwww.other.org;bare.host word "
                           "http://new.example/again\r\nhttps://secure.example/s"),
            -1, recorder());
        // Text import indents its DUPLICIT lines by two spaces.
        QCOMPARE(lines, QStringList({"  DUPLICIT: http://www.a.com/x", "OK: http://new.example/submit",
                                     "OK: www.other.org", "  DUPLICIT: http://new.example/again",
                                     "OK: https://secure.example/s"}));
        QCOMPARE(counters.imported, 3);
        QCOMPARE(counters.duplicates, 2);
        QCOMPARE(catalogue().count(), 4);
        const clsSearchEngine &added = catalogue().at(1);
        // New ids count up from 100001 in this home, one per imported engine.
        QCOMPARE(added.id(), 100001);
        // The name is the host, the base URL is scheme plus host, and the submit URL is the whole
        // lowercased URL.
        QCOMPARE(added.Name(), QStringLiteral("new.example"));
        QCOMPARE(added.BaseURL(), QStringLiteral("http://new.example"));
        QCOMPARE(added.SubmitURL(), QStringLiteral("http://new.example/submit"));
        // The -1 passed to ImportText becomes the new engines' folder.
        QCOMPARE(added.Category(), -1);
        QVERIFY(!added.UserChangedCat());
        QCOMPARE(added.Priority(), qint16(2));
        QCOMPARE(catalogue().at(2).id(), 100002);
        QCOMPARE(catalogue().at(3).BaseURL(), QStringLiteral("https://secure.example"));
    }

    void folderMerge_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("after"); // parents first, as written
        QTest::addColumn<QString>("moved"); // "old>new" of replaced folders
        // The -1 parent is kept as written.
        QTest::newRow("append") << "1:0:A" << QStringList{"7,-1,New", "8,7,Child"} << "1:0:A 7:-1:New 8:7:Child"
                                << "";
        // Names match without regard to case, so nothing changes and parent 0 stays.
        QTest::newRow("same id and name") << "7:0:New" << QStringList{"7,-1,new"} << "7:0:New" << "";
        // Tools (3) and TOOLS (30) match by name at the top, so 30 takes 3's place after 5, and
        // Sub is moved under 30 and written after it.
        QTest::newRow("replace keeps subfolders after it")
            << "3:0:Tools 4:3:Sub 5:0:Other" << QStringList{"30,-1,TOOLS"} << "5:0:Other 30:-1:TOOLS 4:30:Sub"
            << "3>30";
        // OrderParentsFirst puts 8 before 9 whatever the input order.
        QTest::newRow("child listed before parent") << "" << QStringList{"9,8,Child", "8,-1,Parent"}
                                                    << "8:-1:Parent 9:8:Child" << "";
        // A known id under another name stays as it is, and nothing is replaced.
        QTest::newRow("id held by a renamed folder") << "7:0:RenamedByUser" << QStringList{"7,-1,Imported"}
                                                     << "7:0:RenamedByUser" << "";
        // Lines are ignored when the id or parent is not a number, when there are too few fields
        // or an empty name, and when the id is -1.
        QTest::newRow("not numbers, too short, empty name")
            << "1:0:A" << QStringList{"x,-1,Bad", "2,y,Bad", "3,-1", "4,-1,", "-1,-1,Root"} << "1:0:A" << "";
        // The existing Sub sits under folder 1, so the top-level Sub is added as 20 beside it.
        QTest::newRow("same name under another parent") << "1:0:A 2:1:Sub" << QStringList{"20,-1,Sub"}
                                                        << "1:0:A 2:1:Sub 20:-1:Sub" << "";
    }
    void folderMerge()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, lines);
        QList<CatalogueFolder> sections = folders(before);
        QStringList moved;
        for (const QString &line : lines) {
            // Merges into sections in place; replaced holds the old id when an existing folder
            // made way for merge.id.
            const FolderMerge merge = MergeImportFolder(sections, line);
            if (merge.replaced)
                moved << QStringLiteral("%1>%2").arg(*merge.replaced).arg(merge.id);
        }
        QTEST(describe(OrderParentsFirst(sections)), "after");
        QTEST(moved.join(QLatin1Char(' ')), "moved");
    }

    void importFile()
    {
        // Folder 1 is Directories, 2 is Tools and 3 is Sub under 2.
        QVERIFY(writeFoldersFile(*home, {"[Cat1]", "Name=Directories", "[Cat2]", "Name=Tools", "[Cat3]",
                                         "Name=Sub", "Parent=2"}));
        clsSearchEngine &moved = addEngine(10, QStringLiteral("Old ten"), QStringLiteral("http://ten.example"), 1);
        // A folder the user chose must survive the import.
        moved.SetUserChangedCat(true);
        moved.SetNote(QStringLiteral("my note"));
        clsSearchEngine &placed = addEngine(11, QStringLiteral("Old eleven"), QStringLiteral("http://e.example"), 1);
        addEngine(12, QStringLiteral("In tools"), QStringLiteral("http://tools.example"), 2);
        addEngine(13, QStringLiteral("Taken"), QStringLiteral("http://taken.example"), 1);
        // Kept below 200000 to show that the import raises the counter.
        home->context().settings().setValue(SettingsKeys::LastEngineID, QStringLiteral("100005"));

        // "tools" matches folder 2 by name, so 20 replaces 2. Unknown keys such as something= are
        // skipped, and 21 goes under 20.
        QStringList rest{"[categories]", "addcategory=20,-1,tools", "something=else", "addcategory=21,20,New sub"};
        rest += engineSection(QStringLiteral("Ten"), 10, QStringLiteral("http://ten.example/new"), 21);
        rest += engineSection(QStringLiteral("Eleven"), 11, QStringLiteral("http://eleven.example"), 21);
        // Id 14 is new, but its host belongs to engine 13, so it is a duplicate.
        rest += engineSection(QStringLiteral("Dup"), 14, QStringLiteral("http://taken.example/x"), 1);
        // Folder 999 does not exist.
        rest += engineSection(QStringLiteral("Lost folder"), 200000, QStringLiteral("http://lost.example"), 999,
                              QStringLiteral("Macros=0"));
        // A section id that is not a number gives no result line.
        rest += QStringList{"[ENGINExyz]", "Name=Not a number", "URL=http://nan.example"};
        rest += QStringList{"[ENGINE15]", "URL=http://noname.example"}; // loads as "Noname"
        rest += QStringList{"[ENGINE16]"};                             // no submit page: skipped
        const QString file = writeImportFile(rest);
        ImportCounters counters;
        // File import writes its result lines without the indent text import uses.
        QCOMPARE(ImportFile(catalogue(), file, recorder(), &counters), ImportFileResult::Done);
        QCOMPARE(lines, QStringList({"UPDATED: Ten", "UPDATED: Eleven", "DUPLICIT: Dup", "OK: Lost folder",
                                     "OK: Noname"}));
        QCOMPARE(counters.updated, 2);
        QCOMPARE(counters.imported, 2);
        QCOMPARE(counters.duplicates, 1);

        // Update by id: name and pages; the user's folder stays, the rest too.
        QCOMPARE(moved.Name(), QStringLiteral("Ten"));
        QCOMPARE(moved.BaseURL(), QStringLiteral("http://ten.example/new"));
        QCOMPARE(moved.Category(), 1);
        QCOMPARE(moved.Note(), QStringLiteral("my note"));
        QCOMPARE(moved.Priority(), qint16(2));
        // Not moved by the user, so it takes the imported folder 21.
        QCOMPARE(placed.Category(), 21);
        // Folder "Tools" (2) became 20: its engines and its subfolder moved with it.
        QCOMPARE(catalogue().FindEngineById(12)->Category(), 20);
        // Folder 20 reads back with parent 0, the top level, although it was imported with -1.
        QCOMPARE(describe(catalogue().LoadFolders()), "1:0:Directories 20:0:tools 3:20:Sub 21:20:New sub");
        const clsSearchEngine *lost = catalogue().FindEngineById(200000);
        QVERIFY(lost);
        // An unknown folder becomes -1.
        QCOMPARE(lost->Category(), -1);
        QCOMPARE(lost->Priority(), qint16(3));
        // The counter moved past the imported id.
        QCOMPARE(catalogue().AllocateEngineID(), 200001);
        QVERIFY(home->prompts().asked().isEmpty());
    }

    void onlyGlobalImportsNothing()
    {
        // Preset to 9 to show that ImportFile clears the counters even when nothing is imported.
        ImportCounters counters{9, 9, 9};
        QCOMPARE(ImportFile(catalogue(), writeImportFile({}), recorder(), &counters), ImportFileResult::Done);
        QCOMPARE(counters.imported + counters.updated + counters.duplicates, 0);
        QVERIFY(lines.isEmpty());
    }

    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: made by the row's own code
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("imported");
        QTest::addColumn<int>("messages");
        const int done = int(ImportFileResult::Done);
        const int wrong = int(ImportFileResult::WrongType);
        // Each refused row gives WrongType and exactly one message.
        QTest::newRow("project file") << QByteArray("[Project]\r\nName=x\r\n") << wrong << 0 << 1;
        QTest::newRow("wrong type") << QByteArray("[global]\r\nFileType=Engines and folders import file version 2.0\r\n")
                                    << wrong << 0 << 1;
        QTest::newRow("global not first") << QByteArray("[x]\r\n[global]\r\nFileType=Engines and folders import file "
                                                        "version 1.0\r\n")
                                          << wrong << 0 << 1;
        // 4096 bytes from a fixed arithmetic pattern, the same on every run.
        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 73 + 11) % 256);
        QTest::newRow("binary") << binary << wrong << 0 << 1;
        QTest::newRow("empty file") << QByteArray("") << wrong << 0 << 1;
        QByteArray good("[global]\r\nFileType=Engines and folders import file version 1.0\r\n");
        // 10 << 20 is 10485760 bytes of name on one line, and the file still imports one engine.
        QTest::newRow("10 MB line") << good + "[E00000100]\r\nName=" + QByteArray(10 << 20, 'x') +
                                           "\r\nURL=http://big.example\r\n"
                                    << done << 1 << 0;
        QByteArray many = good;
        // There are 3000 engines, each claiming 2000000000 macros but giving one line; all 3000
        // import with no message.
        for (int i = 1; i <= 3000; ++i)
            many += "[ENGINE" + QByteArray::number(i) + "]\r\nName=E\r\nURL=http://e" + QByteArray::number(i) +
                    ".example\r\nMacros=2000000000\r\nM_1_Data=x\r\n";
        QTest::newRow("thousands of sections, absurd counts") << many << done << 3000 << 0;
        // 99999999999 does not fit a 32-bit id; the engine and the folder are both left out, with
        // no message.
        QTest::newRow("huge ids") << good + "[ENGINE99999999999]\r\nName=E\r\nURL=http://h.example\r\n"
                                       "[categories]\r\naddcategory=99999999999,-1,X\r\n"
                                  << done << 0 << 0;
    }
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QVERIFY(home->writeFile(QStringLiteral("import.qkp"), bytes));
        ImportCounters counters;
        QCOMPARE(int(ImportFile(catalogue(), home->path() + QStringLiteral("/import.qkp"), recorder(), &counters)),
                 result);
        QTEST(counters.imported, "imported");
        QTEST(int(home->prompts().asked().size()), "messages");
        // A refused file gets this exact text and title, and cat.ini is never written.
        if (result == int(ImportFileResult::WrongType)) {
            QCOMPARE(home->prompts().asked().first().text, QStringLiteral("File is corrupted or wrong type of file."));
            QCOMPARE(home->prompts().asked().first().title, QStringLiteral("Error opening file"));
            QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("cat.ini"))));
        }
    }

    void damagedCodedFileRefused()
    {
        // This time the file is coded.
        const QString file = writeImportFile(engineSection(QStringLiteral("A"), 5, QStringLiteral("http://a.x"), 1),
                                             true);
        QByteArray bytes = home->readFile(QStringLiteral("import.qkp"));
        // Byte 12 always changes: A becomes B and any other byte becomes A.
        bytes[12] = bytes[12] == 'A' ? 'B' : 'A';
        QVERIFY(home->writeFile(QStringLiteral("import.qkp"), bytes));
        // NotOpened rather than WrongType: the file is refused at opening with one "is corrupted."
        // message, and the catalogue stays empty.
        QCOMPARE(ImportFile(catalogue(), file, recorder()), ImportFileResult::NotOpened);
        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY(home->prompts().asked().first().text.contains(QStringLiteral("is corrupted.")));
        QCOMPARE(catalogue().count(), 0);
    }

    void exportFolder()
    {
        // Folder 7 holds engines 1 and 3; engine 3 is disabled but still exported.
        addEngine(1, QStringLiteral("A"), QStringLiteral("http://a.example"), 7);
        addEngine(2, QStringLiteral("B"), QStringLiteral("http://b.example"), 8);
        addEngine(3, QStringLiteral("C"), QStringLiteral("http://c.example"), 7).SetEnabled(false);
        const QString file = home->path() + QStringLiteral("/out.txt");
        // Returns the number of URLs; the file holds the base URLs, each ending in CR LF, then the
        // count line.
        QCOMPARE(ExportEngineURLs(catalogue(), 7, file), 2);
        QCOMPARE(home->readFile(QStringLiteral("out.txt")),
                 QByteArray("http://a.example\r\nhttp://c.example\r\n2 engine(s) exported.\r\n"));
        // The same path is rewritten, not appended to, so only the count line remains.
        QCOMPARE(ExportEngineURLs(catalogue(), 9, file), 0);
        QCOMPARE(home->readFile(QStringLiteral("out.txt")), QByteArray("0 engine(s) exported.\r\n"));
        // -1 when the file can't be created because its folder does not exist.
        QCOMPARE(ExportEngineURLs(catalogue(), 7, home->path() + QStringLiteral("/missing/out.txt")), -1);
    }
};

// Nothing here shows a widget, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestCatalogueImport)
#include "tst_catalogueimport.moc"
