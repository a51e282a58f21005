/*
 * Drives the submit fields manager dialog through its widgets and checks what reaches the project.
 * Each test gets a fresh TestHome from init, with the fixture template copied in and the project
 * replaced so that it reads it; cleanup destroys the environment again. Widgets are found by
 * object name, and a row's widgets carry the 1-based field index in parentheses. Tests edit
 * widgets, press OK, Cancel or Escape, and then compare the project field by field through
 * projectState.
 */
#include "TestHome.h"
#include "project/EngineProjectData.h"
#include "project/clsProject.h"
#include "project/frmSubmitFieldsManager.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

// Fields of the fixture template, in order: 1 company_name (Company),
// 2 Company_City (Company), 3 Char_Desc_250 (Descriptions), 4 Keywords
// (Descriptions), 5 lower_one (company), 6 Company_Phone (Company).
class TestFieldsManager : public QObject
{
    Q_OBJECT
private:
    // Recreated by init and reset by cleanup; project() goes through its context, so it refers to
    // whatever project replaceProject last installed.
    std::unique_ptr<TestHome> home;
    clsProject &project() { return home->context().project(); }

    // qFatal ends the whole test process rather than failing one test, so a renamed widget stops
    // the run with the missing name printed.
    template <typename T> static T *child(QWidget *dialog, const QString &name)
    {
        T *widget = dialog->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // Rows are the project's 1-based field numbers, so field 6's value editor is "txtValue(6)" and
    // its check box "chVisible(6)".
    static QTextEdit *value(QWidget *d, int row) { return child<QTextEdit>(d, QStringLiteral("txtValue(%1)").arg(row)); }
    static QCheckBox *visible(QWidget *d, int row) { return child<QCheckBox>(d, QStringLiteral("chVisible(%1)").arg(row)); }
    // Uses isHidden rather than isVisible, so it works before the dialog is shown; rows of other
    // tabs are hidden explicitly. A count above the number of fields reaches qFatal in value().
    static QList<int> shownRows(QWidget *d, int count)
    {
        QList<int> rows;
        for (int row = 1; row <= count; ++row)
            if (!value(d, row)->isHidden())
                rows << row;
        return rows;
    }
    // One entry per field: its value, empty when there is none, followed by "|hidden" when the
    // field is not visible, so a hidden empty field gives "|hidden".
    QStringList projectState()
    {
        QStringList state;
        for (int i = 1; i <= project().SubmitFieldsCount(); ++i)
            state << project().SubmitFieldValue(i).value_or(QString()) + (project().SubmitFieldVisible(i) ? "" : "|hidden");
        return state;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        // The fixture is copied first and the project replaced afterwards, so that the new project
        // is built from the copied template.
        QVERIFY(home->addFixture(QStringLiteral("panes/submitfields.ini"), QStringLiteral("submitfields.ini")));
        home->context().replaceProject();
    }
    void cleanup() { home.reset(); }

    void tabsAndRows()
    {
        frmSubmitFieldsManager dialog(home->context());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Submit fields manager"));
        auto *tabs = child<QTabBar>(&dialog, QStringLiteral("tabCategories"));
        // Three tabs, because "company" differs from "Company" only in letter case; tabData holds
        // the category text.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Company"));
        QCOMPARE(tabs->tabData(2).toString(), QStringLiteral("company"));
        QCOMPARE(tabs->currentIndex(), 0);
        // The label shows the field's name followed by a colon, and its fieldId property carries
        // the field id.
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblName(6)"))->text(), QStringLiteral("Phone:"));
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblName(6)"))->property("fieldId").toString(),
                 QStringLiteral("Company_Phone"));
        QCOMPARE(visible(&dialog, 1)->text(), QStringLiteral("Visible"));
        // The Company tab lists fields 1, 2 and 6; field 5 belongs to the lower-case category on
        // the third tab.
        QCOMPARE(shownRows(&dialog, 6), (QList<int>{1, 2, 6}));
        tabs->setCurrentIndex(1);
        QCOMPARE(shownRows(&dialog, 6), (QList<int>{3, 4}));
        // isVisibleTo is relative to the dialog, which is not shown yet at this point.
        QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblName(3)"))->isVisibleTo(&dialog));
        QVERIFY(!child<QLabel>(&dialog, QStringLiteral("lblName(1)"))->isVisibleTo(&dialog));
        QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblEmpty"))->isHidden());

        // The keyboard steps through the categories, also from inside a value.
        dialog.show();
        // Key events need a shown, exposed window with a focused widget.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        value(&dialog, 3)->setFocus();
        // The key goes to a text edit, not the tab bar. From tab 1, Ctrl+PageDown gives tab 2;
        // from tab 2 it wraps to tab 0, and Ctrl+PageUp from tab 0 wraps back to tab 2. Field 5 is
        // the only row on tab 2.
        QTest::keyClick(value(&dialog, 3), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        QTest::keyClick(value(&dialog, 5), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QTest::keyClick(&dialog, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblNote"))->text(),
                 QStringLiteral("Note:  To export or import submit fields, go to the \"File\" menu at main window."));
    }

    void hideEmptyFields_data()
    {
        // answer is the Prompts button queued for the confirmation; marks are the expected check
        // states of rows 1 to 6.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<bool>>("marks");
        QTest::newRow("no") << int(Prompts::No) << QList<bool>{true, true, true, true, true, true};
        // With Yes only field 1 ("Acme") and field 3 (two spaces) stay checked: spaces do not
        // count as empty.
        QTest::newRow("yes") << int(Prompts::Yes) << QList<bool>{true, false, true, false, false, false};
    }
    void hideEmptyFields()
    {
        QFETCH(int, answer);
        QFETCH(QList<bool>, marks);
        project().SetSubmitFieldValue(1, QStringLiteral("Acme"), true);
        project().SetSubmitFieldValue(3, QStringLiteral("  "), true);
        frmSubmitFieldsManager dialog(home->context());
        // The answer is queued before the click so the confirmation prompt consumes it; asked()
        // records every prompt shown.
        home->prompts().addAnswer(Prompts::Button(answer));
        child<QPushButton>(&dialog, QStringLiteral("btnHideEmpty"))->click();
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(home->prompts().asked().at(0).text,
                 QStringLiteral("All empty fields will be marked as \"invisible\". Continue?"));
        QCOMPARE(home->prompts().asked().at(0).title, QStringLiteral("Confirm"));
        QList<bool> got;
        for (int row = 1; row <= 6; ++row)
            got << visible(&dialog, row)->isChecked();
        QCOMPARE(got, marks);
        // The project is untouched until OK.
        for (int i = 1; i <= 6; ++i)
            QVERIFY(project().SubmitFieldVisible(i));
    }

    void okStoresWhatWasTyped()
    {
        // CR LF, a no-break space and trailing spaces: field 4 is never edited, so this value must
        // come back exactly as stored.
        const QString kept = QStringLiteral("Line one\r\nLine\u00a0two  ");
        project().SetSubmitFieldValue(4, kept, true);
        QString longText;
        // Appends numbered sentences until the text reaches at least 2000 characters, then adds
        // blank lines and a final line break that must survive too.
        for (int i = 0; longText.size() < 2000; ++i)
            longText += QStringLiteral("Sentence %1 of a long description, with\u00a0care. ").arg(i);
        longText += QStringLiteral("\n\nLast paragraph.\n");

        frmSubmitFieldsManager dialog(home->context());
        dialog.resize(700, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTextEdit *city = value(&dialog, 2);
        city->setFocus();
        // Return in the text edit inserts a line break; field 2 had no value, so the stored break
        // is a plain LF and the trailing space is kept.
        QTest::keyClicks(city, QStringLiteral("Spring"));
        QTest::keyClick(city, Qt::Key_Return);
        QTest::keyClicks(city, QStringLiteral("field "));
        child<QTabBar>(&dialog, QStringLiteral("tabCategories"))->setCurrentIndex(1);
        QTextEdit *description = value(&dialog, 3);
        description->setPlainText(longText);
        // A long value is shown over several lines, and no more than a readable block.
        const int oneLine = value(&dialog, 4)->height();
        QVERIFY(description->height() > 3 * oneLine);
        QVERIFY(description->height() < 12 * description->fontMetrics().lineSpacing() + oneLine);
        visible(&dialog, 5)->setChecked(false);

        child<QPushButton>(&dialog, QStringLiteral("btnOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Field 1 untouched and empty, 2 as typed, 3 the long text, 4 unchanged, 5 hidden and
        // empty, 6 empty.
        QCOMPARE(projectState(), (QStringList{"", "Spring\nfield ", longText, kept, "|hidden", ""}));
        // The project has no file name, so OK leaves it changed rather than saved.
        QVERIFY(!project().IsSaved());
    }

    void editKeepsLineBreakConvention()
    {
        // The stored value uses CR LF; the editor shows it with LF, and the added break must be
        // written back as CR LF as well.
        project().SetSubmitFieldValue(3, QStringLiteral("a\r\nb"), true);
        frmSubmitFieldsManager dialog(home->context());
        QTextEdit *description = value(&dialog, 3);
        description->moveCursor(QTextCursor::End);
        description->insertPlainText(QStringLiteral("\nc"));
        child<QPushButton>(&dialog, QStringLiteral("btnOK"))->click();
        QCOMPARE(project().SubmitFieldValue(3).value_or(QString()), QStringLiteral("a\r\nb\r\nc"));
    }

    void cancelWritesNothing_data()
    {
        // Both ways of leaving the dialog run through the same checks.
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelWritesNothing()
    {
        QFETCH(bool, byEscape);
        frmSubmitFieldsManager dialog(home->context());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        value(&dialog, 1)->setPlainText(QStringLiteral("Edited"));
        visible(&dialog, 2)->setChecked(false);
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            child<QPushButton>(&dialog, QStringLiteral("btnCancel"))->click();
        // Either way the dialog closes without being accepted.
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        // The edits to field 1 and field 2 are dropped, and the fresh project still counts as
        // saved.
        QCOMPARE(projectState(), (QStringList{"", "", "", "", "", ""}));
        QVERIFY(project().IsSaved());
    }

    void okSavesNamedProject()
    {
        const QString path = home->path() + QStringLiteral("/projects/site.qkp");
        home->prompts().addFile(path);
        // The first save of the unnamed project asks for a file name, which the queued path
        // answers.
        QVERIFY(project().Save(true, false));
        frmSubmitFieldsManager dialog(home->context());
        value(&dialog, 1)->setPlainText(QStringLiteral("Acme"));
        visible(&dialog, 6)->setChecked(false);
        child<QPushButton>(&dialog, QStringLiteral("btnOK"))->click();
        QVERIFY(project().IsSaved());
        // OK saved the now named project without prompting again.
        QCOMPARE(home->prompts().asked().size(), 1); // the save dialog of the first save only

        // A separate project loaded from the file proves the values were written to disk, not only
        // held in memory.
        CatalogueProjectEngines engines(home->context().catalogue(), home->context().clock());
        clsProject reread(home->context(), engines);
        QVERIFY(reread.Load(path, QStringLiteral("site.qkp")));
        QCOMPARE(reread.SubmitFieldValue(1).value_or(QString()), QStringLiteral("Acme"));
        QVERIFY(!reread.SubmitFieldVisible(6));
    }

    void projectWithoutFields()
    {
        // Without the template file the replaced project has no fields at all.
        QFile::remove(home->dataPath(QStringLiteral("submitfields.ini")));
        home->context().replaceProject();
        QCOMPARE(project().SubmitFieldsCount(), 0);
        frmSubmitFieldsManager dialog(home->context());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The empty notice takes the place of the tabs, Hide empty is disabled, and OK still
        // accepts.
        QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblEmpty"))->isVisible());
        QVERIFY(!child<QTabBar>(&dialog, QStringLiteral("tabCategories"))->isVisible());
        QVERIFY(!child<QPushButton>(&dialog, QStringLiteral("btnHideEmpty"))->isEnabled());
        child<QPushButton>(&dialog, QStringLiteral("btnOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void manyCategoriesAndRowsScroll()
    {
        // 120 categories of one field each, then 40 fields on the last one.
        QByteArray file;
        // Category c holds field fc, one field per section.
        for (int c = 1; c <= 120; ++c)
            file += "[Cat " + QByteArray::number(c) + "]\r\nf" + QByteArray::number(c) + ";Field " +
                    QByteArray::number(c) + "\r\n-sectionend-\r\n";
        // A second "[Cat 120]" section adds its 40 fields to the same category: 160 fields but
        // still 120 tabs.
        file += "[Cat 120]\r\n";
        for (int f = 1; f <= 40; ++f)
            file += "g" + QByteArray::number(f) + ";More " + QByteArray::number(f) + "\r\n";
        file += "-sectionend-\r\n";
        QVERIFY(home->writeFile(QStringLiteral("data/submitfields.ini"), file));
        home->context().replaceProject();
        QCOMPARE(project().SubmitFieldsCount(), 160);

        frmSubmitFieldsManager dialog(home->context());
        dialog.resize(600, 400);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tabs = child<QTabBar>(&dialog, QStringLiteral("tabCategories"));
        QCOMPARE(tabs->count(), 120);
        tabs->setCurrentIndex(119);
        // The last tab shows field 120 and fields 121 to 160, 41 rows.
        QCOMPARE(shownRows(&dialog, 160).size(), 41);
        QVERIFY(!value(&dialog, 160)->isHidden());
        // Rows that do not fit scroll.
        auto *scroll = child<QScrollArea>(&dialog, QStringLiteral("scrRows"));
        // QTRY waits, because the scroll range is set only once the layout has run in the event
        // loop.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Scrolls to the last row before editing it, as a user would have to.
        scroll->ensureWidgetVisible(value(&dialog, 160));
        value(&dialog, 160)->setPlainText(QStringLiteral("last"));
        child<QPushButton>(&dialog, QStringLiteral("btnOK"))->click();
        QCOMPARE(project().SubmitFieldValue(160).value_or(QString()), QStringLiteral("last"));
    }
};

QTEST_MAIN(TestFieldsManager)
#include "tst_fieldsmanager.moc"
