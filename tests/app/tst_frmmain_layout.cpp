/*
 * Checks frmMain's splitter limits and least window size by dragging the bars of a real, shown
 * window. The window is built over a fresh TestHome with no fixture files. Each test gets a new
 * home and window at 1000 x 700, and the expected pixels come from MainLayout at the window's
 * logical dpi.
 */
#include "TestHome.h"
#include "app/MainLayout.h"
#include "app/frmMain.h"

#include <QMouseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>

// The main window's splitters and minimum size, dragged with the mouse.
class TestFrmMainLayout : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<frmMain> window;

    // Index 0 of sizes() is the engines pane, 1 the browser and 2 the fields pane; handles 1 and 2
    // are the bars after the first two.
    QSplitter *splitter() const { return window->findChild<QSplitter *>(QStringLiteral("mainSplitter")); }

    // Presses a bar, drags it to window x `to` and lets it go.
    void drag(int handleIndex, int to)
    {
        // Handle 0 of a QSplitter is never shown; only 1 and 2 can be dragged.
        QSplitterHandle *handle = splitter()->handle(handleIndex);
        const QPoint start = handle->rect().center();
        auto send = [handle](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(local), QPointF(handle->mapToGlobal(local)), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        const QPoint target = handle->mapFrom(window.get(), QPoint(to, 0));
        // The handle keeps its press offset, so adding start.x() puts the bar's left edge at
        // window x `to`.
        send(QEvent::MouseMove, QPoint(target.x() + start.x(), start.y()), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(target.x() + start.x(), start.y()), Qt::NoButton);
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        window = std::make_unique<frmMain>(home->context());
        window->resize(1000, 700);
        window->Load([](const QString &) {});
        // Load may size the window; this pins it at 1000 x 700 again.
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window goes before the home it was built over.
        window.reset();
        home.reset();
    }

    void startsAtTheDesignWidths()
    {
        const MainLayout layout(window->logicalDpiX());
        const QList<int> sizes = splitter()->sizes();
        QCOMPARE(sizes.value(0), layout.pixels(MainLayout::EnginesDesignTwips));
        QCOMPARE(sizes.value(2), layout.pixels(MainLayout::FieldsDesignTwips));
        QCOMPARE(splitter()->handleWidth(), layout.splitterWidth());
    }

    void splittersStopAtTheirLimits_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("toTheRight");
        QTest::newRow("tree bar far left") << 1 << false;
        QTest::newRow("tree bar far right") << 1 << true;
        QTest::newRow("fields bar far left") << 2 << false;
        QTest::newRow("fields bar far right") << 2 << true;
    }
    void splittersStopAtTheirLimits()
    {
        QFETCH(int, handle);
        QFETCH(bool, toTheRight);
        const MainLayout layout(window->logicalDpiX());
        const int width = splitter()->width();
        const QList<int> before = splitter()->sizes();
        // Far past either edge, so the bar must end at its limit.
        drag(handle, toTheRight ? width + 500 : -500);
        const QList<int> after = splitter()->sizes();
        // For bar 2 the left edge is engines + bar 1 + browser.
        const int barLeft = handle == 1 ? after.value(0) : after.value(0) + layout.splitterWidth() + after.value(1);
        // Ranges use the widths before the drag, since the pane beyond the bar is fixed; at 96
        // dpi, 1000 px, engines 160 and fields 145, the tree bar spans 67 to 722.
        const MainLayout::Range range = handle == 1 ? layout.treeSplitterRange(width, before.value(2))
                                                    : layout.fieldsSplitterRange(width, before.value(0));
        QCOMPARE(barLeft, toTheRight ? range.highest : range.lowest);
        // The other side pane keeps its width.
        if (handle == 1)
            QCOMPARE(after.value(2), before.value(2));
        else
            QCOMPARE(after.value(0), before.value(0));
    }

    void releasingWithoutMovingKeepsThePanes()
    {
        const QList<int> before = splitter()->sizes();
        // Drops the tree bar where it already is and expects every pane to stay as it was.
        drag(1, before.value(0));
        QCOMPARE(splitter()->sizes(), before);
    }

    void windowKeepsItsMinimumAndTheFieldsPaneItsWidth()
    {
        const MainLayout layout(window->logicalDpiX());
        const QList<int> before = splitter()->sizes();
        // At 96 dpi, panes 160 and 145 and a 30 px toolbar give 438 x 180.
        const QSize least = layout.minimumWindowSize(before.value(0), before.value(2),
                                                     window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->sizeHint().height());
        QCOMPARE(window->minimumSize(), least);
        // Qt clamps a too-small resize to minimumSize.
        window->resize(100, 50);
        QCOMPARE(window->size(), least);

        // Only the browser takes the extra 400 px.
        window->resize(1400, 700);
        const QList<int> wider = splitter()->sizes();
        QCOMPARE(wider.value(0), before.value(0));
        QCOMPARE(wider.value(2), before.value(2));

        // A wider engines pane raises the least width with it.
        drag(1, before.value(0) + 200);
        QCOMPARE(window->minimumWidth(), least.width() + 200);
    }
};

// QTEST_MAIN gives a GUI application, since a real window is shown.
QTEST_MAIN(TestFrmMainLayout)
#include "tst_frmmain_layout.moc"
