/*
 * Converts the JSON answer of a page script into a DocumentSnapshot and back. A snapshot holds the
 * page URL and a list of documents (the page and its frames), each with its forms and elements.
 * fromJson reads every field strictly and checks three things: that forms and elements in each
 * document refer to each other, that the documents form a tree whose paths match frame positions,
 * and that element refs are unique. Any failure rejects the whole answer, so lookups such as
 * focusedElement can index a parsed snapshot without further checks. toJson writes the same
 * compact layout back.
 */
#include "DocumentSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <limits>

// Tags are compared in the upper case the page reports, and input types only against this list; a
// checkbox, or an INPUT with an empty type, is not a text entry.
bool IsTextEntry(const SnapshotElement &element)
{
    if (element.tag == QLatin1String("TEXTAREA"))
        return true;
    if (element.tag != QLatin1String("INPUT"))
        return false;
    static const QSet<QString> typed{QStringLiteral("text"),   QStringLiteral("password"), QStringLiteral("email"),
                                     QStringLiteral("url"),    QStringLiteral("tel"),      QStringLiteral("search"),
                                     QStringLiteral("number")};
    return typed.contains(element.type);
}

// Format of the page script's answer; both sides change it together.
static constexpr int kFormatVersion = 1;

namespace {

// Strict readers: a missing key or a value of the wrong kind fails the whole parse.
bool readString(const QJsonObject &object, const char *key, QString &out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readInt(const QJsonValue &value, int minimum, int maximum, int &out)
{
    // JSON numbers arrive as doubles, so a value must be finite, whole and within the range: 3.0
    // passes, while 3.5, NaN or a value above the maximum fails.
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < minimum || number > maximum)
        return false;
    out = static_cast<int>(number);
    return true;
}

bool readInt(const QJsonObject &object, const char *key, int minimum, int maximum, int &out)
{
    return readInt(object.value(QLatin1String(key)), minimum, maximum, out);
}

bool readIndexList(const QJsonObject &object, const char *key, int minimum, int maximum, QVector<int> &out)
{
    // out is cleared first; after a bad item the function fails with out partly filled, and the
    // caller discards the whole parse.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    out.clear();
    out.reserve(array.size());
    for (const QJsonValue &item : array) {
        int index = 0;
        if (!readInt(item, minimum, maximum, index))
            return false;
        out.append(index);
    }
    return true;
}

// The description of a control that takes values, with one-letter keys:
// l label, p placeholder, a autocomplete, r aria-label, t title, m maxlength,
// q required, v visible, e editable, o options as [value, text] pairs.
bool readDetails(const QJsonValue &value, SnapshotElement &element)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    constexpr int big = std::numeric_limits<int>::max();
    const QJsonValue required = object.value(QLatin1String("q"));
    const QJsonValue visible = object.value(QLatin1String("v"));
    const QJsonValue editable = object.value(QLatin1String("e"));
    const QJsonValue options = object.value(QLatin1String("o"));
    // Every key here is required even when its value is empty, so a description missing any of
    // them rejects the whole answer; maxLength accepts values from -1 upward.
    if (!readString(object, "l", element.label) || !readString(object, "p", element.placeholder)
        || !readString(object, "a", element.autocomplete) || !readString(object, "r", element.ariaLabel)
        || !readString(object, "t", element.title) || !readInt(object, "m", -1, big, element.maxLength)
        || !required.isBool() || !visible.isBool() || !editable.isBool() || !options.isArray())
        return false;
    element.required = required.toBool();
    element.visible = visible.toBool();
    element.editable = editable.toBool();
    // Each option must be an array of exactly two strings, the value first and the text second.
    for (const QJsonValue &item : options.toArray()) {
        const QJsonArray pair = item.toArray();
        if (!item.isArray() || pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
            return false;
        element.options.append({pair[0].toString(), pair[1].toString()});
    }
    // The state of a choice, present for selects, check boxes and radio buttons.
    const QJsonValue current = object.value(QLatin1String("x"));
    // The choice keys come together: when x is present, k and d must be booleans, and when x is
    // absent all three fields keep the element's defaults.
    if (!current.isUndefined()) {
        const QJsonValue checked = object.value(QLatin1String("k"));
        const QJsonValue changed = object.value(QLatin1String("d"));
        if (!current.isString() || !checked.isBool() || !changed.isBool())
            return false;
        element.currentValue = current.toString();
        element.checked = checked.toBool();
        element.choiceChanged = changed.toBool();
    }
    // described records that the eighth item was present, so toJson writes a description back only
    // for these elements.
    element.described = true;
    return true;
}

QJsonObject detailsToJson(const SnapshotElement &element)
{
    QJsonArray options;
    for (const SnapshotOption &option : element.options)
        options.append(QJsonArray{option.value, option.text});
    QJsonObject details{{QStringLiteral("l"), element.label},        {QStringLiteral("p"), element.placeholder},
            {QStringLiteral("a"), element.autocomplete}, {QStringLiteral("r"), element.ariaLabel},
            {QStringLiteral("t"), element.title},        {QStringLiteral("m"), element.maxLength},
            {QStringLiteral("q"), element.required},     {QStringLiteral("v"), element.visible},
            {QStringLiteral("e"), element.editable},     {QStringLiteral("o"), options}};
    // On output the choice keys are written only for selects, check boxes and radio buttons, as
    // judged by tag or type.
    const bool choice = element.tag == QLatin1String("SELECT") || element.type == QLatin1String("checkbox")
        || element.type == QLatin1String("radio");
    if (choice) {
        details.insert(QStringLiteral("x"), element.currentValue);
        details.insert(QStringLiteral("k"), element.checked);
        details.insert(QStringLiteral("d"), element.choiceChanged);
    }
    return details;
}

// An element travels as [ref, name, id, tag, type, form, formPosition] and,
// for a control that takes values, its description as an eighth item:
// thousands of them per page, so no repeated keys.
bool readElement(const QJsonValue &value, SnapshotElement &element)
{
    if (!value.isArray())
        return false;
    const QJsonArray fields = value.toArray();
    // A plain element has seven fields and a described one has eight; the description is read
    // first, the fixed fields after.
    if (fields.size() != 7 && fields.size() != 8)
        return false;
    if (fields.size() == 8 && !readDetails(fields[7], element))
        return false;
    // The first five fields must be strings. ref must also be non-empty because fromJson treats it
    // as a unique key, and form and formPosition start at -1 for elements outside a form.
    for (int i = 0; i < 5; ++i)
        if (!fields[i].isString())
            return false;
    element.ref = fields[0].toString();
    element.name = fields[1].toString();
    element.id = fields[2].toString();
    element.tag = fields[3].toString();
    element.type = fields[4].toString();
    constexpr int big = std::numeric_limits<int>::max();
    return !element.ref.isEmpty() && readInt(fields[5], -1, big, element.form)
        && readInt(fields[6], -1, big, element.formPosition);
}

bool readForm(const QJsonValue &value, SnapshotForm &form)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    constexpr int big = std::numeric_limits<int>::max();
    // A form's element list holds indices into its document's elements; documentIsConsistent
    // checks them later.
    return readString(object, "name", form.name) && readString(object, "id", form.id)
        && readInt(object, "length", 0, big, form.length) && readIndexList(object, "elements", 0, big, form.elements);
}

