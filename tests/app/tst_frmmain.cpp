/*
 * Drives a real frmMain, shown on screen, over a TestHome that holds the engines and folders
 * fixtures. init builds a new home and window for every test and cleanup drops both, so no test
 * sees another's drags, options or open tabs. The splitter tests send synthetic mouse events to a
 * QSplitterHandle and compare the pane widths with what MainLayout computes at the window's
 * logical dpi. The menu tests trigger actions from window->menus(). Modal dialogs are answered by
 * zero-delay timers that fire inside the dialog's own event loop, and the messages the window asks
 * are read back from home->prompts().
 */
#include "TestHome.h"
#include "app/MainLayout.h"
#include "app/frmMain.h"
#include "core/ProgramFolder.h"
#include "core/ProgramInfo.h"
#include "core/SafeOpener.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmSetup.h"
#include "catalogue/EngineCatalogue.h"
#include "workspace/browser/BrowserTabs.h"
#include "workspace/tree/EnginesPane.h"
#include "workspace/tree/frmToolTip.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <QAction>
#include <QTextBrowser>
#include <QTimer>

#include <QMouseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QtTest>

// The main window: splitters and minimum size dragged with the mouse, and the Help menu.
class TestFrmMain : public QObject
{
    Q_OBJECT
private:
    // Owns the program folder the window is built over; it must outlive window.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<frmMain> window;

    // In sizes(), index 0 is the engines pane, 1 the browser and 2 the fields pane; handle 1 is
    // the bar right of the engines pane and handle 2 the bar right of the browser.
    QSplitter *splitter() const { return window->findChild<QSplitter *>(QStringLiteral("mainSplitter")); }

