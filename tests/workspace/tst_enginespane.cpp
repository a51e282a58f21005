/*
 * Drives the engines tree pane against a fixture catalogue. init builds a fresh TestHome with
 * engine and folder files, loads the catalogue, replaces the project, gives three engines a submit
 * status, and shows a pane wired to context menus built by MainMenus; cleanup tears them down
 * again. Helpers find widgets by object name, flatten the tree into indented keys, look items up
 * by key, and send mouse events to the tree's viewport. whenDialogOpens queues an answer for a
 * modal dialog before the step that opens it, since that step blocks until the dialog closes. The
 * tests cover the status and folder filters and how the project stores them, the filter dialog,
 * the context menus for status, edit and health check, tool tips, and open requests.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "app/MainMenus.h"
#include "project/clsProject.h"
#include "workspace/tree/EnginesPane.h"
#include "workspace/tree/frmSearchEnginesFilter.h"
#include "workspace/tree/frmToolTip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The fixture catalogue: folders Directories(10) > Paid directories(11),
// Search engines(12), Empty(13) > Empty child(14); engines
// 1 Alpha (10), 2 Beta Paid (11, paid), 3 Gamma (12), 4 Root Engine (root),
// 5 Unplaced (folder 0), 6 Zero Priority (10, priority 0).
class TestEnginesPane : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<QMainWindow> host;
    MainMenus menus;
    std::unique_ptr<EnginesPane> pane;

    // QVERIFY cannot be used in a function that returns a pointer, so a missing name aborts the
    // whole run with the name in the message.
    template <typename T> T *child(const QString &name) const
    {
        T *widget = pane->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    QTreeWidget *tree() const { return child<QTreeWidget>(QStringLiteral("Tree")); }
    QString countLine() const { return child<QLabel>(QStringLiteral("lblSearchEngines"))->text(); }
    clsProject &project() { return home->context().project(); }
    clsSearchEngine &engine(qint32 id) { return *home->context().catalogue().FindEngineById(id); }

    // Keys of the tree in display order, indented two spaces per level.
    QStringList keys() const
    {
        QStringList lines;
        // Depth-first and pre-order, so a folder's line comes before its children. Keys come from
        // KeyRole, for example "Key10" for folder 10 and "Engine2" for engine 2.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->data(0, EnginesPane::KeyRole).toString();
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            walk(tree()->topLevelItem(i), 0);
        return lines;
    }
    QTreeWidgetItem *item(const QString &key) const
    {
        // nullptr means the pane built no node for the key; the tests read that as "not shown".
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, EnginesPane::KeyRole).toString() == key)
                return *it;
        return nullptr;
    }
    QPoint centreOf(const QString &key) const
    {
        QTreeWidgetItem *node = item(key);
        // Scrolled into view first, so the centre point lies on the visible viewport.
        tree()->scrollToItem(node);
        return tree()->visualItemRect(node).center();
    }
    void moveMouse(const QPoint &pos)
    {
        // A move with no button held, as hover tracking receives; it goes to the viewport, where
        // the tree gets its mouse events.
        QMouseEvent move(QEvent::MouseMove, pos, tree()->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &move);
    }
    // Press, release, double click: what the window system sends.
    void doubleClick(const QPoint &pos)
    {
        const QPoint global = tree()->viewport()->mapToGlobal(pos);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // A release carries NoButton as the button state, since no button is held after it.
            QMouseEvent event(type, pos, global, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(tree()->viewport(), &event);
        }
    }
    // Runs `answer` on the modal dialog that the next step opens.
    void whenDialogOpens(std::function<void(QWidget *)> answer)
    {
        // A zero timer fires once the dialog's own event loop runs, so activeModalWidget is that
        // dialog. A failed QVERIFY only returns from this lambda, skipping the answer.
        QTimer::singleShot(0, this, [answer] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            answer(dialog);
        });
    }
    void saveProjectAs(const QString &name)
    {
        // Queues the path for the next file prompt, so the save-as writes to projects/<name>
        // without asking.
        home->prompts().addFile(home->path() + QStringLiteral("/projects/") + name);
        QVERIFY(project().Save(true, false));
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/engines.ini"), QStringLiteral("engines.ini")));
        QVERIFY(home->addFixture(QStringLiteral("panes/cat.ini"), QStringLiteral("cat.ini")));
        QVERIFY(home->context().catalogue().LoadEngines());
        QCOMPARE(home->context().catalogue().count(), 6);
        home->context().replaceProject();
        // Engine 2 becomes Later, 3 OK and 6 Failed; 1, 4 and 5 keep the unknown status. With the
        // default filters this hides engines 3 and 6.
        engine(2).RestoreSubmitStatus(clsSearchEngine::StatusLater, 1, 2, 2026);
        engine(3).RestoreSubmitStatus(clsSearchEngine::StatusOK, 1, 2, 2026);
        engine(6).RestoreSubmitStatus(clsSearchEngine::StatusFailed, 1, 2, 2026);

        host = std::make_unique<QMainWindow>();
        menus = MainMenus::build(host.get());
        pane = std::make_unique<EnginesPane>(home->context());
        // The status actions go in the order unknown, OK, later, failed, followed by the edit
        // action.
        pane->useContextMenu({menus.mnuContextSE,
                              {menus.mnuContextSEStatusUnknown, menus.mnuContextSEStatusOK,
                               menus.mnuContextSEStatusLater, menus.mnuContextSEStatusFailed},
                              menus.mnuContextSEEdit});
        pane->resize(320, 600);
        pane->show();
        // Exposure is awaited so item geometry is real before any test clicks or hovers.
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        pane->ApplyViewSettings();
    }
    // A damaged folder file is told about once, not on every rebuild.
    void damagedFolderFileIsToldOnce()
    {
        // The pane goes first, because the home about to be replaced owns the context it was built
        // on.
        pane.reset();
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/engines.ini"), QStringLiteral("engines.ini")));
        QVERIFY(home->writeFile(QStringLiteral("data/cat.ini"), "INI$##p-01\r\nABxA\r\n"));
        QVERIFY(home->context().catalogue().LoadEngines());
        EnginesPane fresh(home->context());
        fresh.ApplyViewSettings();
        // Two rebuilds, yet the test expects exactly one prompt about the damaged file.
        fresh.RebuildEngineTree();
        fresh.RebuildEngineTree();
        QCOMPARE(home->prompts().asked().size(), 1);
    }
    void cleanup()
    {
        // A test may leave the context menu open. The pane, the menus' host window and the home
        // then go in that order, so nothing outlives the context it uses.
        menus.mnuContextSE->hide();
        pane.reset();
        host.reset();
        home.reset();
    }

    void showsProjectFilters()
    {
        // By default unknown and Later engines are shown and OK and Failed are hidden, which is
        // why Engine3 and Engine6 are missing below.
        QVERIFY(child<QToolButton>(QStringLiteral("chShowNone"))->isChecked());
        QVERIFY(!child<QToolButton>(QStringLiteral("chShowOK"))->isChecked());
        QVERIFY(child<QToolButton>(QStringLiteral("chShowLater"))->isChecked());
        QVERIFY(!child<QToolButton>(QStringLiteral("chShowFailed"))->isChecked());
        QVERIFY(child<QCheckBox>(QStringLiteral("chShowFolders"))->isChecked());
        QVERIFY(!child<QCheckBox>(QStringLiteral("chHideEmptyFolders"))->isChecked());
        QVERIFY(child<QCheckBox>(QStringLiteral("chHideEmptyFolders"))->isEnabled());
        QCOMPARE(child<QToolButton>(QStringLiteral("chShowOK"))->toolTip(), QStringLiteral("Show engines in \"OK\" state"));
        QCOMPARE(child<QPushButton>(QStringLiteral("btnFilterMore"))->text(), QStringLiteral("More >>"));
        // The unplaced engine is counted without a node.
        QCOMPARE(countLine(), QStringLiteral("Search engines (4 shown)"));
        // Folders come before engines at each level, so Key11 precedes Engine1 inside Key10. Key12
        // is present but empty, since its Gamma is OK and hidden.
        QCOMPARE(keys(), (QStringList{"Main", "  Key10", "    Key11", "      Engine2", "    Engine1", "  Key12",
                                      "  Key13", "    Key14", "  Engine4"}));
        QVERIFY(!item(QStringLiteral("Engine1"))->icon(0).isNull());
        QCOMPARE(item(QStringLiteral("Engine2"))->text(0), QStringLiteral("Beta Paid"));
        // TagRole is -1 for the root, 0 for folders, and the engine id for engines.
        QCOMPARE(item(QStringLiteral("Main"))->data(0, EnginesPane::TagRole).toInt(), -1);
        QCOMPARE(item(QStringLiteral("Key10"))->data(0, EnginesPane::TagRole).toInt(), 0);
        QCOMPARE(item(QStringLiteral("Engine2"))->data(0, EnginesPane::TagRole).toInt(), 2);
        // The open button stays disabled until there is a current item.
        QVERIFY(!child<QPushButton>(QStringLiteral("btnOpenInGo"))->isEnabled());
        tree()->setCurrentItem(item(QStringLiteral("Key10")));
        QVERIFY(child<QPushButton>(QStringLiteral("btnOpenInGo"))->isEnabled());
    }

    // Nothing at the top is cut: "More >>" goes below the toggles in a narrow
    // pane, and the count wraps.
    void filterRowFitsThePane_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("design width") << 160 << false;
        QTest::newRow("wide") << 400 << true;
    }
    void filterRowFitsThePane()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        pane->resize(width, 600);
        // Events are processed so the layout applies the new width before geometry is compared.
        QCoreApplication::processEvents();
        auto *more = child<QPushButton>(QStringLiteral("btnFilterMore"));
        auto *failed = child<QToolButton>(QStringLiteral("chShowFailed"));
        // Equal tops mean side by side: at 160 px the button drops below the toggles, at 400 px it
        // sits beside them.
        QCOMPARE(more->geometry().top() == failed->geometry().top(), sideBySide);
        QVERIFY(more->width() >= more->sizeHint().width());
        QVERIFY(more->geometry().right() < pane->width());
        auto *label = child<QLabel>(QStringLiteral("lblSearchEngines"));
        // The label must be at least as tall as its wrapped text needs at its width.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    }

    void statusToggles_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("nowShown");
        QTest::addColumn<QString>("count");
        // OK on adds Engine3 and Failed on adds Engine6, each giving 5; Unknown off leaves only
        // Engine2, giving 1; Later off leaves 1, 4 and 5, giving 3.
        QTest::newRow("OK on") << "chShowOK" << "Engine3" << true << "Search engines (5 shown)";
        QTest::newRow("Failed on") << "chShowFailed" << "Engine6" << true << "Search engines (5 shown)";
        QTest::newRow("Unknown off") << "chShowNone" << "Engine1" << false << "Search engines (1 shown)";
        QTest::newRow("Later off") << "chShowLater" << "Engine2" << false << "Search engines (3 shown)";
    }
    void statusToggles()
    {
        QFETCH(QString, toggle);
        QFETCH(QString, key);
        QFETCH(bool, nowShown);
        QFETCH(QString, count);
        // The key's presence starts opposite to the expected outcome, so the click is what changes
        // it.
        QVERIFY((item(key) != nullptr) != nowShown);
        QTest::mouseClick(child<QToolButton>(toggle), Qt::LeftButton);
        QCOMPARE(item(key) != nullptr, nowShown);
        QCOMPARE(countLine(), count);
        // chShowFailed is stored as ShowNA and chShowNone as ShowOther.
        const bool stored = toggle == QLatin1String("chShowOK")       ? project().ShowOK()
                            : toggle == QLatin1String("chShowFailed") ? project().ShowNA()
                            : toggle == QLatin1String("chShowNone")   ? project().ShowOther()
                                                                      : project().ShowLater();
        QCOMPARE(stored, nowShown);
        // A filter never makes an unnamed project count as changed.
        QVERIFY(project().IsSaved());
    }

    void folderOptions()
    {
        auto *hideEmpty = child<QCheckBox>(QStringLiteral("chHideEmptyFolders"));
        hideEmpty->click();
        QVERIFY(project().HideEmptyFolders());
        // Key12 holds no shown engine, and Key13 with Key14 holds none at all, so all three go.
        QCOMPARE(keys(), (QStringList{"Main", "  Key10", "    Key11", "      Engine2", "    Engine1", "  Engine4"}));

        child<QCheckBox>(QStringLiteral("chShowFolders"))->click();
        QVERIFY(!project().ShowFolders());
        QVERIFY(!hideEmpty->isEnabled());
        // Without folders the list is flat and includes the unplaced Engine5; hiding empty folders
        // no longer applies, so its box is disabled.
        QCOMPARE(keys(), (QStringList{"Engine1", "Engine2", "Engine4", "Engine5"}));
        QCOMPARE(countLine(), QStringLiteral("Search engines (4 shown)"));

        child<QCheckBox>(QStringLiteral("chShowFolders"))->click();
        QVERIFY(hideEmpty->isEnabled());
        QCOMPARE(keys().first(), QStringLiteral("Main"));
    }

    void namedProjectStoresFilterAtOnce()
    {
        saveProjectAs(QStringLiteral("site.qkp"));
        const QByteArray before = home->readFile(QStringLiteral("projects/site.qkp"));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("chShowOK")), Qt::LeftButton);
        // The file changes right after the click, so a named project is written at once and counts
        // as saved.
        QVERIFY(home->readFile(QStringLiteral("projects/site.qkp")) != before);
        QVERIFY(project().IsSaved());
    }

    void moreFilters_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("paid");
        QTest::addColumn<QStringList>("engines");
        // ShowPaidEngines is 0 for both, 1 for paid only and 2 for free only. Only Engine2 is
        // paid, so free only leaves 1 and 4; Cancel keeps 0 and the full tree.
        QTest::newRow("paid only") << "oPaid(1)" << "btnOK" << 1 << QStringList{"Engine2"};
        QTest::newRow("free only") << "oPaid(2)" << "btnOK" << 2 << QStringList{"Engine1", "Engine4"};
        QTest::newRow("cancelled") << "oPaid(1)" << "btnCancel" << 0 << QStringList{"Engine2", "Engine1", "Engine4"};
    }
    void moreFilters()
    {
        QFETCH(QString, option);
        QFETCH(QString, button);
        QFETCH(int, paid);
        QFETCH(QStringList, engines);
        // The answer is queued before the click, because the click opens the modal dialog and
        // returns only once it closes.
        whenDialogOpens([option, button](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmSearchEnginesFilter"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("More filtering options"));
            dialog->findChild<QRadioButton *>(option)->click();
            dialog->findChild<QPushButton *>(button)->click();
        });
        QTest::mouseClick(child<QPushButton>(QStringLiteral("btnFilterMore")), Qt::LeftButton);
        QCOMPARE(int(project().ShowPaidEngines()), paid);
        QStringList shown;
        for (const QString &key : keys())
            if (key.trimmed().startsWith(QLatin1String("Engine")))
                shown << key.trimmed();
        QCOMPARE(shown, engines);
    }

    void filterDialog_data()
    {
        QTest::addColumn<int>("storedPaid");
        QTest::addColumn<bool>("high");
        QTest::addColumn<bool>("low");
        QTest::addColumn<QString>("checkedOption");
        QTest::newRow("free only, high off") << 2 << false << true << "oPaid(2)";
        QTest::newRow("paid and free, low off") << 0 << true << false << "oPaid(0)";
        QTest::newRow("damaged value selects nothing") << 5 << true << true << "";
    }
    void filterDialog()
    {
        QFETCH(int, storedPaid);
        QFETCH(bool, high);
        QFETCH(bool, low);
        QFETCH(QString, checkedOption);
        // The stored values are set before the dialog is built, and the checks read them back from
        // its boxes. A stored 5 matches none of oPaid(0) to oPaid(2), so no option is checked.
        project().SetShowPaidEngines(qint16(storedPaid));
        project().SetShowPriorityHigh(high);
        project().SetShowPriorityLow(low);
        frmSearchEnginesFilter dialog(project());
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("chHigh"))->isChecked(), high);
        QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("chNormal"))->isChecked());
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("chLow"))->isChecked(), low);
        QString checked;
        for (int i = 0; i < 3; ++i)
            if (dialog.findChild<QRadioButton *>(QStringLiteral("oPaid(%1)").arg(i))->isChecked())
                checked = QStringLiteral("oPaid(%1)").arg(i);
        QCOMPARE(checked, checkedOption);
        // "&&" shows a literal ampersand, while "&s" marks the mnemonic.
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("oPaid(0)"))->text(),
                 QStringLiteral("Paid && Free &submissions"));

        // OK with nothing selected stores "paid and free"; the boxes as they stand.
        dialog.findChild<QCheckBox *>(QStringLiteral("chNormal"))->setChecked(false);
        dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // With no option checked, OK stores 0, paid and free; otherwise the stored value comes
        // back unchanged.
        QCOMPARE(int(project().ShowPaidEngines()), checkedOption.isEmpty() ? 0 : storedPaid);
        QCOMPARE(project().ShowPriorityHigh(), high);
        QVERIFY(!project().ShowPriorityNormal());
        QCOMPARE(project().ShowPriorityLow(), low);
    }

    void contextMenuSetsStatus()
    {
        QSignalSpy changed(pane.get(), &EnginesPane::engineStatusChanged);
        // The engine file is removed, so its reappearance shows that the status change wrote the
        // catalogue.
        QFile::remove(home->dataPath(QStringLiteral("engines.ini")));
        tree()->setCurrentItem(item(QStringLiteral("Engine2")));
        // Emitting the signal reaches the pane's handler as a right click would; the position
        // decides which item the menu is for.
        Q_EMIT tree()->customContextMenuRequested(centreOf(QStringLiteral("Engine2")));
        QVERIFY(menus.mnuContextSE->isVisible());
        // The menu's checked action mirrors engine 2's Later status.
        QVERIFY(menus.mnuContextSEStatusLater->isChecked());
        QVERIFY(!menus.mnuContextSEStatusUnknown->isChecked());
        menus.mnuContextSE->hide();

        menus.mnuContextSEStatusUnknown->trigger();
        QCOMPARE(int(engine(2).SubmitStatus()), int(clsSearchEngine::StatusUnknown));
        QCOMPARE(QDate(engine(2).SubmitYear(), engine(2).SubmitMonth(), engine(2).SubmitDay()), QDate(2026, 12, 13));
        // A status change marks an unnamed project as changed, unlike a filter change.
        QVERIFY(!project().IsSaved());
        QVERIFY(QFile::exists(home->dataPath(QStringLiteral("engines.ini"))));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        // Rebuilt with the new picture, the engine still selected.
        QCOMPARE(tree()->currentItem(), item(QStringLiteral("Engine2")));
        QVERIFY(tree()->currentItem()->isSelected());

        // A status the filters hide takes the engine out of the tree.
        menus.mnuContextSEStatusOK->trigger();
        QVERIFY(!item(QStringLiteral("Engine2")));
        QCOMPARE(countLine(), QStringLiteral("Search engines (3 shown)"));
    }

    // "Edit..." opens the editor on the engine right-clicked, not the one
    // selected before; after OK the tree shows the change and the file has it.
    void contextMenuEditsEngineUnderMouse()
    {
        QSignalSpy edited(pane.get(), &EnginesPane::engineEdited);
        QFile::remove(home->dataPath(QStringLiteral("engines.ini")));
        tree()->setCurrentItem(item(QStringLiteral("Engine2")));
        // The menu opens at Engine1 while Engine2 is current; the edit must follow the position.
        Q_EMIT tree()->customContextMenuRequested(centreOf(QStringLiteral("Engine1")));
        QVERIFY(menus.mnuContextSE->isVisible());
        menus.mnuContextSE->hide();
        QString shownName;
        whenDialogOpens([&shownName](QWidget *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("txtName"));
            QVERIFY(name);
            shownName = name->text();
            name->setText(QStringLiteral("Edited"));
            dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        menus.mnuContextSEEdit->trigger();
        QCOMPARE(shownName, QStringLiteral("Alpha Directory"));
        QCOMPARE(engine(1).Name(), QStringLiteral("Edited"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toInt(), 1);
        QCOMPARE(item(QStringLiteral("Engine1"))->text(0), QStringLiteral("Edited"));
        QCOMPARE(tree()->currentItem(), item(QStringLiteral("Engine1")));
        QVERIFY(QFile::exists(home->dataPath(QStringLiteral("engines.ini"))));

        // Cancel changes nothing and writes nothing.
        QFile::remove(home->dataPath(QStringLiteral("engines.ini")));
        whenDialogOpens([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
        // editEngine answers false on Cancel; id 999 matches no engine, so it answers false as
        // well.
        QVERIFY(!pane->editEngine(1));
        QCOMPARE(edited.count(), 1);
        QVERIFY(!QFile::exists(home->dataPath(QStringLiteral("engines.ini"))));
        QVERIFY(!pane->editEngine(999));
    }

    void contextMenuOnlyForEngines()
    {
        tree()->setCurrentItem(item(QStringLiteral("Key10")));
        // A folder gets no engine menu, and setting a status fails while a folder is selected.
        Q_EMIT tree()->customContextMenuRequested(centreOf(QStringLiteral("Key10")));
        QVERIFY(!menus.mnuContextSE->isVisible());
        QVERIFY(!pane->SetSelectedEngineStatus(clsSearchEngine::StatusOK));
        tree()->clearSelection();
        // A point with no item under it and nothing selected opens no engine menu either.
        Q_EMIT tree()->customContextMenuRequested(QPoint(2, 2));
        QVERIFY(!menus.mnuContextSE->isVisible());
    }

    void namedProjectSavedOnStatus()
    {
        saveProjectAs(QStringLiteral("status.qkp"));
        const QByteArray before = home->readFile(QStringLiteral("projects/status.qkp"));
        tree()->setCurrentItem(item(QStringLiteral("Engine1")));
        // For a named project, a status change saves at once and the project stays saved.
        menus.mnuContextSEStatusLater->trigger();
        QVERIFY(project().IsSaved());
        QVERIFY(home->readFile(QStringLiteral("projects/status.qkp")) != before);
    }

    void toolTip_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
    }
    void toolTip()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        // The setting is stored as the text "1" or "0".
        home->context().settings().setValue(SettingsKeys::DisplaySETooltips, setting);
        frmToolTip *tip = pane->toolTip();
        moveMouse(centreOf(QStringLiteral("Engine1")));
        QCOMPARE(tip->isVisible(), shown);
        if (!shown)
            return;
        // Name, then the indented address in parentheses, then the note and a blank line, each
        // ended by CRLF. PlainText keeps markup in names from being rendered.
        QCOMPARE(tip->text(), QStringLiteral("Alpha Directory\r\n  (http://alpha.example/)\r\nNote: Free listing\r\n\r\n"));
        QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("lblTool"))->textFormat(), Qt::PlainText);
        // The tip's left edge sits 15 px inside the tree's right edge.
        QCOMPARE(tip->x(), tree()->mapToGlobal(QPoint(tree()->width() - 15, 0)).x());

        // A folder leaves the tip as it is; leaving the tree hides it.
        moveMouse(centreOf(QStringLiteral("Key10")));
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text().left(15), QStringLiteral("Alpha Directory"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tree()->viewport(), &leave);
        QVERIFY(!tip->isVisible());
    }

    // The address check covers the selected engine, a folder with all below it, or the whole catalogue.
    void healthCheckCommand_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<qint64>>("ids");
        // A folder covers its own engines and those of its sub-folders, so folder 10 gives 1 and 6
        // plus 11's engine 2, listed as 1, 2, 6. The root gives all six, including the unplaced 5
        // and the status-hidden 3 and 6.
        QTest::newRow("engine") << "Engine2" << QList<qint64>{2};
        QTest::newRow("folder and sub-folder") << "Key10" << QList<qint64>{1, 2, 6};
        QTest::newRow("root") << "Main" << QList<qint64>{1, 2, 3, 4, 5, 6};
    }
    void healthCheckCommand()
    {
        QFETCH(QString, key);
        QFETCH(QList<qint64>, ids);
        QSignalSpy requested(pane.get(), &EnginesPane::healthCheckRequested);
        tree()->setCurrentItem(item(key));
        Q_EMIT tree()->customContextMenuRequested(centreOf(key));
        // Engines get their own menu with the command; folders a menu of that command alone.
        const bool isEngine = key.startsWith(QLatin1String("Engine"));
        QCOMPARE(menus.mnuContextSE->isVisible(), isEngine);
        QCOMPARE(pane->folderMenu()->isVisible(), !isEngine);
        // Both menus carry the same action, which is triggered directly once the menus are hidden.
        QVERIFY(menus.mnuContextSE->actions().contains(pane->healthCheckAction()));
        menus.mnuContextSE->hide();
        pane->folderMenu()->hide();
        pane->healthCheckAction()->trigger();
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().value<QList<qint64>>(), ids);
    }

    void toolTipTakesTheLineTheWindowGives()
    {
        // Only engine 1 gets an extra line; every other id gets an empty string.
        pane->setToolTipExtra([](qint32 id) { return id == 1 ? QStringLiteral("Check of 13.12.2026: gone (404)") : QString(); });
        moveMouse(centreOf(QStringLiteral("Engine1")));
        // The extra line follows the blank line and ends with its own CRLF.
        QCOMPARE(pane->toolTip()->text(), QStringLiteral("Alpha Directory\r\n  (http://alpha.example/)\r\nNote: Free listing\r\n\r\n"
                                                         "Check of 13.12.2026: gone (404)\r\n"));
        moveMouse(centreOf(QStringLiteral("Engine4")));
        QVERIFY(!pane->toolTip()->text().contains(QLatin1String("Check of")));
    }

    void openRequests()
    {
        QSignalSpy open(pane.get(), &EnginesPane::engineOpenRequested);
        doubleClick(centreOf(QStringLiteral("Engine4")));
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toInt(), 4);
        // A double click on a folder opens nothing, so the count stays 1.
        doubleClick(centreOf(QStringLiteral("Key12")));
        QCOMPARE(open.count(), 1);

        tree()->setCurrentItem(item(QStringLiteral("Engine1")));
        tree()->setFocus();
        // Return on the current engine opens it, just as a double click does.
        QTest::keyClick(tree(), Qt::Key_Return);
        QCOMPARE(open.count(), 2);
        QCOMPARE(open.at(1).at(0).toInt(), 1);
    }
};

QTEST_MAIN(TestEnginesPane)
#include "tst_enginespane.moc"