bool readDocument(const QJsonValue &value, SnapshotDocument &document)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    constexpr int big = std::numeric_limits<int>::max();
    const QJsonValue readable = object.value(QLatin1String("readable"));
    // readable is required; an unreadable document still needs every other key, with empty lists.
    if (!readable.isBool())
        return false;
    document.readable = readable.toBool();
    // Frame indices start at 1 because document 0 is the root and cannot be anyone's frame;
    // focused and activeFrame use -1 for none.
    if (!readString(object, "path", document.path) || !readString(object, "frameName", document.frameName)
        || !readString(object, "url", document.url) || !readInt(object, "parent", -1, big, document.parent)
        || !readIndexList(object, "frames", 1, big, document.frames) || !readInt(object, "focused", -1, big, document.focused)
        || !readString(object, "activeTag", document.activeTag) || !readString(object, "activeName", document.activeName)
        || !readInt(object, "activeFrame", -1, big, document.activeFrame))
        return false;

    const QJsonValue forms = object.value(QLatin1String("forms"));
    const QJsonValue elements = object.value(QLatin1String("elements"));
    if (!forms.isArray() || !elements.isArray())
        return false;
    for (const QJsonValue &item : forms.toArray()) {
        SnapshotForm form;
        if (!readForm(item, form))
            return false;
        document.forms.append(form);
    }
    for (const QJsonValue &item : elements.toArray()) {
        SnapshotElement element;
        if (!readElement(item, element))
            return false;
        // textEntry is derived here from tag and type rather than read from the answer.
        element.textEntry = IsTextEntry(element);
        document.elements.append(element);
    }
    return true;
}

