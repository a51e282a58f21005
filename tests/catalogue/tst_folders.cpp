/*
 * Tests how cat.ini is saved and loaded, and how folder lists are arranged into trees. Each test
 * writes folders either through SaveFolders or as raw lines through writeFoldersFile, then checks
 * the result in one of three ways: the decoded lines, the raw bytes, or the list LoadFolders
 * returns. Test lists are built from compact "id:parent:name" text by folders() and compared
 * through describe(), which prints them in the same form. ArrangeFolders is also tested directly
 * on such lists, without any file.
 */
#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/FolderOrder.h"

#include <QtTest>

// cat.ini and the folder list the trees are built from.
class TestFolders : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }

    // "57:0:Top 100001:57:Inner" -> folders (id:parent:name, names without spaces).
    static QList<CatalogueFolder> folders(const QString &text)
    {
        QList<CatalogueFolder> list;
        for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = item.split(QLatin1Char(':'));
            // The text order is id:parent:name, but CatalogueFolder's brace order is id, name,
            // parent. Every item needs all three colon parts, and names cannot hold spaces, since
            // items are split on spaces.
            list.append({parts.at(0).toInt(), parts.at(2), parts.at(1).toInt()});
        }
        return list;
    }

    static QString describe(const QList<CatalogueFolder> &list)
    {
        QStringList items;
        for (const CatalogueFolder &f : list)
            items << QStringLiteral("%1:%2:%3").arg(f.id).arg(f.parent).arg(f.name);
        return items.join(QLatin1Char(' '));
    }

    QStringList readFolderLines()
    {
        clsInifile ini(home->path(), &home->prompts());
        // Passing true reads the lines decoded. value_or turns a file that cannot be read into an
        // empty list, so that case compares as no lines at all.
        return readAllLines(ini, EngineCatalogue::FoldersFile(), true).value_or(QStringList());
    }