    // Presses a bar, drags it to window x `to` and lets it go.
    void drag(int handleIndex, int to)
    {
        // Handle 0 of a QSplitter is never shown, so callers pass 1 or 2.
        QSplitterHandle *handle = splitter()->handle(handleIndex);
        const QPoint start = handle->rect().center();
        auto send = [handle](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
            // The changed button is always the left one; `buttons` is the state after the event,
            // which is why the release passes NoButton.
            QMouseEvent event(type, QPointF(local), QPointF(handle->mapToGlobal(local)), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(handle, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Turns the window point into the handle's own coordinates, the frame its mouse events
        // use.
        const QPoint target = handle->mapFrom(window.get(), QPoint(to, 0));
        // The handle keeps the offset at which it was pressed, so moving to target plus start.x()
        // puts the bar's left edge, not its centre, at window x `to`.
        send(QEvent::MouseMove, QPoint(target.x() + start.x(), start.y()), Qt::LeftButton);
        // Released at the same point, so the release adds no movement of its own.
        send(QEvent::MouseButtonRelease, QPoint(target.x() + start.x(), start.y()), Qt::NoButton);
    }

    // Tools, Options: `edit` works the dialog's controls, then OK. False when
    // no options dialog came (check it with QVERIFY at the call).
    [[nodiscard]] bool changeOptions(const std::function<void(frmSetup &)> &edit)
    {
        // Set by the timer only when an options dialog is up.
        bool shown = false;
        // Queued before the trigger: the dialog runs its own event loop, the zero-delay timer
        // fires inside it, and `edit` and the OK click happen while trigger() is still running, so
        // `shown` is final when it returns.
        QTimer::singleShot(0, window.get(), [&] {
            if (auto *dialog = qobject_cast<frmSetup *>(QApplication::activeModalWidget())) {
                shown = true;
                edit(*dialog);
                // Clicking OK closes the dialog, which lets trigger() return.
                dialog->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
            }
        });
        window->menus().mnuToolsOptions->trigger();
        return shown;
    }
    static void click(frmSetup &dialog, const char *name)
    {
        // `name` must be a button's object name in the dialog, as "chDisplaySETooltips" or
        // "oAskClose(2)".
        dialog.findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
    }
    // Whether hovering the engine "Alpha Directory" in the tree shows its tip.
    bool tipShownOverFirstEngine()
    {
        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("Tree"));
        QTreeWidgetItem *engine = nullptr;
        // Walks nested items too and stops at the first item whose KeyRole is "Engine1".
        for (QTreeWidgetItemIterator it(tree); *it && !engine; ++it)
            if ((*it)->data(0, EnginesPane::KeyRole).toString() == QLatin1String("Engine1"))
                engine = *it;
        // With no such item there is nothing to hover, which reads as no tip.
        if (!engine)
            return false;
        // Scrolling first keeps visualItemRect inside the viewport, so the move lands on the item.
        tree->scrollToItem(engine);
        const QPoint pos = tree->visualItemRect(engine).center();
        QMouseEvent move(QEvent::MouseMove, pos, tree->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The move goes to the viewport, the widget that takes the tree's mouse events.
        QApplication::sendEvent(tree->viewport(), &move);
        // A null tip and a hidden tip both count as not shown.
        frmToolTip *tip = window->findChild<EnginesPane *>()->toolTip();
        const bool visible = tip && tip->isVisible();
        // Hiding it means the next call starts from a hidden tip, so a tip left over from this
        // call can't pass it.
        if (tip)
            tip->hide();
        return visible;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        // The tests below rely on these fixtures for the tree item Engine1 and for the engines
        // with ids 1 to 3.
        QVERIFY(home->addFixture(QStringLiteral("panes/engines.ini"), QStringLiteral("engines.ini")));
        QVERIFY(home->addFixture(QStringLiteral("panes/cat.ini"), QStringLiteral("cat.ini")));
        window = std::make_unique<frmMain>(home->context());
        window->resize(1000, 700);
        window->Load([](const QString &) {});
        // Load may size the window itself; resizing again makes every test start at 1000 x 700.
        window->resize(1000, 700);
        window->show();
        // Widget geometries are only final once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The window goes first, since it was built over home's context.
        window.reset();
        home.reset();
    }

    void startsAtTheDesignWidths()
    {
        // Expected pixels follow the dpi of the screen the test runs on.
        const MainLayout layout(window->logicalDpiX());
        const QList<int> sizes = splitter()->sizes();
        QCOMPARE(sizes.value(0), layout.pixels(MainLayout::EnginesDesignTwips));
        QCOMPARE(sizes.value(2), layout.pixels(MainLayout::FieldsDesignTwips));
        QCOMPARE(splitter()->handleWidth(), layout.splitterWidth());
    }

    // Each bar is thrown past both ends of its range.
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
        // 500 px beyond either edge is further than any limit, so the bar must stop at an end of
        // its range.
        drag(handle, toTheRight ? width + 500 : -500);
        const QList<int> after = splitter()->sizes();
        // For bar 2 the left edge is engines pane plus bar 1 plus browser.
        const int barLeft = handle == 1 ? after.value(0) : after.value(0) + layout.splitterWidth() + after.value(1);
        // The range is taken from the sizes before the drag, because the pane on the far side
        // stays fixed. For example, at 96 dpi with a 1000 px splitter, engines 160 and fields 145,
        // the tree bar may go from 67 to 722 and the fields bar from 287 to 933.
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
        // Moves the tree bar to x equal to the engines width, where it already is, and expects
        // every size, the browser's too, to stay as it was.
        drag(1, before.value(0));
        QCOMPARE(splitter()->sizes(), before);
    }

    void windowKeepsItsMinimumAndTheFieldsPaneItsWidth()
    {
        const MainLayout layout(window->logicalDpiX());
        const QList<int> before = splitter()->sizes();
        // The least size follows the current side panes and the toolbar height; at 96 dpi with
        // panes 160 and 145 and a 30 px toolbar it is 438 x 180.
        const QSize least = layout.minimumWindowSize(before.value(0), before.value(2),
                                                     window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->sizeHint().height());
        QCOMPARE(window->minimumSize(), least);
        // Qt clamps a resize below minimumSize to that minimum.
        window->resize(100, 50);
        QCOMPARE(window->size(), least);

        // All the extra width goes to the browser; both side panes keep theirs.
        window->resize(1400, 700);
        const QList<int> wider = splitter()->sizes();
        QCOMPARE(wider.value(0), before.value(0));
        QCOMPARE(wider.value(2), before.value(2));

        // A wider engines pane raises the least width with it.
        drag(1, before.value(0) + 200);
        // Dragging bar 1 200 px to the right makes the engines pane 200 px wider, so the least
        // width rises by exactly those 200.
        QCOMPARE(window->minimumWidth(), least.width() + 200);
    }

    void everyTabTakesTheNewSize()
    {
        home->context().settings().setOn(SettingsKeys::SearchQuickOpen, false); // nothing leaves this machine
        auto *tabs = window->findChild<BrowserTabs *>();
        for (qint32 id : {1, 2, 3})
            tabs->openEngine(*home->context().catalogue().FindEngineById(id));
        window->resize(1300, 800);
        // Lets the queued layout work run before any size is read.
        QCoreApplication::processEvents();
        auto *stack = tabs->findChild<QStackedWidget *>();
        QVERIFY(stack->count() >= 3);
        // Pages not on top are checked too, since every tab must take the new size.
        for (int i = 0; i < stack->count(); ++i)
            QCOMPARE(stack->widget(i)->size(), stack->contentsRect().size());
    }

    void helpContentsOpensTheHelpWindow()
    {
        // Help Contents looks for index.html under the home's data/help, so the help folder is
        // copied there first.
        QVERIFY(copyFolderTree(QStringLiteral(QUILLMARK_SOURCE_DATA "/help"), home->dataPath(QStringLiteral("help"))));
        window->menus().mnuHelpContents->trigger();
        auto *help = window->findChild<frmHelp *>(QStringLiteral("frmHelp"));
        QVERIFY(help && help->isVisible());
        // The browser's source shows which page was opened.
        QVERIFY(help->findChild<QTextBrowser *>()->source().toLocalFile().endsWith(QStringLiteral("/data/help/index.html")));
        // F1 again shows the same window, not a second one.
        window->menus().mnuHelpContents->trigger();
        QCOMPARE(window->findChildren<frmHelp *>().size(), 1);
        // No prompt means the help opened without an error message.
        QVERIFY(home->prompts().asked().isEmpty());
    }

    void helpContentsWithoutHelpSaysSo()
    {
        // No help folder was copied, so there is nothing to show.
        window->menus().mnuHelpContents->trigger();
        QVERIFY(!window->findChild<frmHelp *>());
        QCOMPARE(home->prompts().asked().size(), 1);
        const ScriptedPrompts::Asked asked = home->prompts().asked().first();
        QCOMPARE(asked.text, QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."));
        QCOMPARE(asked.title, window->windowTitle());
        QCOMPARE(asked.icon, Prompts::Icon::Information);
    }

    void homePageAndAboutBox()
    {
        QList<QUrl> opened;
        // While recorder is in scope, URLs the program opens are passed to this lambda; returning
        // true reports the open as done.
        SafeOpener::ScopedHandler recorder([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        QVERIFY(window->menus().mnuHelpHomepage->isEnabled());
        window->menus().mnuHelpHomepage->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl(programHomePage())});

        QString caption;
        // Same timer technique as changeOptions: it reads the About box's title inside its loop
        // and closes the box so trigger() returns.
        QTimer::singleShot(0, window.get(), [&caption] {
            if (QWidget *about = QApplication::activeModalWidget()) {
                caption = about->windowTitle();
                about->close();
            }
        });
        window->menus().mnuHelpAbout->trigger();
        QCOMPARE(caption, QStringLiteral("About program"));
    }

    // Readers of the options read the store when they need it: no restart.
    void optionsTakeEffectAtOnce()
    {
        // Each changeOptions below clicks the check box once, so the tip goes off and then on
        // again.
        QVERIFY(tipShownOverFirstEngine());
        QVERIFY(changeOptions([](frmSetup &d) { click(d, "chDisplaySETooltips"); }));
        QVERIFY(!tipShownOverFirstEngine());
        QVERIFY(changeOptions([](frmSetup &d) { click(d, "chDisplaySETooltips"); }));
        QVERIFY(tipShownOverFirstEngine());

        // The close question: Never closes the tab without asking; Always asks.
        // Pages are not loaded on opening, so nothing leaves this machine.
        QVERIFY(changeOptions([](frmSetup &d) {
            click(d, "chSearchQuickOpen");
            click(d, "oAskClose(2)");
        }));
        auto *tabs = window->findChild<BrowserTabs *>();
        // The first engine takes the start tab's place; the second gets a tab of its own.
        tabs->openEngine(*home->context().catalogue().FindEngineById(1));
        // The count after engine 1 is the base for every later count.
        const int before = tabs->count();
        clsSearchEngine *engine = home->context().catalogue().FindEngineById(2);
        QVERIFY(engine);
        tabs->openEngine(*engine);
        QCOMPARE(tabs->count(), before + 1);
        auto *closeTab = window->findChild<QAbstractButton *>(QStringLiteral("btnCloseTab"));
        QVERIFY(closeTab);
        // A question is modal: it is asked (and answered by the watch) before
        // the click returns, so when the click is back the close was decided.
        const auto askedOnClose = [&] {
            QString asked;
            QTimer watch;
            watch.setSingleShot(true);
            connect(&watch, &QTimer::timeout, window.get(), [&] {
                if (QWidget *question = QApplication::activeModalWidget()) {
                    asked = question->objectName();
                    question->close();
                }
            });
            // Zero delay: the watch fires at the first event processing, which is inside the
            // question's loop if one opens during the click.
            watch.start(0);
            closeTab->click();
            // Empty unless a modal widget was up when the watch fired.
            return asked;
        };
        QCOMPARE(askedOnClose(), QString());
        // With oAskClose(2) the tab closed and no question was asked.
        QCOMPARE(tabs->count(), before);

        QVERIFY(changeOptions([](frmSetup &d) { click(d, "oAskClose(0)"); }));
        tabs->openEngine(*engine);
        // With oAskClose(0) the frmCloseTab question appears.
        QCOMPARE(askedOnClose(), QStringLiteral("frmCloseTab"));
        QCOMPARE(tabs->count(), before + 1); // closing the question keeps the tab
    }
};

// QTEST_MAIN builds a full GUI application, which these tests need because they show real windows.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
