/*
 * Tests the page snapshot model and its helpers. DocumentSnapshot::fromJson reads a JSON fixture
 * into documents with forms, elements and frames; the tests check lookups by ref, path and focus,
 * check that toJson round-trips, and check that each row of a table of damaged variants is
 * refused. Each variant comes from changed(), which loads the fixture and replaces or removes one
 * value at a path of object keys and array indices. Two more tests cover PageAnswerParser, which
 * hands parsed answers to a receiver in the order asked, and PageReadPacer, which computes when
 * the next read may start from what the last read cost.
 */
#include "TestHome.h"
#include "workspace/browser/DocumentSnapshot.h"
#include "workspace/browser/PageAnswerParser.h"
#include "workspace/browser/PageReadPacer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// A page with a form of three controls, one text entry outside it, and a
// frameset child holding a readable and a foreign frame.
static QByteArray samplePage()
{
    // An unreadable fixture gives an empty array; readsWholePage checks for that first, since
    // otherwise every malformed row would still pass, only for the wrong reason.
    QFile file(TestHome::fixturePath(QStringLiteral("pages/snapshot_sample.json")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Applies one change to the sample through a JSON pointer-like path of keys and indices.
static QByteArray changed(const QStringList &path, const QJsonValue &value)
{
    // Each call goes one path segment deeper and rebuilds its container on the way back up,
    // because QJsonArray and QJsonObject hold values, not references. For
    // {"documents","0","focused"} it descends root object, then documents array, then element 0,
    // sets focused there, and writes each changed copy back into its parent.
    std::function<QJsonValue(QJsonValue, int)> apply = [&](QJsonValue node, int depth) -> QJsonValue {
        if (depth == path.size())
            return value;
        bool isIndex = false;
        // A segment that parses as an integer is always taken as an array index, so an object key
        // made only of digits cannot be addressed.
        const int index = path[depth].toInt(&isIndex);
        if (isIndex) {
            QJsonArray array = node.toArray();
            array[index] = apply(array[index], depth + 1);
            return array;
        }
        QJsonObject object = node.toObject();
        // An undefined value at the last key removes that key instead of storing it; "missing key"
        // uses this to drop documents[0].forms.
        if (value.isUndefined() && depth + 1 == path.size())
            object.remove(path[depth]);
        else
            object[path[depth]] = apply(object[path[depth]], depth + 1);
        return object;
    };
    // A fixture that fails to parse yields an empty object here.
    const QJsonValue root = QJsonDocument::fromJson(samplePage()).object();
    return QJsonDocument(apply(root, 0).toObject()).toJson();
}

class tst_BrowserSnapshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWholePage();
    void roundTrip();
    void malformedIsMiss_data();
    void malformedIsMiss();
    void focusFollowsActiveFrame();
    void readOffThreadInOrder();
    void pacedReads_data();
    void pacedReads();
};

void tst_BrowserSnapshot::readsWholePage()
{
    QVERIFY(!samplePage().isEmpty());
    const auto snapshot = DocumentSnapshot::fromJson(samplePage());
    QVERIFY(snapshot);
    QCOMPARE(snapshot->url, QStringLiteral("http://127.0.0.1/page.htm"));
    QCOMPARE(snapshot->documents.size(), 3);
    const SnapshotDocument &top = *snapshot->top();
    QCOMPARE(top.forms.size(), 1);
    QCOMPARE(top.forms[0].name, QStringLiteral("signup"));
    QCOMPARE(top.forms[0].length, 3);
    // Text entries in document order, inside forms or not; the submit button is none.
    QCOMPARE(top.textEntries, (QVector<int>{0, 1, 3}));
    // Ref lookup answers the element's index in the document, here 3 for ref "a:4", and -1 for an
    // unknown ref.
    QCOMPARE(top.elementIndexByRef(QStringLiteral("a:4")), 3);
    QCOMPARE(top.elementIndexByRef(QStringLiteral("nope")), -1);

    const SnapshotFormIdentity inForm = DocumentSnapshot::formIdentity(top, top.elements[1]);
    QCOMPARE(inForm.name, QStringLiteral("signup"));
    QCOMPARE(inForm.length, 3);
    QCOMPARE(inForm.order, 0);
    // Outside any form the identity is OutsideFormName with length 0 and order -1, against name,
    // control count and form order for element 1.
    const SnapshotFormIdentity outside = DocumentSnapshot::formIdentity(top, top.elements[3]);
    QCOMPARE(outside.name, DocumentSnapshot::OutsideFormName());
    QCOMPARE(outside.length, 0);
    QCOMPARE(outside.order, -1);

    // frames() turns a document's frame list into document pointers in list order; documentByPath
    // answers nullptr for a path no document has.
    const auto frames = snapshot->frames(top);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0]->frameName, QStringLiteral("left"));
    QVERIFY(!frames[1]->readable);
    QCOMPARE(snapshot->documentByPath(QStringLiteral("1")), frames[1]);
    QCOMPARE(snapshot->documentByPath(QStringLiteral("7")), nullptr);
}