private Q_SLOTS:
    // Each test slot gets a fresh TestHome, and cleanup drops it, so no files carry over between
    // tests.
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void foldersSurviveSaveAndLoad()
    {
        // Tree order; -1 is the root.
        QVERIFY(catalogue().SaveFolders(folders("57:-1:Top 100001:57:Inner 0:-1:Disabled 100002:0:InDisabled")));

        const QByteArray bytes = home->readFile(QStringLiteral("data/cat.ini"));
        QVERIFY(bytes.startsWith("INI$##p-01\r\n"));
        QVERIFY(!bytes.contains("Top")); // every line coded

        // Reading line by line in coded mode shows the sections in the order given. Parent is left
        // out for both -1 and 0: for example, "57:-1:Top" and "100002:0:InDisabled" both produce
        // no Parent line.
        clsInifile ini(home->path(), &home->prompts());
        QVERIFY(ini.OpenFile(EngineCatalogue::FoldersFile(), true));
        QStringList lines;
        QString line;
        while (ini.ReadLine(line))
            lines << line;
        ini.CloseFile();
        QCOMPARE(lines, QStringList({"[Cat57]", "Name=Top", "[Cat100001]", "Name=Inner", "Parent=57", "[Cat0]",
                                     "Name=Disabled", "[Cat100002]", "Name=InDisabled"}));

        // Parent 0 means the root in this file: such a folder is top-level
        // and written as one.
        QCOMPARE(describe(catalogue().LoadFolders()), "57:0:Top 100001:57:Inner 0:0:Disabled 100002:0:InDisabled");
        QVERIFY(home->prompts().asked().isEmpty());
    }

    // A file as the program writes it is left byte for byte by a load and a save.
    void loadThenSaveChangesNothing()
    {
        QVERIFY(writeFoldersFile(*home, {"[Cat57]", "Name=Top", "[Cat100001]", "Name=Inner", "Parent=57", "[Cat58]",
                                         "Name=Noname", "[Cat59]", "Name=Under noname", "Parent=58", "[Cat60]",
                                         "Name=Second top"}));
        const QByteArray before = home->readFile(QStringLiteral("data/cat.ini"));
        // Comparing raw bytes catches any change in section order, key order or coding, not just
        // in the decoded content.
        QVERIFY(catalogue().SaveFolders(catalogue().LoadFolders()));
        QCOMPARE(home->readFile(QStringLiteral("data/cat.ini")), before);
    }

    // A "Noname" folder hides its whole subtree from the trees, and writing
    // the tree's folders keeps that subtree as it stands.
    void nonameSubtreeHiddenAndKept()
    {
        QVERIFY(writeFoldersFile(*home, {"[Cat1]", "Name=Top", "[Cat2]", "Name=Noname", "Parent=1", "[Cat3]",
                                         "Name=Below noname", "Parent=2", "[Cat4]", "Name=Deeper", "Parent=3",
                                         "[Cat5]", "Name=Other"}));
        const QList<CatalogueFolder> shown = catalogue().LoadFolders();
        // Cat2 "Noname" hides itself along with Cat3 and Cat4 below it, so only folders 1 and 5
        // remain.
        QCOMPARE(describe(shown), "1:0:Top 5:0:Other");
        QList<CatalogueFolder> tree = shown;
        // tree[1] is folder 5. The new folder 100001 goes under 1, yet the hidden Cat2–Cat4 still
        // come out right after Cat1.
        tree[1].name = QStringLiteral("Renamed");
        tree.append({100001, QStringLiteral("New"), 1});
        QVERIFY(catalogue().SaveFolders(tree));
        QCOMPARE(readFolderLines(), QStringList({"[Cat1]", "Name=Top", "[Cat2]", "Name=Noname", "Parent=1", "[Cat3]",
                                                 "Name=Below noname", "Parent=2", "[Cat4]", "Name=Deeper", "Parent=3",
                                                 "[Cat5]", "Name=Renamed", "[Cat100001]", "Name=New", "Parent=1"}));
    }

    void sectionsThatNameNoFolderAreSkipped()
    {
        QVERIFY(writeFoldersFile(*home, {"[Cat1]", "Name=Noname", "[Cat2]", "[Catxyz]", "Name=Not a number",
                                         "[Cat3]", "Name=Kept", "Parent=abc", "[Xyz4]", "Name=Prefix unchecked"}));
        // Cat1 is hidden as a Noname folder, Cat2 has no name, and Catxyz has no numeric id.
        // Parent=abc falls back to 0, and Xyz4 still yields id 4.
        QCOMPARE(describe(catalogue().LoadFolders()), "3:0:Kept 4:0:Prefix unchecked");
    }

    void unreadableFileGivesNoFolders()
    {
        // With no file present, the result is an empty list with no prompt.
        QVERIFY(catalogue().LoadFolders().isEmpty());
        QVERIFY(home->prompts().asked().isEmpty());

        QVERIFY(catalogue().SaveFolders(folders("57:-1:Top")));
        QByteArray bytes = home->readFile(QStringLiteral("data/cat.ini"));
        // The header "INI$##p-01\r\n" is 12 bytes long, so index 12 is the first coded byte.
        // Flipping it between 'A' and 'B' always changes that byte.
        bytes[12] = bytes[12] == 'A' ? 'B' : 'A';
        QVERIFY(home->writeFile(QStringLiteral("data/cat.ini"), bytes));
        QVERIFY(catalogue().LoadFolders().isEmpty());
        QCOMPARE(home->prompts().asked().size(), 1);
        QVERIFY(home->prompts().asked().at(0).text.contains(QStringLiteral("is corrupted.")));
    }

    void arrangeFolders_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "1:0:A 2:1:B 3:2:C 4:-1:D" << "1:0:A 2:1:B 3:2:C 4:-1:D";
        QTest::newRow("child before parent") << "2:1:B 1:0:A 3:0:C" << "1:0:A 2:1:B 3:0:C";
        QTest::newRow("chain reversed") << "3:2:C 2:1:B 1:0:A" << "1:0:A 2:1:B 3:2:C";
        QTest::newRow("waiting children keep file order") << "5:1:E 6:1:F 1:0:A" << "1:0:A 5:1:E 6:1:F";
        QTest::newRow("id twice keeps the first") << "1:0:A 2:1:B 1:0:Again 2:0:Bagain" << "1:0:A 2:1:B";
        QTest::newRow("unknown parent goes to top") << "1:0:A 2:99:B" << "1:0:A 2:0:B";
        QTest::newRow("own parent goes to top") << "7:7:G" << "7:0:G";
        // Folders 1 and 2 point at each other, so neither can be placed by its parent. Folder 1 is
        // moved to the top once the rest are placed, and 2 then follows under it.
        QTest::newRow("loop of two") << "1:2:A 2:1:B 3:0:C" << "3:0:C 1:0:A 2:1:B";
        QTest::newRow("hanging on a loop") << "4:1:D 1:2:A 2:1:B" << "1:0:A 4:1:D 2:1:B";
        // -1 stands for the root, so a folder with that id is dropped, while its child keeps
        // parent -1.
        QTest::newRow("root id is never a folder") << "-1:0:Main 1:-1:A" << "1:-1:A";
        QTest::newRow("parent under folder zero") << "0:0:Disabled 9:0:X" << "0:0:Disabled 9:0:X";
    }

    void arrangeFolders()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(describe(ArrangeFolders(folders(input))), expected);
    }

    void importedFileIsArrangedOnLoad()
    {
        // As an import can leave it: a folder appended after its subfolder,
        // and a second section for an id the file already holds.
        QVERIFY(writeFoldersFile(*home, {"[Cat10]", "Name=Renamed by user", "[Cat20]", "Name=Sub", "Parent=30",
                                         "[Cat30]", "Name=Imported", "[Cat10]", "Name=Imported name"}));
        const QList<CatalogueFolder> list = catalogue().LoadFolders();
        // The second [Cat10] is dropped as a duplicate, so the user's name stays. Sub waits until
        // its parent 30 has been placed.
        QCOMPARE(describe(list), "10:0:Renamed by user 30:0:Imported 20:30:Sub");

        // Saved again in this order, the file is parents first.
        QVERIFY(catalogue().SaveFolders(list));
        // After saving in arranged order, loading returns the same list unchanged.
        QCOMPARE(describe(catalogue().LoadFolders()), describe(list));
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
