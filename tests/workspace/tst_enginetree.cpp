/*
 * Unit tests for the engine tree: how BuildEngineTree turns catalogue engines and a folder list
 * into display nodes under the filter settings, plus the NextUnknownEngine search, EngineTreeShows
 * and EngineToolTipText. Each test function gets a fresh TestHome from init and loses it in
 * cleanup, so catalogue contents never carry over between functions or data rows. Tests fill the
 * catalogue through addEngine, build the tree, and compare the text made by outline with expected
 * lines. Data-driven tests pair a _data method that declares columns and rows with a test method
 * of the same name that fetches them.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "workspace/tree/EngineTree.h"

#include <QRandomGenerator>
#include <QtTest>

// The tree as it is shown, as text: one line per node in display order,
// indented two spaces per level, "key text image tag".
static void outlineBelow(const EngineTreeContent &content, int parent, int depth, QStringList &lines)
{
    // Scans the whole node list once per parent, so siblings come out in the order they sit in
    // content.nodes, and every node whose parent index matches is printed.
    for (int i = 0; i < content.nodes.size(); ++i) {
        const EngineTreeNode &node = content.nodes.at(i);
        if (node.parent != parent)
            continue;
        lines << QString(depth * 2, QLatin1Char(' ')) + node.key() + QLatin1Char(' ') + node.text + QLatin1Char(' ') +
                     QString::number(node.image) + QLatin1Char(' ') + QString::number(node.tag);
        // Passes the node's own list index as the parent, because each node's parent field is an
        // index into content.nodes; -1 marks the top level.
        outlineBelow(content, i, depth + 1, lines);
    }
}

static QStringList outline(const EngineTreeContent &content)
{
    QStringList lines;
    // Starts from -1, the top level: with folders shown only the "Main" root sits there; in flat
    // mode every engine does.
    outlineBelow(content, -1, 0, lines);
    return lines;
}

// One engine to add. Category -1 places it under the root, status follows the filter rows (0
// other, 1 OK, 2 later, 3 N/A), priority 2 is normal and paid drives the paid filter.
struct EngineRow {
    qint32 id;
    qint32 category;
    qint16 status = 0;
    qint16 priority = 2;
    bool paid = false;
};

class TestEngineTree : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;

    // The catalogue belongs to the current TestHome, so it is only usable between init and
    // cleanup.
    EngineCatalogue &catalogue() { return home->context().catalogue(); }

    void addEngine(const EngineRow &row)
    {
        // Name is always "E" plus the id, which is the text the expected outlines show for engine
        // nodes.
        clsSearchEngine engine = catalogue().newEngine();
        engine.SetId(row.id);
        engine.SetName(QStringLiteral("E%1").arg(row.id));
        engine.SetCategory(row.category);
        engine.SetPriority(row.priority);
        engine.SetPaidSubmission(row.paid);
        engine.RestoreSubmitStatus(row.status, 1, 1, 2026);
        catalogue().append(engine);
    }

    // Turns on only the four status flags; every other filter field keeps its EngineTreeFilters
    // default.
    static EngineTreeFilters allShown()
    {
        EngineTreeFilters f;
        f.showOK = f.showNA = f.showLater = f.showOther = true;
        return f;
    }

    // Directories(10) > Paid(11); Search(12); Empty(13) > Empty child(14).
    static QList<CatalogueFolder> folders()
    {
        // Each entry is id, name, parent id; parent 0 puts the folder at the top, under the root.
        return {{10, QStringLiteral("Directories"), 0}, {11, QStringLiteral("Paid"), 10},
                {12, QStringLiteral("Search"), 0},      {13, QStringLiteral("Empty"), 0},
                {14, QStringLiteral("Empty child"), 13}};
    }

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, so every case starts with an
    // empty catalogue.
    void init() { home = std::make_unique<TestHome>(); }
    void cleanup() { home.reset(); }

    void nextUnknownEngine_data()
    {
        QTest::addColumn<QList<qint32>>("order");
        QTest::addColumn<qint32>("current");
        QTest::addColumn<qint32>("expected");
        // Engines 2 and 4 have another status than Unknown.
        const QList<qint32> order{5, 1, 2, 3, 4, 6};
        // The predicate treats 2 and 4 as not unknown, so from 1 the search passes over 2 and
        // lands on 3; after 6 nothing follows and the result is 0; an id not in the list (9)
        // starts from the top and finds 5; an empty list gives 0.
        QTest::newRow("the next one") << order << 5 << 1;
        QTest::newRow("skips other statuses") << order << 1 << 3;
        QTest::newRow("last unknown") << order << 3 << 6;
        QTest::newRow("end of the list") << order << 6 << 0;
        QTest::newRow("not shown: from the top") << order << 9 << 5;
        QTest::newRow("empty tree") << QList<qint32>{} << 1 << 0;
    }
    void nextUnknownEngine()
    {
        QFETCH(QList<qint32>, order);
        QFETCH(qint32, current);
        QFETCH(qint32, expected);
        // The lambda returns true for engines still in Unknown status, which is what the search
        // looks for.
        QCOMPARE(NextUnknownEngine(order, current, [](qint32 id) { return id != 2 && id != 4; }), expected);
    }

    void structure_data()
    {
        QTest::addColumn<QList<CatalogueFolder>>("folderList");
        QTest::addColumn<bool>("showFolders");
        QTest::addColumn<bool>("hideEmpty");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("shown");

        // Engines: 1 in 11, 2 in 10, 3 under the root, 4 in folder 0, 5 in a
        // folder that does not exist, 1 again (duplicate id), 6 in 12 with status OK.
        QTest::newRow("folders") << folders() << true << false
                                 << QStringList{QStringLiteral("Main Main 1 -1"),
                                                QStringLiteral("  Key10 Directories 2 0"),
                                                QStringLiteral("    Key11 Paid 2 0"),
                                                QStringLiteral("      Engine1 E1 3 1"),
                                                QStringLiteral("    Engine2 E2 5 2"),
                                                QStringLiteral("  Key12 Search 2 0"),
                                                QStringLiteral("    Engine6 E6 4 6"),
                                                QStringLiteral("  Key13 Empty 2 0"),
                                                QStringLiteral("    Key14 Empty child 2 0"),
                                                QStringLiteral("  Engine3 E3 6 3")}
                                 << 7;
        // With hideEmpty on, Empty and its child vanish since neither holds an engine, while
        // Directories stays because Paid holds Engine1 and Directories itself holds Engine2.
        QTest::newRow("folders, empty ones hidden")
            << folders() << true << true
            << QStringList{QStringLiteral("Main Main 1 -1"),        QStringLiteral("  Key10 Directories 2 0"),
                           QStringLiteral("    Key11 Paid 2 0"),    QStringLiteral("      Engine1 E1 3 1"),
                           QStringLiteral("    Engine2 E2 5 2"),    QStringLiteral("  Key12 Search 2 0"),
                           QStringLiteral("    Engine6 E6 4 6"),    QStringLiteral("  Engine3 E3 6 3")}
            << 7;
        // Without folders there is no Main root and no folder nodes; engines in folder 0 or the
        // missing folder 77 now appear, in catalogue order, and the second row with id 1 is
        // skipped.
        QTest::newRow("flat: every engine at the top, duplicate id once")
            << folders() << false << true
            << QStringList{QStringLiteral("Engine1 E1 3 1"), QStringLiteral("Engine2 E2 5 2"),
                           QStringLiteral("Engine3 E3 6 3"), QStringLiteral("Engine4 E4 3 4"),
                           QStringLiteral("Engine5 E5 3 5"), QStringLiteral("Engine6 E6 4 6")}
            << 7;
        // With no folders only the root exists, so only Engine3 (category -1) gets a node, yet
        // shownCount stays 7 because it counts every engine row passing the filters, placed or
        // not.
        QTest::newRow("no folder file: the root with its engines")
            << QList<CatalogueFolder>() << true << false
            << QStringList{QStringLiteral("Main Main 1 -1"), QStringLiteral("  Engine3 E3 6 3")} << 7;
        // A folder whose parent is missing or comes later, or whose id is
        // taken, gets no node, and neither do its engines.
        QTest::newRow("folders that cannot be placed")
            << QList<CatalogueFolder>{{11, QStringLiteral("Paid"), 10},
                                      {10, QStringLiteral("Directories"), 0},
                                      {12, QStringLiteral("Search"), 99},
                                      {10, QStringLiteral("Again"), 0}}
            << true << false
            << QStringList{QStringLiteral("Main Main 1 -1"), QStringLiteral("  Key10 Directories 2 0"),
                           QStringLiteral("    Engine2 E2 5 2"), QStringLiteral("  Engine3 E3 6 3")}
            << 7;
    }
    void structure()
    {
        QFETCH(QList<CatalogueFolder>, folderList);
        QFETCH(bool, showFolders);
        QFETCH(bool, hideEmpty);
        QFETCH(QStringList, expected);
        QFETCH(int, shown);
        // Engine ids, folders and statuses from the comment above; the node image is 3 plus the
        // status (E1 status 0 gives 3, E2 status 2 gives 5), and the tag is the engine id.
        for (const EngineRow &row : {EngineRow{1, 11, 0}, EngineRow{2, 10, 2}, EngineRow{3, -1, 3},
                                       EngineRow{4, 0, 0}, EngineRow{5, 77, 0}, EngineRow{1, 12, 0},
                                       EngineRow{6, 12, 1}})
            addEngine(row);
        EngineTreeFilters filters = allShown();
        filters.showFolders = showFolders;
        filters.hideEmptyFolders = hideEmpty;
        // Folder nodes come before engine nodes under the same parent, as Key13 before Engine3
        // under Main shows.
        const EngineTreeContent content = BuildEngineTree(catalogue(), folderList, filters);
        QCOMPARE(outline(content), expected);
        // The count covers all seven rows, the duplicate id and unplaced engines included.
        QCOMPARE(content.shownCount, shown);
        QCOMPARE(content.CountText(), QStringLiteral("Search engines (%1 shown)").arg(shown));
    }

    // Folder 8 hangs under 2 but holds nothing, so it goes while 2 stays; the whole 5 > 6 > 7
    // chain goes, because once 7 is removed 6 is empty, and so on up.
    void hideEmptyKeepsDeepEnginesAndDropsChains()
    {
        // 1 > 2 > 3 > 4 holds an engine at the bottom; 5 > 6 > 7 holds none.
        const QList<CatalogueFolder> chain{{1, QStringLiteral("a"), 0}, {2, QStringLiteral("b"), 1},
                                           {3, QStringLiteral("c"), 2}, {4, QStringLiteral("d"), 3},
                                           {5, QStringLiteral("e"), 0}, {6, QStringLiteral("f"), 5},
                                           {7, QStringLiteral("g"), 6}, {8, QStringLiteral("h"), 2}};
        // Status 0 and priority 2 by default, so the engine passes the allShown filters.
        addEngine({100, 4});
        EngineTreeFilters filters = allShown();
        filters.hideEmptyFolders = true;
        const EngineTreeContent content = BuildEngineTree(catalogue(), chain, filters);
        QCOMPARE(outline(content), (QStringList{QStringLiteral("Main Main 1 -1"), QStringLiteral("  Key1 a 2 0"),
                                                QStringLiteral("    Key2 b 2 0"), QStringLiteral("      Key3 c 2 0"),
                                                QStringLiteral("        Key4 d 2 0"),
                                                QStringLiteral("          Engine100 E100 3 100")}));
    }

    // The one-pass removal must leave what removing empty folders one at a
    // time, rescanning from the top after each, leaves.
    void hideEmptyMatchesRescan()
    {
        // A fixed seed makes every run build the same 40 cases, so a failing round repeats.
        QRandomGenerator random(20261213);
        for (int round = 0; round < 40; ++round) {
            catalogue().clear();
            QList<CatalogueFolder> list;
            // Parent is drawn from 0 to id-1, so each folder's parent is the root or an earlier
            // folder and every folder can be placed.
            const int folderCount = 1 + int(random.bounded(30));
            for (int id = 1; id <= folderCount; ++id)
                list.append({id, QStringLiteral("f%1").arg(id), qint32(random.bounded(id))});
            const int engineCount = int(random.bounded(12));
            for (int id = 1; id <= engineCount; ++id) {
                // Drawing 0 maps to category -1 so the engine sits under the root instead of the
                // nodeless folder 0.
                const qint32 folder = qint32(random.bounded(folderCount + 1));
                addEngine({1000 + id, folder == 0 ? -1 : folder, qint16(random.bounded(4))});
            }

            EngineTreeFilters filters = allShown();
            // Turning N/A off hides status-3 engines, so some folders hold only filtered engines
            // and must count as empty.
            filters.showNA = false;
            // Reference tree built without hiding empty folders, then pruned by hand below.
            EngineTreeContent rescanned = BuildEngineTree(catalogue(), list, filters);
            // Keeps passing until a full scan removes nothing; each removal stops the scan and
            // starts again from index 0.
            for (bool removed = true; removed;) {
                removed = false;
                for (int i = 0; i < rescanned.nodes.size() && !removed; ++i) {
                    const bool hasChild = std::any_of(rescanned.nodes.cbegin(), rescanned.nodes.cend(),
                                                      [i](const EngineTreeNode &n) { return n.parent == i; });
                    // A node is dropped only if nothing points to it and its tag is 0, the folder
                    // tag; the root has tag -1 and engines have their ids, so neither is removed.
                    if (hasChild || rescanned.nodes.at(i).tag != 0)
                        continue;
                    // Removing shifts later nodes down one place, so parent indices above i are
                    // lowered to keep pointing at the same nodes; no node had i as parent.
                    rescanned.nodes.removeAt(i);
                    for (EngineTreeNode &n : rescanned.nodes)
                        if (n.parent > i)
                            --n.parent;
                    removed = true;
                }
            }
            filters.hideEmptyFolders = true;
            // Only the outlines are compared, not ensureVisible or the expanded flags.
            QCOMPARE(outline(BuildEngineTree(catalogue(), list, filters)), outline(rescanned));
        }
    }

    void filter_data()
    {
        // Priority 3 is high, 2 normal, 1 low; rows with 0 and 7 show values outside that range
        // pass with all three boxes off.
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("filterOff");
        // 0 shows paid and free, 1 paid only, 2 free only; the row with 5 shows that another value
        // hides nothing.
        QTest::addColumn<int>("paidFilter");
        QTest::addColumn<bool>("shown");

        QTest::newRow("high, box off") << 3 << 0 << false << "high" << 0 << false;
        QTest::newRow("normal, box off") << 2 << 0 << false << "normal" << 0 << false;
        QTest::newRow("low, box off") << 1 << 0 << false << "low" << 0 << false;
        QTest::newRow("low, other boxes off") << 1 << 0 << false << "high normal" << 0 << true;
        QTest::newRow("priority 0 never hidden") << 0 << 0 << false << "high normal low" << 0 << true;
        QTest::newRow("priority 7 never hidden") << 7 << 0 << false << "high normal low" << 0 << true;
        QTest::newRow("unknown, off") << 2 << 0 << false << "other" << 0 << false;
        QTest::newRow("ok, off") << 2 << 1 << false << "ok" << 0 << false;
        QTest::newRow("later, off") << 2 << 2 << false << "later" << 0 << false;
        QTest::newRow("failed, off") << 2 << 3 << false << "na" << 0 << false;
        QTest::newRow("failed, others off") << 2 << 3 << false << "other ok later" << 0 << true;
        QTest::newRow("free, paid and free") << 2 << 0 << false << "" << 0 << true;
        QTest::newRow("paid, paid and free") << 2 << 0 << true << "" << 0 << true;
        QTest::newRow("free, paid only") << 2 << 0 << false << "" << 1 << false;
        QTest::newRow("paid, paid only") << 2 << 0 << true << "" << 1 << true;
        QTest::newRow("free, free only") << 2 << 0 << false << "" << 2 << true;
        QTest::newRow("paid, free only") << 2 << 0 << true << "" << 2 << false;
        QTest::newRow("paid, filter 5") << 2 << 0 << true << "" << 5 << true;
    }
    void filter()
    {
        QFETCH(int, priority);
        QFETCH(int, status);
        QFETCH(bool, paid);
        QFETCH(QString, filterOff);
        QFETCH(int, paidFilter);
        QFETCH(bool, shown);
        EngineTreeFilters f = allShown();
        // Each word in filterOff turns one flag off; an empty string leaves every box on.
        const QStringList off = filterOff.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        f.showPriorityHigh = !off.contains(QStringLiteral("high"));
        f.showPriorityNormal = !off.contains(QStringLiteral("normal"));
        f.showPriorityLow = !off.contains(QStringLiteral("low"));
        f.showOther = !off.contains(QStringLiteral("other"));
        f.showOK = !off.contains(QStringLiteral("ok"));
        f.showLater = !off.contains(QStringLiteral("later"));
        f.showNA = !off.contains(QStringLiteral("na"));
        // The paid filter is a qint16 value, not a bool.
        f.showPaidEngines = qint16(paidFilter);
        addEngine({1, -1, qint16(status), qint16(priority), paid});
        // EngineTreeShows must agree with what BuildEngineTree counts and places for the same
        // engine.
        QCOMPARE(EngineTreeShows(catalogue().at(0), f), shown);
        const EngineTreeContent content = BuildEngineTree(catalogue(), {}, f);
        QCOMPARE(content.shownCount, shown ? 1 : 0);
        // With no folders the tree holds the Main root plus, when shown, the one engine node, so 2
        // or 1.
        QCOMPARE(int(content.nodes.size()), shown ? 2 : 1);
    }

    void allStatusesOffShowsNothing()
    {
        addEngine({1, -1, 0});
        addEngine({2, -1, 3});
        EngineTreeFilters f;
        // Default filters with every status off and folders off: no engine passes and flat mode
        // has no root, so the node list is empty.
        f.showOther = f.showOK = f.showLater = f.showNA = false;
        f.showFolders = false;
        const EngineTreeContent content = BuildEngineTree(catalogue(), folders(), f);
        QVERIFY(content.nodes.isEmpty());
        QCOMPARE(content.CountText(), QStringLiteral("Search engines (0 shown)"));
    }

    void unknownStatusIsCountedWithoutNode()
    {
        // Status 9 is none of the four known ones; with allShown it still passes and is counted,
        // but gets no node under the root.
        addEngine({1, -1, 9});
        const EngineTreeContent content = BuildEngineTree(catalogue(), {}, allShown());
        QCOMPARE(outline(content), QStringList{QStringLiteral("Main Main 1 -1")});
        QCOMPARE(content.shownCount, 1);
    }

    void ensureVisibleAndExpansion_data()
    {
        QTest::addColumn<QList<CatalogueFolder>>("folderList");
        QTest::addColumn<bool>("showFolders");
        QTest::addColumn<QString>("visibleKey");
        QTest::addColumn<QStringList>("expanded");

        // Engine1 is in folder 0, which has no node, so the first engine placed inside a folder is
        // Engine2.
        const QList<CatalogueFolder> one{{10, QStringLiteral("Only"), 0}};
        // Engines: 1 in folder 0 (no node), 2 in 10, 3 in 10.
        QTest::newRow("one folder: first placed engine with a folder")
            << one << true << "Engine2" << QStringList{QStringLiteral("Main"), QStringLiteral("Key10")};
        // With two folders ensureVisible stays -1; Main and Key10 are expanded, but Sub, which
        // holds no engine, is not.
        QTest::newRow("two folders: nothing scrolled to")
            << QList<CatalogueFolder>{{10, QStringLiteral("Only"), 0}, {11, QStringLiteral("Sub"), 10}} << true
            << "" << QStringList{QStringLiteral("Main"), QStringLiteral("Key10")};
        // In flat mode no node is expanded and nothing is scrolled to.
        QTest::newRow("flat: nothing") << one << false << "" << QStringList();
    }
    void ensureVisibleAndExpansion()
    {
        QFETCH(QList<CatalogueFolder>, folderList);
        QFETCH(bool, showFolders);
        QFETCH(QString, visibleKey);
        QFETCH(QStringList, expanded);
        addEngine({1, 0});
        addEngine({2, 10});
        addEngine({3, 10});
        EngineTreeFilters f = allShown();
        f.showFolders = showFolders;
        const EngineTreeContent content = BuildEngineTree(catalogue(), folderList, f);
        // An ensureVisible of -1 is turned into an empty key so it compares with the empty
        // visibleKey rows.
        QCOMPARE(content.ensureVisible >= 0 ? content.nodes.at(content.ensureVisible).key() : QString(), visibleKey);
        QStringList open;
        for (const EngineTreeNode &node : content.nodes)
            if (node.expanded)
                open << node.key();
        QCOMPARE(open, expanded);
    }

    void toolTipText_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("projectNote");
        QTest::addColumn<QString>("expected");
        // Name, CRLF, two spaces and the URL in parentheses, CRLF; a note adds "Note: " plus two
        // CRLFs, and a submit note adds "Submit note: " with no line break after it.
        QTest::newRow("no notes") << "" << "" << "Alpha\r\n  (http://a.example/)\r\n";
        QTest::newRow("note") << "Free" << "" << "Alpha\r\n  (http://a.example/)\r\nNote: Free\r\n\r\n";
        QTest::newRow("submit note") << "" << "Sent 2 May" << "Alpha\r\n  (http://a.example/)\r\nSubmit note: Sent 2 May";
        QTest::newRow("both") << "Free" << "Sent"
                              << "Alpha\r\n  (http://a.example/)\r\nNote: Free\r\n\r\nSubmit note: Sent";
    }
    void toolTipText()
    {
        QFETCH(QString, note);
        QFETCH(QString, projectNote);
        QFETCH(QString, expected);
        clsSearchEngine engine = catalogue().newEngine();
        engine.SetName(QStringLiteral("Alpha"));
        engine.SetBaseURL(QStringLiteral("http://a.example/"));
        engine.SetNote(note);
        // The project note is what the tooltip prints after "Submit note: ".
        engine.RestoreProjectNote(projectNote);
        QCOMPARE(EngineToolTipText(engine), expected);
    }
};

// Runs the tests with no GUI application object; the moc include below is needed because
// TestEngineTree is declared with Q_OBJECT inside this .cpp file.
QTEST_GUILESS_MAIN(TestEngineTree)
#include "tst_enginetree.moc"
