/*
 * Drives the frmMacroSave dialog through its widgets, which Controls looks up by objectName. The
 * dialog works on an engine that init fills with two macros, "Login" then "Main form", afresh for
 * every test. The offered macro m_recorded has three fields and no name. The tests check four
 * paths: save-as-new appends it under the typed name, replace puts it in the chosen macro's place
 * under that macro's name, a proposed replacement is confirmed by Enter, and cancel leaves the
 * engine as it was. Every test reads the dialog's outcome from result() and the engine's macros.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "workspace/autofill/frmMacroSave.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Each field gets its upper-cased name as value, so m_recorded holds title=TITLE, url=URL and
// email=EMAIL.
clsMacro macro(const QString &name, const QStringList &fields)
{
    clsMacro m;
    m.Name = name;
    m.URL = QStringLiteral("http://dir.example/add");
    m.FormName = QStringLiteral("Add");
    m.FormLength = 4;
    m.FormOrder = 0;
    for (const QString &field : fields)
        m.SetNameValue(field, field.toUpper());
    return m;
}

// The dialog's controls, found by name as a user would see them.
struct Controls {
    explicit Controls(frmMacroSave &dialog)
        : query(dialog.findChild<QLabel *>(QStringLiteral("lblQuery"))),
          saveNew(dialog.findChild<QRadioButton *>(QStringLiteral("oType(0)"))),
          replace(dialog.findChild<QRadioButton *>(QStringLiteral("oType(1)"))),
          name(dialog.findChild<QLineEdit *>(QStringLiteral("txtNew"))),
          duplicit(dialog.findChild<QLabel *>(QStringLiteral("lblDuplicit"))),
          pages(dialog.findChild<QListWidget *>(QStringLiteral("lstPage"))),
          ok(dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))),
          cancel(dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel")))
    {
    }
    // findChild yields null for an unknown name, so a test checks complete before touching any
    // control.
    bool complete() const { return query && saveNew && replace && name && duplicit && pages && ok && cancel; }

    QLabel *query;
    QRadioButton *saveNew;
    QRadioButton *replace;
    QLineEdit *name;
    QLabel *duplicit;
    QListWidget *pages;
    QPushButton *ok;
    QPushButton *cancel;
};

} // namespace

class tst_MacroSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheOffer();
    void proposedNameFromSettings();
    void duplicitName_data();
    void duplicitName();
    void saveAsNew();
    void replaceKeepsName_data();
    void replaceKeepsName();
    void proposedReplacement_data();
    void proposedReplacement();
    void cancelChangesNothing();

private:
    std::unique_ptr<TestHome> m_home;
    clsSearchEngine *m_engine = nullptr;
    // Built once with the test object and never changed, so every test offers the same recording.
    const clsMacro m_recorded = macro(QString(), {"title", "url", "email"});
};

void tst_MacroSave::init()
{
    // A new TestHome per test keeps settings and catalogue changes from leaking into the next
    // test.
    m_home = std::make_unique<TestHome>();
    clsSearchEngine engine = m_home->context().catalogue().newEngine();
    engine.SetId(12);
    // The quotes in the name show that the query text embeds it verbatim inside its own quotes.
    engine.SetName(QStringLiteral("Dir \"One\""));
    engine.MacroAdd(macro(QStringLiteral("Login"), {"user"}));
    engine.MacroAdd(macro(QStringLiteral("Main form"), {"title"}));
    // The pointer refers into the catalogue owned by m_home and is valid only while m_home lives.
    m_engine = &m_home->context().catalogue().append(engine);
}

void tst_MacroSave::cleanup()
{
    m_engine = nullptr;
    // The pointer is cleared before the home that owns its engine is destroyed.
    m_home.reset();
}

void tst_MacroSave::showsTheOffer()
{
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    Controls c(dialog);
    QVERIFY(c.complete());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirm"));
    QCOMPARE(c.query->text(), QStringLiteral("Form you have just filled in can be saved as an AutoFill macro for search "
                                             "engine \"Dir \"One\"\". Please select the action you want to perform:"));
    QCOMPARE(c.saveNew->text(), QStringLiteral("Save as new macro with the name"));
    QCOMPARE(c.replace->text(), QStringLiteral("Replace existing macro"));
    QVERIFY(c.saveNew->isChecked());
    // With no NewMacroName setting the proposed name is "New form".
    QCOMPARE(c.name->text(), QStringLiteral("New form"));
    QVERIFY(c.name->isEnabled());
    QVERIFY(!c.pages->isEnabled());
    // The list already holds both macros in stored order, though it stays disabled until replace
    // mode is chosen.
    QCOMPARE(c.pages->count(), 2);
    QCOMPARE(c.pages->item(1)->text(), QStringLiteral("Main form"));
    QVERIFY(c.duplicit->isHidden());
    // The warning text is set from the start; only its visibility changes.
    QCOMPARE(c.duplicit->text(), QStringLiteral("Duplicit name!"));
    QVERIFY(c.ok->isEnabled());
    QVERIFY(c.ok->isDefault());
    // The dialog was never run, so no result has been set.
    QVERIFY(dialog.result() != QDialog::Accepted);
}

void tst_MacroSave::proposedNameFromSettings()
{
    // The setting replaces the default proposal.
    m_home->context().settings().setValue(SettingsKeys::NewMacroName, QStringLiteral("Submit page"));
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    QCOMPARE(Controls(dialog).name->text(), QStringLiteral("Submit page"));
}

void tst_MacroSave::duplicitName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("duplicit");
    QTest::addColumn<bool>("ok");
    QTest::newRow("free name") << "Second form" << false << true;
    QTest::newRow("stored name") << "Main form" << true << false;
    // Duplicates are found regardless of case.
    QTest::newRow("stored name, other case") << "mAIN fORM" << true << false;
    // An empty name disables OK without showing the duplicate warning.
    QTest::newRow("empty") << "" << false << false;
}

void tst_MacroSave::duplicitName()
{
    QFETCH(QString, name);
    QFETCH(bool, duplicit);
    QFETCH(bool, ok);
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    Controls c(dialog);
    c.name->clear();
    // keyClicks makes the dialog react as if the user typed, after clear removed the proposed
    // name.
    QTest::keyClicks(c.name, name);
    // isVisibleTo is used because the dialog itself is never shown, so plain isVisible would
    // always be false.
    QCOMPARE(c.duplicit->isVisibleTo(&dialog), duplicit);
    QCOMPARE(c.ok->isEnabled(), ok);
    // Replacing needs no name: the warning goes, OK waits for a choice.
    c.replace->click();
    QVERIFY(!c.name->isEnabled());
    QVERIFY(c.pages->isEnabled());
    QVERIFY(c.duplicit->isHidden());
    QVERIFY(!c.ok->isEnabled());
}

void tst_MacroSave::saveAsNew()
{
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    Controls c(dialog);
    c.name->setText(QStringLiteral("Add URL"));
    // Clicking OK accepts the dialog even though exec was never called.
    c.ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The new macro is appended after the two stored ones, at 1-based position 3.
    QCOMPARE(m_engine->MacroCount(), 3);
    clsMacro expected = m_recorded;
    expected.Name = QStringLiteral("Add URL");
    // It equals the recording with only the name filled in.
    QCOMPARE(*m_engine->Macro(3), expected);
}

void tst_MacroSave::replaceKeepsName_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("OK") << false;
    QTest::newRow("double click") << true;
}

void tst_MacroSave::replaceKeepsName()
{
    QFETCH(bool, byDoubleClick);
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    // The dialog must be shown and exposed so the list has item geometry for the mouse clicks.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Controls c(dialog);
    c.replace->click();
    QListWidgetItem *item = c.pages->item(1);
    const QRect rect = c.pages->visualItemRect(item);
    // A click on the second row selects "Main form", which is what enables OK in replace mode.
    QTest::mouseClick(c.pages->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY(c.ok->isEnabled());
    if (byDoubleClick)
        QTest::mouseDClick(c.pages->viewport(), Qt::LeftButton, {}, rect.center());
    else
        c.ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_engine->MacroCount(), 2);
    clsMacro expected = m_recorded;
    expected.Name = QStringLiteral("Main form");
    QCOMPARE(*m_engine->Macro(2), expected);
    // The other stored macro is untouched.
    QCOMPARE(m_engine->Macro(1)->Name, QStringLiteral("Login"));
}

// A form guessed in place of a macro whose form changed: OK puts it in that
// macro's place, under its name; a name the engine does not have proposes nothing.
void tst_MacroSave::proposedReplacement_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<int>("replacedPosition");
    // Each row gives the macro's name and its 1-based position. 0 means the engine has no such
    // macro, so the dialog stays in save-new mode.
    QTest::newRow("stored macro") << "Main form" << 2;
    QTest::newRow("first macro") << "Login" << 1;
    QTest::newRow("no such macro") << "Gone" << 0;
}

void tst_MacroSave::proposedReplacement()
{
    QFETCH(QString, proposed);
    QFETCH(int, replacedPosition);
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    // The proposal is made before the dialog is shown, so it sets the initial mode and selection.
    dialog.proposeReplacing(proposed);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Controls c(dialog);
    QCOMPARE(c.replace->isChecked(), replacedPosition > 0);
    QCOMPARE(c.pages->isEnabled(), replacedPosition > 0);
    QCOMPARE(c.name->isEnabled(), replacedPosition == 0);
    QVERIFY(c.ok->isEnabled());
    // Enter confirms what is proposed.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList before{QStringLiteral("Login"), QStringLiteral("Main form")};
    QCOMPARE(m_engine->MacroCount(), replacedPosition > 0 ? 2 : 3);
    // Without a replacement the macro is appended at position 3 under the default name "New form".
    const int position = replacedPosition > 0 ? replacedPosition : 3;
    clsMacro expected = m_recorded;
    expected.Name = replacedPosition > 0 ? before.at(replacedPosition - 1) : QStringLiteral("New form");
    QCOMPARE(*m_engine->Macro(position), expected);
    // The stored names keep their order whichever macro was replaced.
    for (int i = 1; i <= 2; ++i)
        QCOMPARE(m_engine->Macro(i)->Name, before.at(i - 1));
}

void tst_MacroSave::cancelChangesNothing()
{
    frmMacroSave dialog(m_home->context(), *m_engine, m_recorded);
    Controls c(dialog);
    c.replace->click();
    // A macro is selected before cancelling, so the test shows that a selection alone replaces
    // nothing.
    c.pages->setCurrentRow(0);
    c.cancel->click();
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_engine->MacroCount(), 2);
    // "Login" still holds its single pair.
    QCOMPARE(m_engine->Macro(1)->NameValueCount(), 1);
}

QTEST_MAIN(tst_MacroSave)
#include "tst_macrosave.moc"
