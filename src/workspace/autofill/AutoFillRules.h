#pragma once

#include <QString>
#include <QVector>
#include <optional>

class DocumentSnapshot;
class clsMacro;
class clsProject;
class clsSearchEngine;
struct SnapshotDocument;
struct SnapshotElement;

// Which element of a page receives a value, and where the caret goes next:
// pure choices over a page snapshot. The window carries them out on the page.

// Value names that stand for the engine's login instead of a submit field.
inline QString EngineUserNamePlaceholder() { return QStringLiteral("ENGINE_USER_NAME"); }
inline QString EnginePasswordPlaceholder() { return QStringLiteral("ENGINE_PASSWORD"); }

// An element of one document of a snapshot, and the frame name a recorder
// stores for it: "__no_frame__" for the top document, the frame's name inside
// a frame, empty when an insert could not tell the frame.
struct FillTarget {
    int document = -1;
    int element = -1;
    QString frameName;

    bool operator==(const FillTarget &other) const = default;
};

// One value to write: the element, the text and the value name it came from.
struct PlannedFill {
    FillTarget target;
    QString text;
    QString valueName;
    // Chosen by the guess fill: the element is marked on the page.
    bool guessed = false;
    // The text was cut to fit the element.
    bool shortened = false;
};

// An element a macro pair can fill: a text entry or a select.
bool TakesMacroValue(const SnapshotElement &element);

// The element a macro pair names: the top document, or its frames in order when
// it is a frameset without forms of its own. The first INPUT, TEXTAREA or SELECT with
// exactly this name that lies outside any form or in a form of the macro's
// name (ignoring case) and element count. Not necessarily a text entry.
std::optional<FillTarget> FindMacroFieldElement(const DocumentSnapshot &page, const QString &fieldName,
                                                const clsMacro &macro);

// The element a field-by-field insert writes into: the focused text entry, else
// the first text entry of the document's forms in form order. In a frameset
// without forms the focused frame's document is used.
std::optional<FillTarget> FindInsertTarget(const DocumentSnapshot &page);

// The text a macro pair writes: the submit field with that identifier, else the
// engine's login for a placeholder, else the empty text (which clears the element).
QString MacroPairText(const clsProject &project, const clsSearchEngine &engine, const QString &valueName);

// Every write an auto fill makes with this macro, in the macro's order; pairs
// whose element is missing or takes no value (TakesMacroValue) are left out.
QVector<PlannedFill> PlanAutoFill(const DocumentSnapshot &page, const clsMacro &macro, const clsProject &project,
                                  const clsSearchEngine &engine);

// The write of a field-by-field insert, or nothing when the page has no target.
std::optional<PlannedFill> PlanInsert(const DocumentSnapshot &page, const QString &text, const QString &valueName);

// Index of the text entry after the filled element in the same document, which
// receives the caret; -1 when the filled element is the last one.
int CaretTarget(const SnapshotDocument &document, int filledElement);

// The hint of login list row 0 ("User name: ...") or 1 ("Password: ..."). The
// password itself is never shown: a hint stays on screen and in the tool tip.
QString LoginHintText(const clsSearchEngine &engine, int row);