void tst_BrowserSnapshot::roundTrip()
{
    const auto snapshot = DocumentSnapshot::fromJson(samplePage());
    QVERIFY(snapshot);
    const auto again = DocumentSnapshot::fromJson(snapshot->toJson());
    QVERIFY(again);
    // Comparing the two serialisations avoids needing equality on the snapshot types themselves.
    QCOMPARE(again->toJson(), snapshot->toJson());
}

void tst_BrowserSnapshot::malformedIsMiss_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("{\"format\":1,");
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("null result") << QByteArray("null");
    QTest::newRow("other format") << changed({"format"}, 2);
    QTest::newRow("no documents") << changed({"documents"}, QJsonArray());
    QTest::newRow("url not text") << changed({"url"}, 5);
    QTest::newRow("missing key") << changed({"documents", "0", "forms"}, QJsonValue::Undefined);
    QTest::newRow("fractional index") << changed({"documents", "0", "focused"}, 0.5);
    QTest::newRow("focused out of range") << changed({"documents", "0", "focused"}, 4);
    // Elements are positional arrays of seven fields; by the row names, field 5 is the form index
    // and field 6 the position in that form, so form 1 points past the top document's single form.
    QTest::newRow("form index out of range")
        << changed({"documents", "0", "elements", "3", "5"}, 1);
    QTest::newRow("element claims wrong position")
        << changed({"documents", "0", "elements", "1", "6"}, 0);
    QTest::newRow("form lists foreign element")
        << changed({"documents", "0", "forms", "0", "elements"}, QJsonArray{0, 1, 3});
    QTest::newRow("duplicate ref") << changed({"documents", "0", "elements", "2", "0"}, "a:1");
    QTest::newRow("empty ref") << changed({"documents", "0", "elements", "2", "0"}, "");
    // These three rows break the frame graph: a document listing itself, a frame listed twice, and
    // a document no frame reaches. Frames must form a tree below document 0.
    QTest::newRow("frame points back") << changed({"documents", "0", "frames"}, QJsonArray{0, 2});
    QTest::newRow("frame listed twice") << changed({"documents", "0", "frames"}, QJsonArray{1, 1});
    QTest::newRow("orphan document") << changed({"documents", "0", "frames"}, QJsonArray{1});
    // Document 2 is the second frame of the top document, so its path is "1" and "0/1" is refused.
    QTest::newRow("wrong path") << changed({"documents", "2", "path"}, "0/1");
    QTest::newRow("unreadable with content")
        << changed({"documents", "2", "elements"}, QJsonArray{QJsonArray{"z", "", "", "INPUT", "text", -1, -1}});
    QTest::newRow("element too short") << changed({"documents", "0", "elements", "3"}, QJsonArray{"a:9", "", "", "INPUT", "text", -1});
    QTest::newRow("element field of wrong kind") << changed({"documents", "0", "elements", "3", "1"}, 7);
    QTest::newRow("active frame out of range") << changed({"documents", "0", "activeFrame"}, 2);
    QByteArray huge = samplePage();
    // 17 << 20 is 17,825,792 bytes of padding, placed before the final brace so the JSON stays
    // valid; only its size can make it a miss.
    huge.insert(huge.lastIndexOf('}'), ",\"padding\":\"" + QByteArray(17 << 20, 'x') + '"');
    QTest::newRow("answer beyond any form page") << huge;
}

