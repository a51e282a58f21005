/*
 * Tests FieldsPane, the side pane that lists a project's submit fields, hosted with the context
 * menus that MainMenus builds on a QMainWindow. init gives field 2 a value and hides fields 2 and
 * 4, so by default the list shows fields 1, 3, 5 and 6. Each list item carries its 1-based field
 * number under FieldsPane::IndexRole. The tests cover the toggle for hidden fields and its effect
 * on the project's saved state, the hint on click, the context menus, auto fill captions and the
 * manager dialog's refill.
 */
#include "TestHome.h"
#include "app/MainMenus.h"
#include "project/FieldsPane.h"
#include "project/clsProject.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include "core/FittingCaptionButton.h"
#include "core/PlainText.h"

#include <QtTest>

// Fields of the fixture template, in order: 1 Company name, 2 City,
// 3 Description 250, 4 Keywords, 5 Lower-case category, 6 Phone.
class TestFieldsPane : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    // Owns the widgets the menus are built on; cleanup destroys the pane first, then the host,
    // then the environment.
    std::unique_ptr<QMainWindow> host;
    MainMenus menus;
    std::unique_ptr<FieldsPane> pane;

    clsProject &project() { return home->context().project(); }
    QListWidget *list() const { return pane->findChild<QListWidget *>(QStringLiteral("lstFields")); }
    QPushButton *showHidden() const { return pane->findChild<QPushButton *>(QStringLiteral("chSubmitFieldsShowHidden")); }
    // The field numbers of the listed items, in list order.
    QList<int> listed() const
    {
        QList<int> indexes;
        for (int i = 0; i < list()->count(); ++i)
            indexes << list()->item(i)->data(FieldsPane::IndexRole).toInt();
        return indexes;
    }
    // A point in viewport coordinates, as mouse clicks and context menu requests on the list
    // expect.
    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/submitfields.ini"), QStringLiteral("submitfields.ini")));
        home->context().replaceProject();
        project().SetSubmitFieldValue(2, QStringLiteral("Springfield"), true);
        project().SetSubmitFieldVisible(2, false, true);
        project().SetSubmitFieldVisible(4, false, true);

        host = std::make_unique<QMainWindow>();
        menus = MainMenus::build(host.get());
        pane = std::make_unique<FieldsPane>(home->context());
        // The shown-field menu with its hide action, and the hidden-field menu with its show
        // action.
        pane->useContextMenus({menus.mnuContextSFL, menus.mnuContextSFLhide, menus.mnuContextSFLS, menus.mnuContextSFLSshow});
        pane->resize(240, 500);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        // Reads the project's show-hidden flag into the toggle and fills the list accordingly.
        pane->ApplyViewSettings();
    }
    void cleanup()
    {
        // Closes any menu a test left open before the pane goes away.
        menus.mnuContextSFL->hide();
        menus.mnuContextSFLS->hide();
        pane.reset();
        host.reset();
        home.reset();
    }

    void controls()
    {
        QCOMPARE(pane->objectName(), QStringLiteral("frmFields"));
        QCOMPARE(pane->findChild<QPushButton *>(QStringLiteral("btnManager"))->toolTip(),
                 QStringLiteral("Opens submit fields manager"));
        QCOMPARE(showHidden()->text(), QStringLiteral("Hidden fields"));
        QVERIFY(showHidden()->isCheckable());
        QCOMPARE(pane->findChild<QPushButton *>(QStringLiteral("btnAutoFill"))->text(), QStringLiteral("<- Auto fill"));
        QCOMPARE(pane->findChild<QListWidget *>(QStringLiteral("lstLogin"))->count(), 2);
    }

    // Auto fill tells the pane what to show; the button's caption names the offer.
    void autoFillView()
    {
        auto *button = pane->findChild<QPushButton *>(QStringLiteral("btnAutoFill"));
        auto *login = pane->findChild<QListWidget *>(QStringLiteral("lstLogin"));
        QVERIFY(!button->isEnabled() && !login->isEnabled());
        // With the offer set, the caption names it in parentheses and both controls are enabled;
        // an empty view restores the bare caption, disables both and clears the login tool tip.
        pane->setAutoFillView({true, QStringLiteral("Main form"), true, QStringLiteral("User name: me")});
        QCOMPARE(button->text(), QStringLiteral("<- Auto fill (Main form)"));
        QVERIFY(button->isEnabled() && login->isEnabled());
        QVERIFY(login->toolTip().contains(QLatin1String("User name: me")));
        pane->setAutoFillView({});
        QCOMPARE(button->text(), QStringLiteral("<- Auto fill"));
        QVERIFY(!button->isEnabled() && !login->isEnabled());
        QCOMPARE(login->toolTip(), QString());
    }

    // Nothing in the top rows is cut: the two buttons stand one above the
    // other in a narrow pane, side by side in a wide one.
    void buttonsFitThePane_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // 145 is the design width, where the two buttons stack; at 400 they share a row.
        QTest::newRow("design width") << 145 << false;
        QTest::newRow("wide") << 400 << true;
    }
    void buttonsFitThePane()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        pane->resize(width, 500);
        // Lets the layout react to the resize before geometry is read.
        QCoreApplication::processEvents();
        auto *manager = pane->findChild<QPushButton *>(QStringLiteral("btnManager"));
        // Equal tops mean the buttons stand side by side.
        QCOMPARE(manager->geometry().top() == showHidden()->geometry().top(), sideBySide);
        for (QPushButton *button : {manager, showHidden()})
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }

    // A caption too long for the button shows what matters: the part in parentheses.
    void autoFillCaptionFits_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "<- Auto fill (guess, 5 fields)" << 1000 << "<- Auto fill (guess, 5 fields)";
        // -1 leaves only the detail's own width plus two pixels, too little for the whole caption.
        QTest::newRow("detail") << "<- Auto fill (guess, 5 fields)" << -1 << "guess, 5 fields";
        QTest::newRow("macro name") << "<- Auto fill (Main form)" << -1 << "Main form";
    }
    void autoFillCaptionFits()
    {
        QFETCH(QString, caption);
        QFETCH(int, room);
        QFETCH(QString, shown);
        const QFontMetrics metrics(QApplication::font());
        // -1: just the room the detail needs.
        const int width = room >= 0 ? room : metrics.horizontalAdvance(shown) + 2;
        // The full caption when it fits in the width, otherwise only the text between the
        // parentheses.
        QCOMPARE(FittingCaptionButton::shownCaption(caption, metrics, width), shown);
    }

    void hiddenFieldsToggle_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("unnamed project") << false;
        QTest::newRow("named project") << true;
    }
    void hiddenFieldsToggle()
    {
        QFETCH(bool, named);
        QByteArray before;
        if (named) {
            // The named case saves first and records the file, to compare its bytes after the
            // toggle.
            home->prompts().addFile(home->path() + QStringLiteral("/projects/site.qkp"));
            QVERIFY(project().Save(true, false));
            before = home->readFile(QStringLiteral("projects/site.qkp"));
        }
        QVERIFY(!showHidden()->isChecked());
        QCOMPARE(listed(), (QList<int>{1, 3, 5, 6}));
        // List row 2 is field 5, shown by its name.
        QCOMPARE(list()->item(2)->text(), QStringLiteral("Lower-case category"));

        QTest::mouseClick(showHidden(), Qt::LeftButton);
        // Showing hidden fields lists all six and stores the flag in the project.
        QCOMPARE(listed(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(project().ShowHiddenFields());
        // A named project is written at once.
        if (named) {
            QVERIFY(project().IsSaved());
            QVERIFY(home->readFile(QStringLiteral("projects/site.qkp")) != before);
        }

        // A second click hides fields 2 and 4 again and clears the flag.
        QTest::mouseClick(showHidden(), Qt::LeftButton);
        QCOMPARE(listed(), (QList<int>{1, 3, 5, 6}));
        QVERIFY(!project().ShowHiddenFields());
    }

    void hiddenFieldsFlagLeavesUnnamedProjectUnchanged()
    {
        // A fresh, unnamed project: the flag is set but does not count as a change.
        home->context().replaceProject();
        pane->ApplyViewSettings();
        QTest::mouseClick(showHidden(), Qt::LeftButton);
        QVERIFY(project().ShowHiddenFields());
        QVERIFY(project().IsSaved());
    }

    void applyViewSettingsReadsFlag()
    {
        project().SetShowHiddenFields(true);
        pane->ApplyViewSettings();
        QVERIFY(showHidden()->isChecked());
        QCOMPARE(list()->count(), 6);
    }

    void hintOnClick()
    {
        // Records every hint the pane sends, to check the status text alongside the tool tip.
        QSignalSpy hints(pane.get(), &FieldsPane::hintChanged);
        project().SetShowHiddenFields(true);
        pane->ApplyViewSettings();
        // With hidden fields listed, row 1 is field 2.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
        QCOMPARE(list()->toolTip(), plainToolTip(QStringLiteral("City: Springfield")));
        QCOMPARE(hints.last().at(0).toString(), QStringLiteral("City: Springfield"));
        // A multi-line value keeps its lines in the tool tip, not in the status bar.
        project().SetSubmitFieldValue(3, QStringLiteral("First line\r\nSecond line"), true);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(2));
        QCOMPARE(list()->toolTip(), plainToolTip(QStringLiteral("Description, 250 characters: First line\r\nSecond line")));
        // The tool tip keeps the CR LF, while the status hint joins the lines with a space.
        QCOMPARE(hints.last().at(0).toString(), QStringLiteral("Description, 250 characters: First line Second line"));
        // A value that looks like markup is shown as it stands.
        project().SetSubmitFieldValue(3, QStringLiteral("<b>bold</b>"), true);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(2));
        // The markup comes out escaped in the tool tip, so it is shown as text.
        QVERIFY2(list()->toolTip().contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")), qPrintable(list()->toolTip()));
        // A refill empties both.
        pane->FillSubmitFieldsList();
        QCOMPARE(list()->toolTip(), QString());
        QCOMPARE(hints.last().at(0).toString(), QString());
    }

    void enterInsertsAsADoubleClickDoes()
    {
        // Return and Enter each count as a double click on the current item, the way a value is
        // inserted.
        QSignalSpy inserted(list(), &QListWidget::itemDoubleClicked);
        list()->setCurrentRow(1);
        QTest::keyClick(list(), Qt::Key_Return);
        QTest::keyClick(list(), Qt::Key_Enter);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(inserted.at(0).at(0).value<QListWidgetItem *>(), list()->item(1));
        QVERIFY(!list()->accessibleName().isEmpty());
    }

    void hideAndShowFromContextMenu()
    {
        // A shown field offers "Hide field".
        Q_EMIT list()->customContextMenuRequested(rowCentre(0));
        QVERIFY(menus.mnuContextSFL->isVisible());
        QVERIFY(!menus.mnuContextSFLS->isVisible());
        menus.mnuContextSFL->hide();
        // The menu is closed before its action is triggered; hiding removes field 1 from the list
        // and counts as a change.
        menus.mnuContextSFLhide->trigger();
        QVERIFY(!project().SubmitFieldVisible(1));
        QCOMPARE(listed(), (QList<int>{3, 5, 6}));
        QVERIFY(!project().IsSaved());

        // With hidden fields listed, a hidden one offers "Show field".
        QTest::mouseClick(showHidden(), Qt::LeftButton);
        // After the toggle all six are listed, and row 1 is field 2, which is hidden.
        Q_EMIT list()->customContextMenuRequested(rowCentre(1));
        QVERIFY(menus.mnuContextSFLS->isVisible());
        QVERIFY(!menus.mnuContextSFL->isVisible());
        menus.mnuContextSFLS->hide();
        menus.mnuContextSFLSshow->trigger();
        QVERIFY(project().SubmitFieldVisible(2));

        // Outside the entries nothing pops up.
        Q_EMIT list()->customContextMenuRequested(QPoint(5, list()->viewport()->height() - 2));
        QVERIFY(!menus.mnuContextSFL->isVisible() && !menus.mnuContextSFLS->isVisible());
    }

    void managerRefillsList()
    {
        // The click blocks while the modal dialog runs, so this zero timer fires inside the
        // dialog's own event loop.
        QTimer::singleShot(0, this, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("frmSubmitFieldsManager"));
            // Changed behind the dialog's back, to see the list refilled after Cancel.
            project().SetSubmitFieldVisible(2, true, true);
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
        QTest::mouseClick(pane->findChild<QPushButton *>(QStringLiteral("btnManager")), Qt::LeftButton);
        // Field 4 is still hidden, so hidden fields are not listed.
        QCOMPARE(listed(), (QList<int>{1, 2, 3, 5, 6}));
    }
};

QTEST_MAIN(TestFieldsPane)
#include "tst_fieldspane.moc"
