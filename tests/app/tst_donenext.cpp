#include "TestHome.h"
#include "app/frmMain.h"
#include "catalogue/EngineCatalogue.h"
#include "workspace/browser/BrowserTabs.h"
#include "workspace/tree/EnginesPane.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// "Done, next" in the main window, through its toolbar button, its menu and
// its key. The fixture catalogue in tree order with the default filters
// (Unknown and Later shown): Beta Paid (2, Later), Alpha Directory (1),
// Root Engine (4); Gamma (3, OK) and Zero Priority (6, Failed) are filtered
// out, Unplaced (5) has no node.
class TestDoneNext : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<frmMain> window;

    template <typename T> T *child(const QString &name) const
    {
        T *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    BrowserTabs *tabs() const { return window->findChild<BrowserTabs *>(); }
    QTreeWidget *tree() const { return child<QTreeWidget>(QStringLiteral("Tree")); }
    QString statusLine() const { return child<QLabel>(QStringLiteral("sbPanel2"))->text(); }
    clsSearchEngine &engine(qint32 id) { return *home->context().catalogue().FindEngineById(id); }

    // The engine of the selected tab, 0 for none.
    qint32 activeEngine() const
    {
        clsSearchEngine *engine = nullptr;
        return tabs()->GetActiveTabEngine(engine) ? engine->id() : 0;
    }
    QList<qint32> openEngines() const
    {
        QList<qint32> ids;
        for (int position = 1; position <= tabs()->count(); ++position) {
            clsSearchEngine *engine = nullptr;
            if (tabs()->GetTabEngine(position, engine))
                ids.append(engine->id());
        }
        return ids;
    }
    qint32 selectedNode() const
    {
        const QTreeWidgetItem *item = tree()->currentItem();
        return item ? item->data(0, EnginesPane::TagRole).toInt() : 0;
    }

    // Selects the engine's node and presses "Open", as the user does.
    void openFromTree(qint32 id)
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, EnginesPane::TagRole).toInt() == id)
                tree()->setCurrentItem(*it);
        QCOMPARE(selectedNode(), id);
        QTest::mouseClick(child<QPushButton>(QStringLiteral("btnOpenInGo")), Qt::LeftButton);
        QCOMPARE(activeEngine(), id);
    }

    // A modal window shown while `action` runs is closed and named.
    QString modalDuring(const std::function<void()> &action)
    {
        QString shown;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        watch.start();
        action();
        QCoreApplication::processEvents();
        return shown;
    }

    // Picks an entry of the button's menu with the mouse.
    void chooseFromMenu(const QString &entry)
    {
        auto *button = child<QToolButton>(QStringLiteral("btnDoneNext"));
        bool chosen = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *action = menu ? menu->findChild<QAction *>(entry) : nullptr;
            if (!action) {
                if (menu)
                    menu->close();
                return;
            }
            chosen = true;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        button->showMenu();
        QVERIFY2(chosen, qPrintable(entry));
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/engines.ini"), QStringLiteral("engines.ini")));
        QVERIFY(home->addFixture(QStringLiteral("panes/cat.ini"), QStringLiteral("cat.ini")));
        // Pages are not loaded on opening: nothing leaves this machine.
        home->context().settings().setOn(SettingsKeys::SearchQuickOpen, false);
        // The close question would be asked for every engine: the command never asks it.
        home->context().settings().setValue(SettingsKeys::BrowserTabsQueryClose, QStringLiteral("1"));
        window = std::make_unique<frmMain>(home->context());
        window->Load([](const QString &) {});
        engine(2).RestoreSubmitStatus(clsSearchEngine::StatusLater, 1, 2, 2026);
        engine(3).RestoreSubmitStatus(clsSearchEngine::StatusOK, 1, 2, 2026);
        engine(6).RestoreSubmitStatus(clsSearchEngine::StatusFailed, 1, 2, 2026);
        window->findChild<EnginesPane *>()->RebuildEngineTree();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
    }
    void cleanup()
    {
        window.reset();
        home.reset();
    }

    void needsAnEngineTab()
    {
        QAction *action = window->findChild<QAction *>(QStringLiteral("mnuDoneNext"));
        QVERIFY(action);
        QVERIFY(!action->isEnabled());
        openFromTree(1);
        QVERIFY(action->isEnabled());
        QVERIFY(!action->shortcut().isEmpty());
    }

    // The button sets OK, the menu Later or Failed; the next engine shown with
    // status Unknown opens, skipping the one in status Later.
    void setsTheStatusAndOpensTheNext_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("status");
        QTest::newRow("button") << QString() << int(clsSearchEngine::StatusOK);
        QTest::newRow("OK from the menu") << "mnuDoneNextOK" << int(clsSearchEngine::StatusOK);
        QTest::newRow("Later") << "mnuDoneNextLater" << int(clsSearchEngine::StatusLater);
        QTest::newRow("Failed") << "mnuDoneNextFailed" << int(clsSearchEngine::StatusFailed);
    }
    void setsTheStatusAndOpensTheNext()
    {
        QFETCH(QString, entry);
        QFETCH(int, status);
        openFromTree(1);
        const QString asked = modalDuring([&] {
            if (entry.isEmpty())
                QTest::mouseClick(child<QToolButton>(QStringLiteral("btnDoneNext")), Qt::LeftButton, {},
                                  QPoint(4, 4));
            else
                chooseFromMenu(entry);
        });
        QCOMPARE(asked, QString());
        QCOMPARE(int(engine(1).SubmitStatus()), status);
        QCOMPARE(QDate(engine(1).SubmitYear(), engine(1).SubmitMonth(), engine(1).SubmitDay()),
                 home->clock().today());
        QCOMPARE(openEngines(), QList<qint32>{4});
        QCOMPARE(activeEngine(), 4);
        QCOMPARE(selectedNode(), 4);
        QCOMPARE(statusLine(), QStringLiteral("Next: Root Engine"));
        QVERIFY(home->prompts().asked().isEmpty());
    }

    // Ctrl+Return works through the list with the keyboard alone, to the end.
    void keyWorksToTheEndOfTheList()
    {
        openFromTree(2); // Later, opened by hand: the next Unknown after it
        const QKeySequence key = window->findChild<QAction *>(QStringLiteral("mnuDoneNext"))->shortcut();
        QCOMPARE(key, QKeySequence(Qt::CTRL | Qt::Key_Return));
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(int(engine(2).SubmitStatus()), int(clsSearchEngine::StatusOK));
        QCOMPARE(openEngines(), QList<qint32>{1});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(openEngines(), QList<qint32>{4});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(int(engine(4).SubmitStatus()), int(clsSearchEngine::StatusOK));
        QCOMPARE(openEngines(), QList<qint32>());
        QCOMPARE(statusLine(), QStringLiteral("No more engines with status Unknown in the list."));
        QVERIFY(home->prompts().asked().isEmpty());
    }

    // Another status by keyboard: Ctrl+Shift+Return opens the menu, a letter picks.
    void otherStatusByKeyboard()
    {
        openFromTree(1);
        QString menuShown;
        QTimer::singleShot(0, window.get(), [&menuShown] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                menuShown = menu->objectName();
                QTest::keyClick(menu, Qt::Key_L);
            }
        });
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(menuShown, QStringLiteral("mnuDoneNextStatus"));
        QCOMPARE(int(engine(1).SubmitStatus()), int(clsSearchEngine::StatusLater));
        QCOMPARE(openEngines(), QList<qint32>{4});
    }

    // Tabs of other engines stay open; an engine already open is shown, not opened twice.
    void otherTabsStay()
    {
        openFromTree(4);
        openFromTree(1);
        QCOMPARE(openEngines(), (QList<qint32>{4, 1}));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("btnDoneNext")), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(openEngines(), QList<qint32>{4});
        QCOMPARE(activeEngine(), 4);
    }
};

QTEST_MAIN(TestDoneNext)
#include "tst_donenext.moc"
