#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

// A read-only picture of a loaded page, taken by the page script in one call:
// the top document and its frames, their forms and form controls, the text
// entries in document order and the focused control. Every rule about which
// element to fill, where the caret goes and what a recorder stores works on
// this model, so it can be tested without a browser.
//
// A snapshot is only a picture: by the time a write goes back, the page may
// have changed. Writes name an element by (document path, ref); a ref that no
// longer exists on the page is a miss.

// An option of a select: the value it submits and the text it shows.
struct SnapshotOption {
    QString value;
    QString text;
    bool operator==(const SnapshotOption &other) const = default;
};

// One form control (input, textarea, select, button, fieldset, object, output).
struct SnapshotElement {
    // Unique within the page load and stable across snapshots of the same
    // page; a new page load never reuses one. Used to write back.
    QString ref;
    QString name;
    QString id;
    // Node name as the page reports it: "INPUT", "TEXTAREA", "SELECT" ...
    QString tag;
    // "text", "password", "textarea", "submit", "select-one" ...
    QString type;
    // Index into SnapshotDocument::forms; -1 when the element belongs to no form.
    int form = -1;
    // 0-based position among its form's elements; -1 outside a form.
    int formPosition = -1;
    // IsTextEntry of the element, taken when the snapshot is read.
    bool textEntry = false;

    // What the page says about a control a value could go into (inputs that
    // take text, text areas, selects); the rest carry none of it.
    bool described = false;
    // The text of its labels, or else the text just before it in its row or cell.
    QString label;
    QString placeholder;
    QString autocomplete;
    QString ariaLabel;
    QString title;
    // -1 when the page sets no limit.
    int maxLength = -1;
    bool required = false;
    // Shown on the page (not hidden by style, not placed off the page).
    bool visible = true;
    // Neither disabled nor read-only.
    bool editable = true;
    // A select's options in order.
    QVector<SnapshotOption> options;
    // Selects, check boxes and radio buttons: the select's current value or
    // the box's value attribute, whether the box is checked, and whether the
    // state differs from the one the page came with (a choice of the user).
    QString currentValue;
    bool checked = false;
    bool choiceChanged = false;
};

// The one rule for an element that takes typed text, for inserting, filling
// and recording alike: a TEXTAREA, or an INPUT of a type the user types into
// ("text", "password", "email", "url", "tel", "search", "number").
bool IsTextEntry(const SnapshotElement &element);

struct SnapshotForm {
    QString name;
    QString id;
    // The element count the page reports for the form.
    int length = 0;
    // Indices into SnapshotDocument::elements, in the form's own order.
    QVector<int> elements;
};

// The top document or one frame's document.
struct SnapshotDocument {
    // "" for the top document; frame positions joined by "/" below it:
    // "0" is the top document's first frame, "0/1" that frame's second frame.
    QString path;
    // The frame's name; empty for the top document.
    QString frameName;
    QString url;
    // False when the document could not be read (another site's frame, not
    // loaded yet): then it has no forms, elements or frames.
    bool readable = false;
    // Index into DocumentSnapshot::documents; -1 for the top document.
    int parent = -1;
    // Indices into DocumentSnapshot::documents of this document's frames, in
    // frame order (readable or not).
    QVector<int> frames;
    QVector<SnapshotForm> forms;
    // Every form control of the document in document order, inside forms or not.
    QVector<SnapshotElement> elements;
    // Indices into elements of the text entries, in document order.
    QVector<int> textEntries;
    // Index into elements of the focused control; -1 when the focus is on
    // something else (or nothing).
    int focused = -1;
    // The document's active element, whatever it is; in a frameset this is
    // the frame element, whose name is the frame's name.
    QString activeTag;
    QString activeName;
    // Position in frames of the frame whose element is active; -1 otherwise.
    int activeFrame = -1;

    int elementIndexByRef(const QString &ref) const;
    // The element's form, or nullptr outside a form.
    const SnapshotForm *formOf(const SnapshotElement &element) const;
};

// The form identity a recorded element carries: name, element count and
// position among the document's forms, or the outside-form identity.
struct SnapshotFormIdentity {
    QString name;
    int length = 0;
    int order = -1;
};

class DocumentSnapshot
{
public:
    // Frame name that stands for the top document in recorded forms.
    static QString NoFrameName() { return QStringLiteral("__no_frame__"); }
    // Form name of elements outside any form.
    static QString OutsideFormName() { return QStringLiteral("__outside_form__"); }

    // The page's address as the browser reports it at the time of the snapshot.
    QString url;
    // documents[0] is the top document; frames follow, parents before children.
    QVector<SnapshotDocument> documents;

    // The snapshot the page script returns; nullopt for anything malformed,
    // inconsistent or of another format version (a miss, never a crash).
    static std::optional<DocumentSnapshot> fromJson(const QByteArray &json);
    static std::optional<DocumentSnapshot> fromJson(const QString &json) { return fromJson(json.toUtf8()); }
    QByteArray toJson() const;

    const SnapshotDocument *top() const { return documents.isEmpty() ? nullptr : &documents.first(); }
    const SnapshotDocument *documentByPath(const QString &path) const;
    // The top document's frames, in order (empty for a page without frames).
    QVector<const SnapshotDocument *> frames(const SnapshotDocument &document) const;

    // Name, element count and position of the element's form; "__outside_form__",
    // 0 and -1 for an element outside any form.
    static SnapshotFormIdentity formIdentity(const SnapshotDocument &document, const SnapshotElement &element);

    // Where the keyboard focus is: the focused control of the deepest focused
    // document (following active frame elements down). Both indices
    // are -1 when no control has the focus.
    struct Location {
        int document = -1;
        int element = -1;
        bool isValid() const { return document >= 0 && element >= 0; }
    };
    Location focusedElement() const;
    const SnapshotElement *element(Location location) const;
};