// Forms and elements must point at each other consistently, so later code can
// index without checks.
bool documentIsConsistent(const SnapshotDocument &document)
{
    if (!document.readable && (!document.forms.isEmpty() || !document.elements.isEmpty() || !document.frames.isEmpty()))
        return false;
    // The readers already enforce -1 as the lower bound, so only the upper bounds are left to
    // check.
    if (document.focused >= document.elements.size() || document.activeFrame >= document.frames.size())
        return false;
    // The check runs both ways. For example, if form 0 lists elements [2, 5], element 2 must name
    // form 0 at position 0 and element 5 form 0 at position 1, and the loop below checks each
    // element that names a form is listed there at its position.
    for (int f = 0; f < document.forms.size(); ++f) {
        const QVector<int> &members = document.forms[f].elements;
        for (int position = 0; position < members.size(); ++position) {
            const int index = members[position];
            if (index >= document.elements.size())
                return false;
            const SnapshotElement &element = document.elements[index];
            if (element.form != f || element.formPosition != position)
                return false;
        }
    }
    for (int index = 0; index < document.elements.size(); ++index) {
        const SnapshotElement &element = document.elements[index];
        // An element outside any form must have formPosition -1.
        if (element.form < 0) {
            if (element.formPosition != -1)
                return false;
            continue;
        }
        if (element.form >= document.forms.size())
            return false;
        const QVector<int> &members = document.forms[element.form].elements;
        if (element.formPosition < 0 || element.formPosition >= members.size() || members[element.formPosition] != index)
            return false;
    }
    return true;
}

// The documents form a tree rooted at 0, parents listed before children, and
// each path is the parent's path plus the frame's position.
bool treeIsConsistent(const QVector<SnapshotDocument> &documents)
{
    // The root is document 0, with parent -1 and an empty path.
    if (documents.isEmpty() || documents[0].parent != -1 || !documents[0].path.isEmpty())
        return false;
    QVector<int> seenAsChild(documents.size(), 0);
    for (int d = 0; d < documents.size(); ++d) {
        const SnapshotDocument &document = documents[d];
        // Parents come before children, so every parent index is below its child's.
        if (d > 0 && (document.parent < 0 || document.parent >= d))
            return false;
        for (int position = 0; position < document.frames.size(); ++position) {
            const int child = document.frames[position];
            // The post-increment counts appearances, so a child listed twice fails on its second
            // listing.
            if (child <= d || child >= documents.size() || documents[child].parent != d || seenAsChild[child]++)
                return false;
            // For example, the root's frames get the paths "0", "1" and so on, and the third frame
            // of document "1" gets "1/2".
            const QString expected = document.path.isEmpty() ? QString::number(position)
                                                             : document.path + QLatin1Char('/') + QString::number(position);
            if (documents[child].path != expected)
                return false;
        }
    }
    // Every non-root document must be some document's frame exactly once, which rules out
    // documents outside the tree.
    for (int d = 1; d < documents.size(); ++d)
        if (seenAsChild[d] != 1)
            return false;
    return true;
}

QJsonArray toArray(const QVector<int> &indices)
{
    QJsonArray array;
    for (int index : indices)
        array.append(index);
    return array;
}

} // namespace

// This is a linear search within one document; it returns -1 when the ref is absent.
int SnapshotDocument::elementIndexByRef(const QString &ref) const
{
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].ref == ref)
            return i;
    return -1;
}

const SnapshotForm *SnapshotDocument::formOf(const SnapshotElement &element) const
{
    // An element outside a form (form -1) gives null.
    if (element.form < 0 || element.form >= forms.size())
        return nullptr;
    return &forms[element.form];
}