void tst_BrowserSnapshot::malformedIsMiss()
{
    QFETCH(QByteArray, json);
    QVERIFY(!DocumentSnapshot::fromJson(json));
}

void tst_BrowserSnapshot::focusFollowsActiveFrame()
{
    auto snapshot = DocumentSnapshot::fromJson(samplePage());
    QVERIFY(snapshot);
    // In the fixture, focus leads from the top document into document 1, whose focused element is
    // q.
    DocumentSnapshot::Location focus = snapshot->focusedElement();
    QCOMPARE(focus.document, 1);
    QCOMPARE(snapshot->element(focus)->name, QStringLiteral("q"));

    // Focus on the foreign frame: nothing readable has it.
    snapshot = DocumentSnapshot::fromJson(changed({"documents", "0", "activeFrame"}, 1));
    QVERIFY(snapshot);
    QVERIFY(!snapshot->focusedElement().isValid());
    QCOMPARE(snapshot->element(snapshot->focusedElement()), nullptr);

    // Focus on a control of the top document.
    snapshot = DocumentSnapshot::fromJson(changed({"documents", "0", "focused"}, 3));
    QVERIFY(snapshot);
    QCOMPARE(snapshot->element(snapshot->focusedElement())->name, QStringLiteral("loose"));
}


// Answers read on the worker come back in the order asked, a malformed one
// as a miss, and none once the receiver is gone.
void tst_BrowserSnapshot::readOffThreadInOrder()
{
    const QString good = QString::fromUtf8(samplePage());
    QList<bool> read;
    QObject receiver;
    // The broken reply sits between two good ones, showing that a miss neither drops nor reorders
    // its neighbours.
    for (const QString &reply : {good, QStringLiteral("{broken"), good})
        PageAnswerParser::parse(&receiver, reply, [&read](std::optional<DocumentSnapshot> page) {
            read.append(page.has_value());
        });
    auto gone = std::make_unique<QObject>();
    bool lateCall = false;
    PageAnswerParser::parse(gone.get(), good, [&lateCall](std::optional<DocumentSnapshot>) { lateCall = true; });
    // The receiver is destroyed right after asking, before any answer can arrive.
    gone.reset();
    // Polls up to 200 times 5 ms, one second in all, for the three answers.
    for (int i = 0; i < 200 && read.size() < 3; ++i)
        QTest::qWait(5);
    QCOMPARE(read, (QList<bool>{true, false, true}));
    // The gone receiver's answer was queued behind the others.
    QTest::qWait(50);
    QVERIFY(!lateCall);
}


// A read that cost the window t waits t / share from its start; a cheap one
// is read again at the next tick.
void tst_BrowserSnapshot::pacedReads_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("costMs");
    QTest::addColumn<qint64>("nextMs");
    QTest::newRow("form page") << qint64(1000) << qint64(1) << qint64(1020);
    QTest::newRow("20,000 controls") << qint64(1000) << qint64(35) << qint64(1700);
    QTest::newRow("no cost") << qint64(500) << qint64(0) << qint64(500);
}

void tst_BrowserSnapshot::pacedReads()
{
    QFETCH(qint64, startMs);
    QFETCH(qint64, costMs);
    QFETCH(qint64, nextMs);
    // Share 0.05 means a read waits cost / 0.05 from its start: 35 ms gives 700 ms, so 1000 + 700
    // = 1700, and 1 ms gives 20 ms, so 1020. Times go in as nanoseconds, hence the factor of
    // 1,000,000.
    const PageReadPacer pacer(0.05);
    QCOMPARE(pacer.nextReadAt(startMs * 1000000, costMs * 1000000), nextMs * 1000000);
    // A pacer that has not read yet may read at once.
    QVERIFY(PageReadPacer().mayRead());
}

QTEST_GUILESS_MAIN(tst_BrowserSnapshot)
#include "tst_browsersnapshot.moc"
