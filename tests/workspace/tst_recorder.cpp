/*
 * Checks how clsMacroRecorder collects field and value records made on page elements and turns
 * them into a single clsMacro. Each test builds a DocumentSnapshot with page(), finds an element
 * by name with named, and passes it to AddRecord together with a frame name and its document.
 * Records are grouped into forms by form and frame. GetOneMacro yields a macro only when exactly
 * one form holds records. The tests cover form identity (name, length, order, URL), overwriting a
 * value, grouping, refusal of unstorable pairs, and Reset.
 */
#include "tst_autofill_pages.h"
#include "workspace/browser/clsMacroRecorder.h"

#include <QtTest>

namespace {

// The page the recorder sees: a search form, the submit form "Add" and a loose field.
DocumentSnapshot page(const QString &url = QStringLiteral("http://a.example/add"), bool longerForm = false)
{
    // The layout is form "search" (q), form "Add" (title, url, optional extra, go), then "loose"
    // outside any form. longerForm makes "Add" four elements long.
    PageBuilder builder(url);
    builder.form("search").text("q").end().form("Add").text("title").text("url");
    if (longerForm)
        builder.text("extra");
    return builder.button("go").end().text("loose").build();
}

const SnapshotElement &named(const DocumentSnapshot &snapshot, const QString &name, int document = 0)
{
    for (const SnapshotElement &element : snapshot.documents[document].elements)
        if (element.name == name)
            return element;
    // qFatal ends the run at once, so a misspelt field name fails the test instead of recording a
    // wrong element.
    qFatal("no element named %s", qPrintable(name));
}

void record(clsMacroRecorder &recorder, const DocumentSnapshot &snapshot, const QString &field, const QString &value,
            const QString &frame = DocumentSnapshot::NoFrameName(), int document = 0)
{
    // The element is looked up in the same document that is passed as its owner.
    recorder.AddRecord(frame, field, value, snapshot.documents[document], named(snapshot, field, document));
}

QStringList pairsOf(const clsMacro &macro)
{
    QStringList pairs;
    for (const clsMacro::NameValue &pair : macro.NameValues())
        pairs << pair.fieldName + QLatin1Char('=') + pair.valueName;
    return pairs;
}

} // namespace

class tst_Recorder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyRecorder();
    void recordsOneForm();
    void secondWriteReplacesValue();
    void outsideAnyForm();
    void latestRecordDecides();
    void formsAreKeptApart_data();
    void formsAreKeptApart();
    void unstorablePairsAreNotRecorded_data();
    void unstorablePairsAreNotRecorded();
    void resetForgetsAll();
};

void tst_Recorder::emptyRecorder()
{
    clsMacroRecorder recorder;
    QVERIFY(recorder.IsEmpty());
    clsMacro untouched;
    untouched.Name = QStringLiteral("keep");
    // On failure GetOneMacro leaves its argument as it was.
    QVERIFY(!recorder.GetOneMacro(untouched));
    QCOMPARE(untouched.Name, QStringLiteral("keep"));
}

void tst_Recorder::recordsOneForm()
{
    clsMacroRecorder recorder;
    const DocumentSnapshot snapshot = page();
    record(recorder, snapshot, "title", "COMPANY");
    record(recorder, snapshot, "url", "URL");
    QVERIFY(!recorder.IsEmpty());
    clsMacro macro;
    QVERIFY(recorder.GetOneMacro(macro));
    QCOMPARE(macro.FormName, QStringLiteral("Add"));
    // Length 3 counts title, url and the button. Order 1 is the position of "Add" after "search",
    // counted from 0.
    QCOMPARE(macro.FormLength, qint16(3));
    QCOMPARE(macro.FormOrder, qint16(1));
    QCOMPARE(macro.URL, QStringLiteral("http://a.example/add"));
    // The recorder leaves naming to whoever saves the macro.
    QVERIFY(macro.Name.isEmpty());
    QCOMPARE(pairsOf(macro), (QStringList{"title=COMPANY", "url=URL"}));
    QCOMPARE(recorder.FrameNames(), QStringList{DocumentSnapshot::NoFrameName()});
}

void tst_Recorder::secondWriteReplacesValue()
{
    clsMacroRecorder recorder;
    const DocumentSnapshot snapshot = page();
    record(recorder, snapshot, "title", "COMPANY");
    record(recorder, snapshot, "url", "URL");
    record(recorder, snapshot, "title", "PRODUCT");
    clsMacro macro;
    QVERIFY(recorder.GetOneMacro(macro));
    // The second write to title replaces its value and keeps the pair in its first position.
    QCOMPARE(pairsOf(macro), (QStringList{"title=PRODUCT", "url=URL"}));
}