std::optional<DocumentSnapshot> DocumentSnapshot::fromJson(const QByteArray &json)
{
    // The answer is the page's to shape and is parsed on the window's thread:
    // one beyond any real form page (a page filling itself with controls) is
    // not read at all.
    constexpr qsizetype kMaxAnswerBytes = 16 << 20;
    // 16 << 20 is 16,777,216 bytes, and the size is checked before any parsing.
    if (json.size() > kMaxAnswerBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return std::nullopt;
    const QJsonObject root = parsed.object();
    int format = 0;
    DocumentSnapshot snapshot;
    // The root must carry a format equal to kFormatVersion; an answer in any other format is
    // rejected rather than read.
    if (!readInt(root, "format", 0, std::numeric_limits<int>::max(), format) || format != kFormatVersion
        || !readString(root, "url", snapshot.url))
        return std::nullopt;
    const QJsonValue documents = root.value(QLatin1String("documents"));
    if (!documents.isArray())
        return std::nullopt;
    for (const QJsonValue &item : documents.toArray()) {
        SnapshotDocument document;
        // Each document is checked on its own before the tree check across all of them.
        if (!readDocument(item, document) || !documentIsConsistent(document))
            return std::nullopt;
        snapshot.documents.append(document);
    }
    if (!treeIsConsistent(snapshot.documents))
        return std::nullopt;

    // Refs must be unique across all documents, not only within one. The same pass collects each
    // document's text-entry indices in element order.
    QSet<QString> refs;
    for (SnapshotDocument &document : snapshot.documents) {
        for (int i = 0; i < document.elements.size(); ++i) {
            if (refs.contains(document.elements[i].ref))
                return std::nullopt;
            refs.insert(document.elements[i].ref);
            if (document.elements[i].textEntry)
                document.textEntries.append(i);
        }
    }
    return snapshot;
}

QByteArray DocumentSnapshot::toJson() const
{
    QJsonArray documentArray;
    for (const SnapshotDocument &document : documents) {
        QJsonArray formArray;
        for (const SnapshotForm &form : document.forms)
            formArray.append(QJsonObject{{QStringLiteral("name"), form.name},
                                         {QStringLiteral("id"), form.id},
                                         {QStringLiteral("length"), form.length},
                                         {QStringLiteral("elements"), toArray(form.elements)}});
        QJsonArray elementArray;
        for (const SnapshotElement &element : document.elements) {
            QJsonArray item{element.ref, element.name, element.id, element.tag, element.type,
                            element.form, element.formPosition};
            // An element without a description goes out with seven fields, matching what
            // readElement accepts.
            if (element.described)
                item.append(detailsToJson(element));
            elementArray.append(item);
        }
        documentArray.append(QJsonObject{{QStringLiteral("path"), document.path},
                                         {QStringLiteral("frameName"), document.frameName},
                                         {QStringLiteral("url"), document.url},
                                         {QStringLiteral("readable"), document.readable},
                                         {QStringLiteral("parent"), document.parent},
                                         {QStringLiteral("frames"), toArray(document.frames)},
                                         {QStringLiteral("forms"), formArray},
                                         {QStringLiteral("elements"), elementArray},
                                         {QStringLiteral("focused"), document.focused},
                                         {QStringLiteral("activeTag"), document.activeTag},
                                         {QStringLiteral("activeName"), document.activeName},
                                         {QStringLiteral("activeFrame"), document.activeFrame}});
    }
    const QJsonObject root{{QStringLiteral("format"), kFormatVersion},
                           {QStringLiteral("url"), url},
                           {QStringLiteral("documents"), documentArray}};
    // The top level holds format, url and documents in compact form, the layout fromJson reads.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

const SnapshotDocument *DocumentSnapshot::documentByPath(const QString &path) const
{
    // The root has the empty path; the first document with a matching path is returned.
    for (const SnapshotDocument &document : documents)
        if (document.path == path)
            return &document;
    return nullptr;
}

QVector<const SnapshotDocument *> DocumentSnapshot::frames(const SnapshotDocument &document) const
{
    QVector<const SnapshotDocument *> result;
    // Out-of-range indices are skipped, so this also works on a snapshot not built by fromJson.
    for (int index : document.frames)
        if (index >= 0 && index < documents.size())
            result.append(&documents[index]);
    return result;
}

SnapshotFormIdentity DocumentSnapshot::formIdentity(const SnapshotDocument &document, const SnapshotElement &element)
{
    const SnapshotForm *form = document.formOf(element);
    // All elements outside a form share one identity: OutsideFormName(), length 0 and form index
    // -1.
    if (!form)
        return {OutsideFormName(), 0, -1};
    return {form->name, form->length, element.form};
}

DocumentSnapshot::Location DocumentSnapshot::focusedElement() const
{
    // The walk starts at the root and follows each document's active frame until a document
    // reports a focused element. A document with no active frame, or an unreadable frame on the
    // way, gives a default Location.
    int current = 0;
    // Depth is bounded by the number of documents, so a malformed loop cannot hang.
    for (int step = 0; step < documents.size() && current < documents.size(); ++step) {
        const SnapshotDocument &document = documents[current];
        if (document.focused >= 0)
            return {current, document.focused};
        if (document.activeFrame < 0)
            return {};
        // For a snapshot from fromJson, activeFrame is below the frame count and frame indices
        // name existing documents, so these lookups stay in range.
        const int next = document.frames[document.activeFrame];
        if (!documents[next].readable)
            return {};
        current = next;
    }
    return {};
}

const SnapshotElement *DocumentSnapshot::element(Location location) const
{
    // Both indices are bounds-checked, so any Location, including a default one, is accepted.
    if (location.document < 0 || location.document >= documents.size())
        return nullptr;
    const SnapshotDocument &document = documents[location.document];
    if (location.element < 0 || location.element >= document.elements.size())
        return nullptr;
    return &document.elements[location.element];
}
