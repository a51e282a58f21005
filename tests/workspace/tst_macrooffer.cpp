/*
 * Checks when a recorded form is worth offering as an AutoFill macro, and checks the helpers that
 * store or replace the offer. Each test builds a page snapshot with addPage and feeds field=value
 * pairs into a clsMacroRecorder through record. It then asks MacroToOffer about an engine from the
 * TestHome catalogue. Stored macros made by storedMacro carry the form identity that the recorder
 * reports for addPage's "Add" form: length 3, order 1, same URL. So a stored macro and a recording
 * differ only in their pairs or URL.
 */
#include "TestHome.h"
#include "catalogue/EngineCatalogue.h"
#include "tst_autofill_pages.h"
#include "workspace/autofill/MacroOffer.h"
#include "workspace/browser/clsMacroRecorder.h"

#include <QtTest>

namespace {

// Two forms, so "Add" is the form at order 1 after "search", and its three elements are the two
// text fields and the button.
DocumentSnapshot addPage()
{
    return PageBuilder("http://a.example/add")
        .form("search").text("q").end()
        .form("Add").text("title").text("url").button("go").end()
        .build();
}

// Records field=value pairs of the page's elements, all in the top document.
void record(clsMacroRecorder &recorder, const DocumentSnapshot &page, const QStringList &pairs)
{
    // Only the top document is searched. Every element with a matching name is recorded, and a
    // field name with no element is silently skipped.
    const SnapshotDocument &top = *page.top();
    for (const QString &pair : pairs) {
        const QString field = pair.section(QLatin1Char('='), 0, 0);
        // section(…, 1) keeps everything after the first '=', so a value may itself contain '='. A
        // pair without '=' records an empty value.
        const QString value = pair.section(QLatin1Char('='), 1);
        for (const SnapshotElement &element : top.elements)
            if (element.name == field)
                recorder.AddRecord(DocumentSnapshot::NoFrameName(), field, value, top, element);
    }
}

// The defaults mirror what the recorder reports for addPage, so with equal pairs a stored macro
// counts as the recorded form.
clsMacro storedMacro(const QString &name, const QStringList &pairs, const QString &url = "http://a.example/add")
{
    clsMacro macro;
    macro.Name = name;
    macro.URL = url;
    macro.FormName = QStringLiteral("Add");
    macro.FormLength = 3;
    macro.FormOrder = 1;
    for (const QString &pair : pairs)
        macro.SetNameValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return macro;
}

} // namespace

class tst_MacroOffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offer_data();
    void offer();
    void nothingWithoutEngine();
    void dialogControls_data();
    void dialogControls();
    void saveNewAndStore();
    void replaceKeepsName();
};

void tst_MacroOffer::offer_data()
{
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("offered");
    const QStringList two{"title=COMPANY", "url=URL"};
    QTest::newRow("nothing recorded") << QStringList{} << QStringList{} << false;
    QTest::newRow("new form, no macros") << two << QStringList{} << true;
    QTest::newRow("equals the stored macro") << two << two << false;
    // The offer is made because the recording has a field the stored macro lacks.
    QTest::newRow("one field more than stored") << two << QStringList{"title=COMPANY"} << true;
    // Same fields but a different value name still counts as a change worth offering.
    QTest::newRow("other value name") << QStringList{"title=PRODUCT", "url=URL"} << two << true;
    // "title" lies in "Add" and "q" in "search": two forms' records are never merged into one
    // offer.
    QTest::newRow("two forms") << QStringList{"title=COMPANY", "q=KEYWORDS"} << QStringList{} << false;
}

void tst_MacroOffer::offer()
{
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, stored);
    QFETCH(bool, offered);
    TestHome home;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    // The macro for another URL is present in every row, so an offer must not depend on the engine
    // having no macros at all.
    engine.MacroAdd(storedMacro("unrelated", {"x=Y"}, "http://b.example/"));
    if (!stored.isEmpty())
        engine.MacroAdd(storedMacro("Main form", stored));
    clsMacroRecorder recorder;
    record(recorder, addPage(), recorded);

    const std::optional<clsMacro> offer = MacroToOffer(recorder, &engine);
    QCOMPARE(bool(offer), offered);
    if (offer) {
        QCOMPARE(offer->FormName, QStringLiteral("Add"));
        // The offer carries every recorded pair, not only those missing from the stored macro. In
        // the "one field more" row, one pair is stored and two are offered.
        QCOMPARE(offer->NameValueCount(), recorded.size());
    }
}

