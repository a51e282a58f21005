/*
 * Drives the frmSearchEngines manager through its named child controls and checks the catalogue
 * and the files it writes. init writes a folder file (Disabled 0, Dirs 1, Sub 2 inside Dirs, Empty
 * 3), adds four engines and shows the dialog. Message boxes, text inputs and file choices are
 * answered by prompts queued on TestHome before the click that asks. Modal child dialogs are
 * answered by whenDialogOpens. It has to be armed before the click, because the click does not
 * return until the modal closes.
 */
#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/frmSearchEngines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The search engines manager driven through its controls, with scripted answers.
class TestSearchEngines : public QObject
{
    Q_OBJECT

private:
    // Holds the catalogue the dialog works on; cleanup releases the dialog first so it never
    // outlives it.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<frmSearchEngines> dialog;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }
    clsSearchEngine &addEngine(qint32 id, const QString &name, qint32 folder, bool enabled = true)
    {
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetBaseURL(QStringLiteral("http://e%1.example").arg(id));
        e.SetSubmitURL(e.BaseURL());
        e.SetCategory(folder);
        e.SetEnabled(enabled);
        return catalogue().append(e);
    }
    // A missing control aborts the whole run with its name instead of crashing on a null pointer
    // later.
    template <typename T>
    T *control(const char *name)
    {
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    QTreeWidget *engines() { return control<QTreeWidget>("lstEngines"); }
    // Folders are matched by the id stored under IdRole, where -1 is the root node and 0 the
    // disabled view.
    void selectFolder(qint32 id)
    {
        QTreeWidget *tree = control<QTreeWidget>("Tree");
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, frmSearchEngines::IdRole).toInt() == id) {
                tree->setCurrentItem(*it);
                return;
            }
        QFAIL("no such folder node");
    }
    // Names from column 0 in the order the list shows them.
    QStringList listed()
    {
        QStringList names;
        for (int i = 0; i < engines()->topLevelItemCount(); ++i)
            names << engines()->topLevelItem(i)->text(0);
        return names;
    }
    void selectEngines(const QStringList &names)
    {
        engines()->clearSelection();
        for (int i = 0; i < engines()->topLevelItemCount(); ++i)
            if (names.contains(engines()->topLevelItem(i)->text(0))) {
                // The Select flag adds to the selection, so several names can be picked; the last
                // match becomes current.
                engines()->setCurrentItem(engines()->topLevelItem(i), 0, QItemSelectionModel::Select);
            }
    }
    // Runs `answer` once on the modal dialog named `name`, when it shows.
    void whenDialogOpens(const QString &name, std::function<void(QWidget *)> answer)
    {
        // Polls every 10 ms; the timer keeps running while the modal's own event loop runs, so the
        // answer happens inside the blocking click.
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [poll, name, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            // Other modals are skipped and polling goes on until the named one is active.
            if (!modal || modal->objectName() != name)
                return;
            // Stopping and deleting the timer before answering makes the answer run only once.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        });
        poll->start();
    }
    QString frameTitle() { return control<QGroupBox>("frmEnignes")->title(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(writeFoldersFile(*home, {"[Cat0]", "Name=Disabled", "[Cat1]", "Name=Dirs", "[Cat2]", "Name=Sub",
                                         "Parent=1", "[Cat3]", "Name=Empty"}));
        // Engines 10 to 12 sit in Dirs with gamma disabled; engine 13 is in the root.
        addEngine(10, QStringLiteral("beta"), 1);
        addEngine(11, QStringLiteral("Alpha"), 1);
        addEngine(12, QStringLiteral("gamma"), 1, false);
        addEngine(13, QStringLiteral("Root one"), -1);
        dialog = std::make_unique<frmSearchEngines>(catalogue());
        dialog->show();
    }
    void cleanup()
    {
        dialog.reset();
        home.reset();
    }

    void listsAndEnablingRules()
    {
        QTreeWidget *tree = control<QTreeWidget>("Tree");
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Main"));
        QVERIFY(tree->topLevelItem(0)->child(1)->isExpanded());
        QCOMPARE(tree->topLevelItem(0)->child(1)->child(0)->text(0), QStringLiteral("Sub"));
        // Before any folder is chosen the list is empty and engines cannot be added.
        QCOMPARE(engines()->topLevelItemCount(), 0);
        QCOMPARE(frameTitle(), QStringLiteral("Engines in selected folder"));
        QVERIFY(!button("btnEnginesAdd")->isEnabled());

        selectFolder(1);
        // Names are sorted without regard to case, and disabled gamma is not listed in its own
        // folder.
        QCOMPARE(listed(), QStringList({"Alpha", "beta"}));
        QCOMPARE(frameTitle(), QStringLiteral("Engines in selected folder (2 engines)"));
        QVERIFY(button("btnEnginesAdd")->isEnabled());
        QVERIFY(button("btnGroupRename")->isEnabled());
        // Dirs still holds engines and a subfolder, so it cannot be deleted; Empty can.
        QVERIFY(!button("btnGroupDelete")->isEnabled());
        QVERIFY(!button("btnEnginesEdit")->isEnabled());
        QVERIFY(!button("btnEnginesMove")->isEnabled());
        QCOMPARE(control<QLabel>("lblEnginesQuickView")->text().trimmed(), QStringLiteral("Quick view"));

        selectEngines({"Alpha", "beta"});
        // Edit stays off with no engine selected and with two.
        QVERIFY(!button("btnEnginesEdit")->isEnabled());
        QVERIFY(button("btnEnginesMove")->isEnabled());
        QCOMPARE(button("btnEnginesDelete")->text(), QStringLiteral("Delete"));
        // The quick view follows the current item, here beta as the last one selected: name, CR
        // LF, then the home page in brackets.
        QVERIFY(control<QLabel>("lblEnginesQuickView")->text().startsWith(QStringLiteral("beta\r\n[ http://e10.example ] ")));

        // The health check gets the selected engines, or all listed ones.
        QSignalSpy check(dialog.get(), &frmSearchEngines::healthCheckRequested);
        button("btnEnginesCheck")->click();
        engines()->clearSelection();
        button("btnEnginesCheck")->click();
        QCOMPARE(check.count(), 2);
        // Ids come as qint64 in list order, Alpha (11) before beta (10), with both selected or
        // none.
        QCOMPARE(check.at(0).at(0).value<QList<qint64>>(), QList<qint64>({11, 10}));
        QCOMPARE(check.at(1).at(0).value<QList<qint64>>(), QList<qint64>({11, 10}));
        // The callback fills column 1 for each listed engine; beta is the second row.
        dialog->setMarkText([](qint64 id) { return id == 10 ? QStringLiteral("gone") : QString(); });
        QCOMPARE(engines()->topLevelItem(1)->text(1), QStringLiteral("gone"));
        selectFolder(-1);
        QCOMPARE(listed(), QStringList({"Root one"}));
        // The root lists its engines but takes no new engines and cannot be renamed.
        QVERIFY(!button("btnEnginesAdd")->isEnabled());
        QVERIFY(!button("btnGroupRename")->isEnabled());

        selectFolder(3);
        QVERIFY(button("btnGroupDelete")->isEnabled());
    }

    // A click on a folder lists that folder's engines, not the last one's.
    void clickedFolderListsItsEngines()
    {
        QTreeWidget *tree = control<QTreeWidget>("Tree");
        // Real mouse clicks need the window on screen, and each item is scrolled into view so its
        // rectangle is valid.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const auto click = [tree](qint32 id) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, frmSearchEngines::IdRole).toInt() == id) {
                    tree->scrollToItem(*it);
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
                }
        };
        click(1);
        QCOMPARE(listed(), QStringList({"Alpha", "beta"}));
        click(3);
        QCOMPARE(listed(), QStringList());
        QCOMPARE(frameTitle(), QStringLiteral("Engines in selected folder (0 engines)"));
        click(-1);
        QCOMPARE(listed(), QStringList({"Root one"}));
    }

    // In the disabled-engines view the button reads Restore and restores.
    void restoreDisabled()
    {
        // The disabled view lists disabled engines whatever their folder.
        selectFolder(0);
        QCOMPARE(listed(), QStringList({"gamma"}));
        selectEngines({"gamma"});
        QCOMPARE(button("btnEnginesDelete")->text(), QStringLiteral("Restore"));
        home->prompts().addAnswer(Prompts::Yes);
        button("btnEnginesDelete")->click();
        QCOMPARE(home->prompts().asked().last().title, QStringLiteral("Confirm restore"));
        const clsSearchEngine *gamma = catalogue().FindEngineById(12);
        QVERIFY(gamma && gamma->Enabled());
        // Restoring keeps the engine's folder, so gamma comes back in Dirs and leaves the disabled
        // view.
        QCOMPARE(gamma->Category(), 1);
        QVERIFY(listed().isEmpty());
        selectFolder(1);
        QCOMPARE(listed(), QStringList({"Alpha", "beta", "gamma"}));
    }

    void deleteMoveAndFolders()
    {
        selectFolder(1);
        selectEngines({"beta"});
        home->prompts().addAnswer(Prompts::No);
        button("btnEnginesDelete")->click();
        // Answering No leaves all four engines in place.
        QCOMPARE(catalogue().count(), 4);
        home->prompts().addAnswer(Prompts::Yes);
        button("btnEnginesDelete")->click();
        QCOMPARE(home->prompts().asked().last().text, QStringLiteral("Do you really want to delete selected engine(s)?"));
        QVERIFY(!catalogue().FindEngineById(10));
        // The deletion is written to the engines file at once.
        QVERIFY(!readPlainLines(*home, EngineCatalogue::EnginesFile()).contains(QStringLiteral("[E10]")));

        selectEngines({"Alpha"});
        whenDialogOpens(QStringLiteral("frmSearchEnginesMove"), [](QWidget *move) {
            auto *ok = move->findChild<QPushButton *>(QStringLiteral("OKButton"));
            // OK stays off until a destination is picked; the choice is found by its indented
            // text.
            QVERIFY(!ok->isEnabled());
            auto *destination = move->findChild<QComboBox *>(QStringLiteral("cmbDestination"));
            QCOMPARE(destination->itemText(0), QStringLiteral("Main"));
            destination->setCurrentIndex(destination->findText(QStringLiteral("    Sub")));
            ok->click();
        });
        button("btnEnginesMove")->click();
        const clsSearchEngine *alpha = catalogue().FindEngineById(11);
        QCOMPARE(alpha->Category(), 2);
        // A moved engine keeps its new folder and is marked as placed by the user.
        QVERIFY(alpha->UserChangedCat());
        // Dirs is now empty: beta was deleted, gamma is disabled and Alpha moved to Sub.
        QCOMPARE(listed(), QStringList());

        // A folder inside "Empty", then deleted again.
        selectFolder(3);
        home->prompts().addText(QStringLiteral("New one"));
        button("btnGroupAdd")->click();
        // New folders get ids from 100001 up, take the selected folder as parent and become
        // selected.
        QCOMPARE(dialog->selectedFolder(), 100001);
        QList<CatalogueFolder> folders = catalogue().LoadFolders();
        QCOMPARE(folders.last(), (CatalogueFolder{100001, QStringLiteral("New one"), 3}));
        home->prompts().addAnswer(Prompts::Yes);
        button("btnGroupDelete")->click();
        QCOMPARE(home->prompts().asked().last().text,
                 QStringLiteral("Are you sure you want to delete folder \"New one\"?"));
        // Deleting it brings the folder list back to the four from the file.
        QCOMPARE(catalogue().LoadFolders().size(), 4);

        // Add cancelled: nothing added, the id used up.
        selectFolder(3);
        whenDialogOpens(QStringLiteral("frmSearchEngineEdit"),
                        [](QWidget *edit) { edit->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
        button("btnEnginesAdd")->click();
        // Root one, Alpha and gamma remain after the earlier deletion.
        QCOMPARE(catalogue().count(), 3);
        QCOMPARE(catalogue().AllocateEngineID(), 100002);
    }

    void importTextAndExport()
    {
        selectFolder(3);
        // Of the three lines, the first is new, the second shares beta's host e10.example, and
        // "word" is no address.
        whenDialogOpens(QStringLiteral("frmSearchEnginesImportText"), [](QWidget *text) {
            text->findChild<QPlainTextEdit *>(QStringLiteral("txtSource"))
                ->setPlainText(QStringLiteral("http://new.example/submit\nhttp://e10.example/x\nword"));
            text->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        });
        QStringList results;
        whenDialogOpens(QStringLiteral("frmSearchEnginesImportProgress"), [&results](QWidget *progress) {
            auto *finished = progress->findChild<QLabel *>(QStringLiteral("lblFinished"));
            auto *close = progress->findChild<QPushButton *>(QStringLiteral("CancelButton"));
            // The import runs while this dialog is open, so the test waits for the finished label
            // before reading results.
            QTRY_VERIFY(finished->isVisible());
            QVERIFY(close->isEnabled());
            auto *list = progress->findChild<QListWidget *>(QStringLiteral("lstResult"));
            for (int i = 0; i < list->count(); ++i)
                results << list->item(i)->text();
            QCOMPARE(progress->findChild<QLabel *>(QStringLiteral("lblImported"))->text(), QStringLiteral("1"));
            QCOMPARE(progress->findChild<QLabel *>(QStringLiteral("lblDuplicits"))->text(), QStringLiteral("1"));
            close->click();
        });
        // Returns only after both modals are answered and closed.
        dialog->findChild<QAction *>(QStringLiteral("mnuContImportText"))->trigger();
        QCOMPARE(results, QStringList({"OK: http://new.example/submit", "  DUPLICIT: http://e10.example/x"}));
        // The imported engine is named after its host and placed in the selected Empty folder.
        QCOMPARE(listed(), QStringList({"new.example"}));
        QVERIFY(readPlainLines(*home, EngineCatalogue::EnginesFile()).contains(QStringLiteral("Name=new.example")));

        const QString file = home->path() + QStringLiteral("/urls.txt");
        home->prompts().addFile(file);
        dialog->findChild<QAction *>(QStringLiteral("mnuContExportURLs"))->trigger();
        QCOMPARE(home->prompts().asked().last().text, QStringLiteral("Export complete. 1 engine(s) exported."));
        // The export writes each home page followed by CR LF, then a count line.
        QCOMPARE(home->readFile(QStringLiteral("urls.txt")), QByteArray("http://new.example\r\n1 engine(s) exported.\r\n"));
    }
};

QTEST_MAIN(TestSearchEngines)
#include "tst_searchengines.moc"
