/*
 * Checks MainLayout's pixel arithmetic with no window: pane minimums, splitter ranges, the least
 * window size, the design widths and when a layout applies. Each length is a twip value turned
 * into pixels at the given dpi, 1440 twips to the inch. So 96 dpi gives 15 twips a pixel and 192
 * dpi gives 7.5.
 */
#include "app/MainLayout.h"

#include <QtTest>

// The main window's pane limits, at the design's 96 dpi and at twice that.
class TestMainLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paneLimits_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("splitter");
        QTest::addColumn<int>("engines");
        QTest::addColumn<int>("browser");
        QTest::addColumn<int>("fields");
        // 15 twips a pixel at 96 dpi: splitter 90 -> 6, 1000 -> 67, 2000 -> 133.
        QTest::newRow("96 dpi") << 96.0 << 6 << 67 << 133 - 12 << 67 - 6;
        // At 7.5 twips a pixel: 90 -> 12, 1000 -> 133.3 -> 133 and 2000 -> 266.7 -> 267. The
        // browser minimum is 2000 twips less two bars and the fields minimum is 1000 twips less
        // one bar, so at 96 dpi they are 121 and 61.
        QTest::newRow("192 dpi") << 192.0 << 12 << 133 << 267 - 24 << 133 - 12;
        // A dpi of 0 gives the same pixels as 96.
        QTest::newRow("no dpi reads as 96") << 0.0 << 6 << 67 << 121 << 61;
    }
    void paneLimits()
    {
        QFETCH(double, dpi);
        QFETCH(int, splitter);
        QFETCH(int, engines);
        QFETCH(int, browser);
        QFETCH(int, fields);
        const MainLayout layout(dpi);
        QCOMPARE(layout.splitterWidth(), splitter);
        QCOMPARE(layout.enginesMinimum(), engines);
        QCOMPARE(layout.browserMinimum(), browser);
        QCOMPARE(layout.fieldsMinimum(), fields);
    }

    // Splitter limits: tree bar from 1000 twips to 2000 short of the fields
    // pane; fields bar from 2000 right of the engines pane to 1000 short of the edge.
    void splitterRanges_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("enginesWidth");
        QTest::addColumn<int>("fieldsWidth");
        QTest::addColumn<int>("treeLowest");
        QTest::addColumn<int>("treeHighest");
        QTest::addColumn<int>("fieldsLowest");
        QTest::addColumn<int>("fieldsHighest");
        // Worked row: the tree bar goes from 67 to 1000 - 145 - 133 = 722. The fields bar goes
        // from 160 + 133 - 6 = 287, that is engines + bar + browser minimum 121, to 1000 - 67 =
        // 933.
        QTest::newRow("96 dpi, 1000 px") << 96.0 << 1000 << 160 << 145 << 67 << 1000 - 145 - 133 << 160 + 133 - 6 << 1000 - 67;
        QTest::newRow("192 dpi, 2000 px") << 192.0 << 2000 << 320 << 290 << 133 << 2000 - 290 - 267 << 320 + 267 - 12 << 2000 - 133;
    }
    void splitterRanges()
    {
        QFETCH(double, dpi);
        QFETCH(int, windowWidth);
        QFETCH(int, enginesWidth);
        QFETCH(int, fieldsWidth);
        const MainLayout layout(dpi);
        const MainLayout::Range tree = layout.treeSplitterRange(windowWidth, fieldsWidth);
        const MainLayout::Range fields = layout.fieldsSplitterRange(windowWidth, enginesWidth);
        QTEST(tree.lowest, "treeLowest");
        QTEST(tree.highest, "treeHighest");
        QTEST(fields.lowest, "fieldsLowest");
        QTEST(fields.highest, "fieldsHighest");
        // The pane minimums hold the same limits in a splitter: engines pane,
        // bar, browser pane, bar, fields pane.
        QCOMPARE(tree.lowest, layout.enginesMinimum());
        // First row: 1000 - 145 - 12 - 121 = 722.
        QCOMPARE(tree.highest, windowWidth - fieldsWidth - 2 * layout.splitterWidth() - layout.browserMinimum());
        // First row: 1000 - 6 - 61 = 933.
        QCOMPARE(fields.highest, windowWidth - layout.splitterWidth() - layout.fieldsMinimum());
    }

    void minimumWindowSize_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("enginesWidth");
        QTest::addColumn<int>("fieldsWidth");
        QTest::addColumn<int>("toolbarHeight");
        QTest::addColumn<QSize>("expected");
        // The width is both side panes plus 133 px, the two bars and the browser minimum together;
        // the height grows with the toolbar height.
        QTest::newRow("design panes 96 dpi") << 96.0 << 160 << 145 << 30 << QSize(160 + 145 + 133, 180);
        QTest::newRow("design panes 192 dpi") << 192.0 << 320 << 290 << 60 << QSize(320 + 290 + 267, 360);
        // A wider engines pane raises the width one for one and leaves the height alone.
        QTest::newRow("wide engines pane") << 96.0 << 600 << 145 << 30 << QSize(600 + 145 + 133, 180);
    }
    void minimumWindowSize()
    {
        QFETCH(double, dpi);
        QFETCH(int, enginesWidth);
        QFETCH(int, fieldsWidth);
        QFETCH(int, toolbarHeight);
        QTEST(MainLayout(dpi).minimumWindowSize(enginesWidth, fieldsWidth, toolbarHeight), "expected");
    }

    void designWidths_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QList<int>>("expected");
        // Engines 2400 twips, fields 2175 twips; the browser takes the rest.
        QTest::newRow("96 dpi") << 96.0 << 1000 << QList<int>{160, 1000 - 160 - 145 - 12, 145};
        QTest::newRow("192 dpi") << 192.0 << 2000 << QList<int>{320, 2000 - 320 - 290 - 24, 290};
        // At 200 px the sides keep 160 and 145 and the browser keeps its 121, so the total of 438
        // with the bars passes the window width.
        QTest::newRow("too narrow keeps the browser's least room") << 96.0 << 200 << QList<int>{160, 121, 145};
    }
    void designWidths()
    {
        QFETCH(double, dpi);
        QFETCH(int, windowWidth);
        QTEST(MainLayout(dpi).designWidths(windowWidth), "expected");
    }

    void appliesOnlyToAShownWindow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("applies");
        // applies is true only when the window is not minimised and its client area has both width
        // and height.
        QTest::newRow("normal") << false << QSize(800, 600) << true;
        QTest::newRow("minimised") << true << QSize(800, 600) << false;
        QTest::newRow("no width") << false << QSize(0, 600) << false;
        QTest::newRow("no height") << false << QSize(800, 0) << false;
    }
    void appliesOnlyToAShownWindow()
    {
        QFETCH(bool, minimised);
        QFETCH(QSize, client);
        QTEST(MainLayout::applies(minimised, client), "applies");
    }
};

// No widgets are made, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
