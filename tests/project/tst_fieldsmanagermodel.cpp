/*
 * Tests FieldsManagerModel, the data behind the manager dialog, without any widgets: grouping of
 * fields into categories, the line break handling of edited values, marking empty fields hidden,
 * and writing rows back to the project. Model rows are 0-based, while each row's index field is
 * the project's 1-based field number. Each test starts from a fresh TestHome whose project reads
 * the fixture template.
 */
#include "TestHome.h"
#include "project/FieldsManagerModel.h"
#include "project/EngineProjectData.h"
#include "project/clsProject.h"

#include <QtTest>

// Fields of the fixture template, in order: 1 company_name (Company),
// 2 Company_City (Company), 3 Char_Desc_250 (Descriptions), 4 Keywords
// (Descriptions), 5 lower_one (company), 6 Company_Phone (Company).
class TestFieldsManagerModel : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestHome> home;
    clsProject &project() { return home->context().project(); }

    // One entry per field: the value, or empty, with " [hidden]" appended for a field that is not
    // visible.
    QStringList values() const
    {
        QStringList list;
        const clsProject &p = home->context().project();
        for (int i = 1; i <= p.SubmitFieldsCount(); ++i)
            list << p.SubmitFieldValue(i).value_or(QString()) + (p.SubmitFieldVisible(i) ? "" : " [hidden]");
        return list;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        QVERIFY(home->addFixture(QStringLiteral("panes/submitfields.ini"), QStringLiteral("submitfields.ini")));
        home->context().replaceProject();
    }
    void cleanup() { home.reset(); }

    void tabsAndRows()
    {
        const FieldsManagerModel model(project());
        // First-occurrence order; letter case makes a category of its own.
        QCOMPARE(model.categories(), (QStringList{"Company", "Descriptions", "company"}));
        // rowsOfTab gives 0-based model rows; row 5 is field 6, Company_Phone, which joins the
        // first tab.
        QCOMPARE(model.rowsOfTab(0), (QList<int>{0, 1, 5}));
        QCOMPARE(model.rowsOfTab(1), (QList<int>{2, 3}));
        QCOMPARE(model.rowsOfTab(2), (QList<int>{4}));
        QCOMPARE(model.rows().at(5).id, QStringLiteral("Company_Phone"));
        // The name is the bare field name; the dialog's label adds the colon.
        QCOMPARE(model.rows().at(5).name, QStringLiteral("Phone"));
        QCOMPARE(model.rows().at(5).index, 6);
    }

    void editedValue_data()
    {
        // original is the stored value, shown what the editor receives, edited what comes back
        // from it, stored the expected result.
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("stored");
        // When the edit equals the shown text, the original is returned unchanged, so a lone CR
        // survives an untouched field.
        QTest::newRow("untouched CR LF value") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb")
                                               << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("untouched lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb") << QStringLiteral("a\nb")
                                           << QStringLiteral("a\rb");
        // An edited value whose original used CR LF gets CR LF at every break; an LF original
        // keeps plain LF.
        QTest::newRow("edited CR LF value") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb")
                                            << QStringLiteral("a\nb\nc") << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("edited LF value") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << QStringLiteral("a\nc")
                                         << QStringLiteral("a\nc");
        // Emptying an editor stores a null string.
        QTest::newRow("emptied") << QStringLiteral("a") << QStringLiteral("a") << QString() << QString();
    }

    void editedValue()
    {
        QFETCH(QString, original);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        QFETCH(QString, stored);
        QCOMPARE(FieldsManagerModel::editedValue(original, shown, edited), stored);
    }

    void hideEmptyFields()
    {
        project().SetSubmitFieldValue(1, QStringLiteral("Acme"), true);
        project().SetSubmitFieldValue(3, QStringLiteral("   "), true);
        project().SetSubmitFieldVisible(4, false, true);
        FieldsManagerModel model(project());
        // Spaces are not empty; an already hidden empty field is no change.
        QCOMPARE(model.hideEmptyFields(), (QList<int>{1, 4, 5}));
        QList<bool> visible;
        for (const FieldsManagerModel::Row &row : model.rows())
            visible << row.visible;
        QCOMPARE(visible, (QList<bool>{true, false, true, false, false, false}));
        // Nothing reaches the project before apply.
        QVERIFY(project().SubmitFieldVisible(2));
    }

    void applyWritesEveryRow()
    {
        QVERIFY(project().IsSaved());
        FieldsManagerModel model(project());
        // Row 2 is field 3 and row 0 is field 1.
        model.setValue(2, QStringLiteral("Line one\nLine two"));
        model.setVisible(0, false);
        model.apply(project());
        // Field 1 is hidden with no value; field 3 keeps its LF break as set.
        QCOMPARE(values(), (QStringList{" [hidden]", "", "Line one\nLine two", "", "", ""}));

        // Even without an edit the project counts as changed (unnamed: not saved).
        home->context().replaceProject();
        QVERIFY(project().IsSaved());
        // A model accepted without any edit still marks the project changed.
        FieldsManagerModel(project()).accept(project());
        QVERIFY(!project().IsSaved());
    }

    void acceptSavesNamedProject()
    {
        home->prompts().addFile(home->path() + QStringLiteral("/projects/site.qkp"));
        // Saving with the queued path gives the project a file name, so accept writes it to that
        // file.
        QVERIFY(project().Save(true, false));
        FieldsManagerModel model(project());
        model.setValue(0, QStringLiteral("Acme & Sons"));
        model.accept(project());
        QVERIFY(project().IsSaved());

        CatalogueProjectEngines engines(home->context().catalogue(), home->context().clock());
        // Reloading from the file shows the value, including the ampersand, survived the round
        // trip.
        clsProject reread(home->context(), engines);
        QVERIFY(reread.Load(home->path() + QStringLiteral("/projects/site.qkp"), QStringLiteral("site.qkp")));
        QCOMPARE(reread.SubmitFieldValue(1).value_or(QString()), QStringLiteral("Acme & Sons"));
    }
};

QTEST_GUILESS_MAIN(TestFieldsManagerModel)
#include "tst_fieldsmanagermodel.moc"
