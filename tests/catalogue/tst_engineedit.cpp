/*
 * Drives the search engine editor through its named controls: each test builds a fresh TestHome
 * holding Alpha (id 1) and Beta (id 2), opens frmSearchEngineEdit on a record of the catalogue,
 * sets text or buttons and clicks, then checks the record, the engines file and the prompts the
 * scripted prompt object recorded. Answers to confirmations must be queued with addAnswer before
 * the click that asks. In cleanup the dialog is reset before the home, so it never outlives the
 * catalogue it was opened on.
 */
#include "CatalogueTestFiles.h"
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/frmSearchEngineEdit.h"
#include "project/clsProject.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

// The engine editor driven through its controls, with scripted answers.
class TestEngineEdit : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> home;
    // Kept as a member so controls can be looked up after open; each open replaces it, destroying
    // the previous dialog.
    std::unique_ptr<frmSearchEngineEdit> dialog;

    EngineCatalogue &catalogue() { return home->context().catalogue(); }
    // The record is returned from append, so tests edit the catalogue's own entry; the submit URL
    // is the base URL plus "/submit".
    clsSearchEngine &addEngine(qint32 id, const QString &name, const QString &baseURL)
    {
        clsSearchEngine e = catalogue().newEngine();
        e.SetId(id);
        e.SetName(name);
        e.SetBaseURL(baseURL);
        e.SetSubmitURL(baseURL + QStringLiteral("/submit"));
        return catalogue().append(e);
    }
    // show is needed for visibility checks such as the one after a refused OK.
    void open(clsSearchEngine &engine)
    {
        dialog = std::make_unique<frmSearchEngineEdit>(catalogue(), engine);
        dialog->show();
    }
    // Looks a control up by object name; a missing name stops the whole run with qFatal instead of
    // dereferencing null later.
    template <typename T>
    T *control(const char *name)
    {
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // setText emits textChanged, which is what the button-enabling checks rely on.
    void type(const char *box, const QString &text) { control<QLineEdit>(box)->setText(text); }
    // A real mouse click, so a disabled OK button does nothing.
    void clickOK() { QTest::mouseClick(control<QPushButton>("btnOK"), Qt::LeftButton); }
    // Only selects the row; the row must exist.
    void selectMacroRow(int row) { control<QListWidget>("lstMacros")->item(row)->setSelected(true); }
    static clsMacro macro(const QString &name)
    {
        clsMacro m;
        m.Name = name;
        m.FormName = name + QStringLiteral("-form");
        m.URL = QStringLiteral("http://a.example/") + name;
        m.SetNameValue(QStringLiteral("field_") + name, QStringLiteral("COMPANY"));
        return m;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        addEngine(1, QStringLiteral("Alpha"), QStringLiteral("http://www.alpha.example"));
        addEngine(2, QStringLiteral("Beta"), QStringLiteral("http://beta.example"));
    }
    void cleanup()
    {
        dialog.reset();
        home.reset();
    }

    // The edited record is a local copy, never appended, so only the dialog's defaults are
    // checked.
    void newEngineShowsDefaults()
    {
        clsSearchEngine fresh = catalogue().newEngine();
        fresh.SetId(100001);
        fresh.SetName(QStringLiteral("Noname"));
        open(fresh);
        QCOMPARE(control<QLineEdit>("txtName")->text(), QStringLiteral("Noname"));
        QVERIFY(control<QLineEdit>("txtBaseURL")->text().isEmpty());
        // Option buttons carry their index in the object name; priority 1 and login kind 0 are the
        // defaults.
        QVERIFY(control<QRadioButton>("oPriority(1)")->isChecked());
        QVERIFY(control<QRadioButton>("oCommon(0)")->isChecked());
        QCOMPARE(control<QListWidget>("lstMacros")->count(), 0);
        // OK needs a name and a home page; View and Delete a macro.
        QVERIFY(!control<QPushButton>("btnOK")->isEnabled());
        type("txtBaseURL", QStringLiteral("http://new.example"));
        QVERIFY(control<QPushButton>("btnOK")->isEnabled());
        type("txtName", QString());
        QVERIFY(!control<QPushButton>("btnOK")->isEnabled());
        QVERIFY(!control<QPushButton>("btnMacroView")->isEnabled());
        QVERIFY(!control<QPushButton>("btnMacroDelete")->isEnabled());
        // The priorities stand High, Normal, Low from the top.
        QVERIFY(control<QRadioButton>("oPriority(2)")->y() < control<QRadioButton>("oPriority(1)")->y());
        QVERIFY(control<QRadioButton>("oPriority(1)")->y() < control<QRadioButton>("oPriority(0)")->y());
    }

    void duplicateHomePageRefused()
    {
        clsSearchEngine &beta = catalogue().at(1);
        open(beta);
        type("txtBaseURL", QStringLiteral("https://www.alpha.example/other"));
        type("txtName", QStringLiteral("Changed"));
        clickOK();
        QCOMPARE(home->prompts().asked().size(), 1);
        QCOMPARE(home->prompts().asked().first().text, QStringLiteral("The home page URL is duplicit with Alpha."));
        QCOMPARE(home->prompts().asked().first().icon, Prompts::Icon::Warning);
        // A refused OK leaves the dialog open and the record untouched.
        QVERIFY(dialog->isVisible());
        QVERIFY(!(dialog->result() == QDialog::Accepted));
        QCOMPARE(beta.Name(), QStringLiteral("Beta"));

        // Other capitals are another host; the engine's own host is no duplicate.
        type("txtBaseURL", QStringLiteral("http://WWW.alpha.example"));
        clickOK();
        // Beta's own host no longer clashes with anything else, and the mixed-case host is stored
        // as typed.
        QVERIFY((dialog->result() == QDialog::Accepted));
        QCOMPARE(beta.BaseURL(), QStringLiteral("http://WWW.alpha.example"));
        QCOMPARE(beta.Name(), QStringLiteral("Changed"));
    }

    // Saved first so the file holds three macros; finding Macros=2 afterwards shows the deletion
    // writes the file at once.
    void macroDeletion()
    {
        clsSearchEngine &alpha = catalogue().at(0);
        for (const char *name : {"M1", "M2", "M3"})
            alpha.MacroAdd(macro(QString::fromLatin1(name)));
        QVERIFY(catalogue().SaveEngines());
        open(alpha);
        QCOMPARE(control<QListWidget>("lstMacros")->count(), 3);

        // No keeps it; Yes deletes it and saves at once.
        selectMacroRow(0);
        home->prompts().addAnswer(Prompts::No);
        QTest::mouseClick(control<QPushButton>("btnMacroDelete"), Qt::LeftButton);
        // Answering No leaves all three macros and asks again with the same wording.
        QCOMPARE(alpha.MacroCount(), 3);
        QCOMPARE(home->prompts().asked().last().text,
                 QStringLiteral("Do you really want to delete macro \"M1\"? This action can't be undone."));
        QCOMPARE(home->prompts().asked().last().title, QStringLiteral("Confirm delete"));
        home->prompts().addAnswer(Prompts::Yes);
        QTest::mouseClick(control<QPushButton>("btnMacroDelete"), Qt::LeftButton);
        QCOMPARE(alpha.MacroCount(), 2);
        QCOMPARE(control<QListWidget>("lstMacros")->count(), 2);
        // Deleting clears the selection, which is why the row is selected again before View.
        QVERIFY(control<QListWidget>("lstMacros")->selectedItems().isEmpty());
        QVERIFY(readPlainLines(*home, EngineCatalogue::EnginesFile()).contains(QStringLiteral("Macros=2")));

        // The item that was second names M2 and shows M2.
        selectMacroRow(0);
        QTest::mouseClick(control<QPushButton>("btnMacroView"), Qt::LeftButton);
        const ScriptedPrompts::Asked shown = home->prompts().asked().last();
        QCOMPARE(shown.title, QStringLiteral("Autofill macro \"M2\""));
        QCOMPARE(shown.text, QStringLiteral("Form name: M2-form\r\nPage URL: http://a.example/M2\r\nValues: \r\n"
                                            "  field_M2 = COMPANY\r\n"));
        QCOMPARE(shown.icon, Prompts::Icon::Information);

        // Cancel keeps the deletion.
        QTest::mouseClick(control<QPushButton>("btnCancel"), Qt::LeftButton);
        QVERIFY(!(dialog->result() == QDialog::Accepted));
        QCOMPARE(alpha.MacroCount(), 2);
        // After M1 is gone M2 is first, so Macro indices start at 1.
        QCOMPARE(alpha.Macro(1)->Name, QStringLiteral("M2"));
    }

    // Only a change from common to per-project login is expected to report a project change.
    void loginKindReportsProjectChange_data()
    {
        QTest::addColumn<bool>("commonBefore");
        QTest::addColumn<bool>("commonAfter");
        QTest::addColumn<bool>("reported");
        QTest::newRow("common to per project") << true << false << true;
        QTest::newRow("per project to common") << false << true << false;
        QTest::newRow("unchanged per project") << false << false << false;
    }
    // The handler counts reports; the password field starts hidden and the tool button shows it.
    void loginKindReportsProjectChange()
    {
        QFETCH(bool, commonBefore);
        QFETCH(bool, commonAfter);
        clsSearchEngine &alpha = catalogue().at(0);
        alpha.SetCommonLogin(commonBefore);
        alpha.RestoreLogin(QStringLiteral("user"), QStringLiteral("secret"));
        alpha.RestoreProjectNote(QStringLiteral("note"));
        int reports = 0;
        home->context().setProjectChangeHandler([&reports] { ++reports; });
        open(alpha);
        QCOMPARE(control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
        control<QToolButton>("btnShowPassword")->click();
        QCOMPARE(control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Normal);
        control<QRadioButton>(commonAfter ? "oCommon(0)" : "oCommon(1)")->setChecked(true);
        clickOK();
        QVERIFY((dialog->result() == QDialog::Accepted));
        QCOMPARE(alpha.CommonLogin(), commonAfter);
        // QTEST compares the result with the "reported" column of the current row.
        QTEST(reports > 0, "reported");
    }

    // A stored priority of 7 matches no option, so none is checked and OK keeps 7 unchanged.
    void priorityOutsideRangeKept()
    {
        clsSearchEngine &alpha = catalogue().at(0);
        alpha.SetPriority(7);
        open(alpha);
        for (const char *option : {"oPriority(0)", "oPriority(1)", "oPriority(2)"})
            QVERIFY(!control<QRadioButton>(option)->isChecked());
        clickOK();
        QCOMPARE(alpha.Priority(), qint16(7));
        open(alpha);
        control<QRadioButton>("oPriority(2)")->setChecked(true);
        clickOK();
        // Choosing oPriority(2) stores 3, so the option index is not saved as it stands.
        QCOMPARE(alpha.Priority(), qint16(3));
    }

    // Typed text is stored as typed and survives a save and a fresh load.
    void textSurvivesSaveAndLoad()
    {
        // Leading and trailing spaces, quotes, commas, ampersands and non-ASCII letters must all
        // survive the engines file.
        const QString name = QStringLiteral("  \"Quoted\", & Co. Łódź ");
        const QString url = QStringLiteral("http://beta.example/a?x=1,2&y=\"z\" ");
        const QString note = QStringLiteral("first, \"line\" & more\nsecond ~ line é\n\nlast");
        clsSearchEngine &beta = catalogue().at(1);
        open(beta);
        type("txtName", name);
        type("txtSubmitURL", url);
        control<QPlainTextEdit>("txtNotes")->setPlainText(note);
        clickOK();
        // LoadEngines replaces the records, hence the fresh lookup by id below.
        QVERIFY(catalogue().SaveEngines());
        QVERIFY(catalogue().LoadEngines());
        const clsSearchEngine *loaded = catalogue().FindEngineById(2);
        QVERIFY(loaded);
        QCOMPARE(loaded->Name(), name);
        QCOMPARE(loaded->SubmitURL(), url);
        QCOMPARE(loaded->Note(), note);

        // A note with CR LF that the user does not touch stays as it was.
        clsSearchEngine &again = *catalogue().FindEngineById(2);
        again.SetNote(QStringLiteral("a\r\nb"));
        open(again);
        // OK with the note untouched must not rewrite its CR LF line ends.
        clickOK();
        QCOMPARE(again.Note(), QStringLiteral("a\r\nb"));
    }
};

// QTEST_MAIN rather than the GUI-less form, since the dialog's widgets need a QApplication.
QTEST_MAIN(TestEngineEdit)
#include "tst_engineedit.moc"