void tst_Recorder::outsideAnyForm()
{
    clsMacroRecorder recorder;
    record(recorder, page(), "loose", "EMAIL");
    clsMacro macro;
    QVERIFY(recorder.GetOneMacro(macro));
    // A field outside any form is filed under a pseudo-form with length 0 and order -1.
    QCOMPARE(macro.FormName, QStringLiteral("__outside_form__"));
    QCOMPARE(macro.FormLength, qint16(0));
    QCOMPARE(macro.FormOrder, qint16(-1));
}

void tst_Recorder::latestRecordDecides()
{
    clsMacroRecorder recorder;
    record(recorder, page(QStringLiteral("http://a.example/add")), "title", "COMPANY");
    // The same form after the page grew a field, reached by another address.
    record(recorder, page(QStringLiteral("http://a.example/add?step=2"), true), "extra", "DESC");
    clsMacro macro;
    QVERIFY(recorder.GetOneMacro(macro));
    // Same form name and order at another URL still counts as one form. URL and length (4, with
    // extra) come from the latest record, while pairs from both records are kept.
    QCOMPARE(recorder.FormCount(), 1);
    QCOMPARE(macro.URL, QStringLiteral("http://a.example/add?step=2"));
    QCOMPARE(macro.FormLength, qint16(4));
    QCOMPARE(pairsOf(macro), (QStringList{"title=COMPANY", "extra=DESC"}));
}

void tst_Recorder::formsAreKeptApart_data()
{
    QTest::addColumn<QString>("secondField");
    QTest::addColumn<QString>("secondFrame");
    QTest::addColumn<int>("forms");
    QTest::newRow("same form, same frame") << "url" << DocumentSnapshot::NoFrameName() << 1;
    QTest::newRow("another form") << "q" << DocumentSnapshot::NoFrameName() << 2;
    QTest::newRow("outside any form") << "loose" << DocumentSnapshot::NoFrameName() << 2;
    // The same field in a frame called "main" belongs to a separate form from the unframed one.
    QTest::newRow("same form in another frame") << "url" << "main" << 2;
    // An empty frame name is not the same as NoFrameName, so it also starts a second form.
    QTest::newRow("frame not known") << "url" << "" << 2;
}

void tst_Recorder::formsAreKeptApart()
{
    QFETCH(QString, secondField);
    QFETCH(QString, secondFrame);
    QFETCH(int, forms);
    clsMacroRecorder recorder;
    const DocumentSnapshot snapshot = page();
    record(recorder, snapshot, "title", "COMPANY");
    record(recorder, snapshot, secondField, "URL", secondFrame);
    QCOMPARE(recorder.FormCount(), forms);
    QVERIFY(!recorder.IsEmpty());
    clsMacro macro;
    // Two forms' worth of fields is nothing to offer.
    QCOMPARE(recorder.GetOneMacro(macro), forms == 1);
}

void tst_Recorder::unstorablePairsAreNotRecorded_data()
{
    QTest::addColumn<QString>("elementName");
    QTest::addColumn<QString>("valueName");
    QTest::newRow("element without a name") << "" << "COMPANY";
    QTest::newRow("comma in the element name") << "a,b" << "COMPANY";
    QTest::newRow("comma in the value name") << "title" << "A,B";
    // A lone surrogate cannot be stored as valid text, so the pair is refused like the comma
    // cases.
    QTest::newRow("lone high surrogate") << QStringLiteral("x") + QChar(0xD800) << "COMPANY";
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + QStringLiteral("y") << "COMPANY";
}

void tst_Recorder::unstorablePairsAreNotRecorded()
{
    QFETCH(QString, elementName);
    QFETCH(QString, valueName);
    // A one-form page whose single element carries the tested name.
    const DocumentSnapshot snapshot = PageBuilder("http://a/").form("f").text(elementName).end().build();
    clsMacroRecorder recorder;
    recorder.AddRecord(DocumentSnapshot::NoFrameName(), elementName, valueName, *snapshot.top(),
                       snapshot.top()->elements[0]);
    // A refused record leaves no trace, not even an empty form.
    QVERIFY(recorder.IsEmpty());
    QCOMPARE(recorder.FormCount(), 0);
}

void tst_Recorder::resetForgetsAll()
{
    clsMacroRecorder recorder;
    const DocumentSnapshot snapshot = page();
    record(recorder, snapshot, "title", "COMPANY");
    record(recorder, snapshot, "q", "KEYWORDS");
    // Reset drops records, forms and frame names, and the recorder then records afresh from
    // nothing.
    recorder.Reset();
    QVERIFY(recorder.IsEmpty());
    QCOMPARE(recorder.FormCount(), 0);
    QVERIFY(recorder.FrameNames().isEmpty());
    record(recorder, snapshot, "url", "URL");
    clsMacro macro;
    QVERIFY(recorder.GetOneMacro(macro));
    QCOMPARE(pairsOf(macro), QStringList{"url=URL"});
}

QTEST_GUILESS_MAIN(tst_Recorder)
#include "tst_recorder.moc"
