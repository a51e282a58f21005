/*
 * Checks the helpers that turn a project's submit fields into pane entries and hint strings, using
 * a project built from a six-field fixture. Before each test, init gives a fresh TestHome,
 * installs the fixture as submitfields.ini and replaces the project so it reads those fields;
 * cleanup drops the home. Entries are checked against the project's own accessors, and hints
 * against fixed strings, so the helpers must agree with clsProject.
 */
#include "TestHome.h"
#include "project/FieldsManagerModel.h"
#include "project/SubmitFieldsList.h"
#include "project/clsProject.h"

#include <QtTest>

// Fields of the fixture template, in order: 1 company_name (Company),
// 2 Company_City (Company), 3 Char_Desc_250 (Descriptions), 4 Keywords
// (Descriptions), 5 lower_one (company), 6 Company_Phone (Company).
class TestFieldsPaneList : public QObject
{
    Q_OBJECT
private:
    // Rebuilt for every test in init, so a field hidden or filled in one test never reaches the
    // next.
    std::unique_ptr<TestHome> home;
    clsProject &project() { return home->context().project(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/submitfields.ini"), QStringLiteral("submitfields.ini")));
        // The project is replaced only after the fixture is in place, so the new project reads the
        // six fixture fields; the count check below fails the test if the fixture was not read.
        home->context().replaceProject();
        QCOMPARE(project().SubmitFieldsCount(), 6);
    }
    void cleanup() { home.reset(); }

    void entries_data()
    {
        QTest::addColumn<bool>("showHidden");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("hidden left out") << false << QList<int>{1, 3, 5, 6};
        QTest::newRow("all, in field order") << true << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void entries()
    {
        QFETCH(bool, showHidden);
        QFETCH(QList<int>, indexes);
        // Fields 2 and 4 are hidden using the form with the third argument set, the one
        // tst_project shows does not rewrite a file at once.
        project().SetSubmitFieldVisible(2, false, true);
        project().SetSubmitFieldVisible(4, false, true);
        // With showHidden false, fields 2 and 4 are skipped, giving {1, 3, 5, 6}; with it true,
        // all six come back in field order.
        const QList<SubmitFieldsListEntry> entries = SubmitFieldsListEntries(project(), showHidden);
        QList<int> got;
        for (const SubmitFieldsListEntry &entry : entries) {
            got << entry.index;
            // Each entry's text and visible flag must match what the project reports for the same
            // 1-based index.
            QCOMPARE(entry.text, project().SubmitFieldName(entry.index));
            QCOMPARE(entry.visible, project().SubmitFieldVisible(entry.index));
        }
        // The third entry may carry 5: data is the position in the full list.
        QCOMPARE(got, indexes);
    }

    void hint()
    {
        project().SetSubmitFieldValue(2, QStringLiteral("Springfield"), true);
        // The hint is the label, a colon, a space and the field's value: field 2 gives "City:
        // Springfield", field 6 with no value gives "Phone: ", and index 99, outside the list,
        // still gives "Gone: ".
        QCOMPARE(SubmitFieldHint(project(), QStringLiteral("City"), 2), QStringLiteral("City: Springfield"));
        QCOMPARE(SubmitFieldHint(project(), QStringLiteral("Phone"), 6), QStringLiteral("Phone: "));
        QCOMPARE(SubmitFieldHint(project(), QStringLiteral("Gone"), 99), QStringLiteral("Gone: "));
    }

    void oneLineHint_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("oneLine");
        QTest::newRow("one line") << QStringLiteral("City: x") << QStringLiteral("City: x");
        // A CR LF pair turns into one space, not two, while a lone LF or a lone CR each turn into
        // a space; a null hint stays null.
        QTest::newRow("CR LF") << QStringLiteral("A: 1\r\n2") << QStringLiteral("A: 1 2");
        QTest::newRow("lone LF and CR") << QStringLiteral("A: 1\n2\r3") << QStringLiteral("A: 1 2 3");
        QTest::newRow("empty") << QString() << QString();
    }

    void oneLineHint()
    {
        QFETCH(QString, hint);
        QFETCH(QString, oneLine);
        QCOMPARE(OneLineHint(hint), oneLine);
    }
};

QTEST_GUILESS_MAIN(TestFieldsPaneList)
#include "tst_fieldspanelist.moc"