void tst_MacroOffer::nothingWithoutEngine()
{
    clsMacroRecorder recorder;
    record(recorder, addPage(), {"title=COMPANY"});
    // Without an engine there is nothing to compare with, and no offer is made even for a valid
    // recording.
    QVERIFY(!MacroToOffer(recorder, nullptr));
}

void tst_MacroOffer::dialogControls_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("duplicit");
    QTest::addColumn<bool>("ok");
    QTest::newRow("new name") << false << "Add form" << false << false << true;
    QTest::newRow("empty name") << false << "" << false << false << false;
    QTest::newRow("stored name") << false << "Main form" << false << true << false;
    // The duplicate check ignores case: "MAIN FORM" matches the stored "Main form".
    QTest::newRow("stored name in other case") << false << "MAIN FORM" << true << true << false;
    QTest::newRow("replace, nothing selected") << true << "Main form" << false << false << false;
    // In replace mode the name is ignored; OK depends only on a macro being selected.
    QTest::newRow("replace, a macro selected") << true << "" << true << false << true;
}

void tst_MacroOffer::dialogControls()
{
    QFETCH(bool, replace);
    QFETCH(QString, name);
    QFETCH(bool, selected);
    QFETCH(bool, duplicit);
    QFETCH(bool, ok);
    const MacroSaveControls controls =
        macroSaveControls(replace, name, {QStringLiteral("Login"), QStringLiteral("Main form")}, selected);
    QCOMPARE(controls.duplicitVisible, duplicit);
    QCOMPARE(controls.okEnabled, ok);
    // The name box and the list are switched by the mode alone, whatever the name or selection.
    QCOMPARE(controls.newNameEnabled, !replace);
    QCOMPARE(controls.listEnabled, replace);
}

void tst_MacroOffer::saveNewAndStore()
{
    TestHome home;
    EngineCatalogue &catalogue = home.context().catalogue();
    clsSearchEngine engine = catalogue.newEngine();
    engine.SetId(7);
    engine.SetName(QStringLiteral("Dir"));
    engine.SetSubmitURL(QStringLiteral("http://a.example/add"));
    // The macro is saved through the reference append returns, so the engine the catalogue holds
    // is the one written by SaveEngines.
    clsSearchEngine &live = catalogue.append(engine);

    clsMacroRecorder recorder;
    record(recorder, addPage(), {"title=COMPANY", "url=URL"});
    const std::optional<clsMacro> offer = MacroToOffer(recorder, &live);
    QVERIFY(offer);
    SaveAsNewMacro(live, *offer, QStringLiteral("Main form"));
    QCOMPARE(MacroNames(live), QStringList{"Main form"});
    QVERIFY(catalogue.SaveEngines());

    // Clearing and reloading proves the macro survives the round trip through storage, found again
    // by id 7.
    catalogue.clear();
    QVERIFY(catalogue.LoadEngines());
    const clsSearchEngine *read = catalogue.FindEngineById(7);
    QVERIFY(read);
    QCOMPARE(read->MacroCount(), 1);
    clsMacro expected = *offer;
    expected.Name = QStringLiteral("Main form");
    // Macro positions are 1-based: Macro(1) is the only stored macro, equal to the offer apart
    // from its name.
    QCOMPARE(*read->Macro(1), expected);
    // The stored macro now describes what was recorded: nothing more to offer.
    QVERIFY(!MacroToOffer(recorder, read));
}

void tst_MacroOffer::replaceKeepsName()
{
    TestHome home;
    clsSearchEngine engine = home.context().catalogue().newEngine();
    engine.MacroAdd(storedMacro("First", {"x=X"}, "http://b.example/"));
    engine.MacroAdd(storedMacro("Main form", {"title=COMPANY"}));
    clsMacroRecorder recorder;
    record(recorder, addPage(), {"title=COMPANY", "url=URL"});
    clsMacro recorded;
    QVERIFY(recorder.GetOneMacro(recorded));

    // Position 2 is "Main form". Its pairs and URL are taken from the recording, while the stored
    // name is kept.
    QVERIFY(ReplaceStoredMacro(engine, 2, recorded));
    QCOMPARE(MacroNames(engine), (QStringList{"First", "Main form"}));
    QCOMPARE(engine.Macro(2)->NameValueCount(), 2);
    QCOMPARE(engine.Macro(2)->URL, recorded.URL);
    // Positions outside 1..MacroCount, here 3 and 0, are refused, and the engine keeps its two
    // macros.
    QVERIFY(!ReplaceStoredMacro(engine, 3, recorded));
    QVERIFY(!ReplaceStoredMacro(engine, 0, recorded));
    QCOMPARE(engine.MacroCount(), 2);
}

QTEST_GUILESS_MAIN(tst_MacroOffer)
#include "tst_macrooffer.moc"
