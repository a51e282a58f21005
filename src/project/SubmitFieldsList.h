#pragma once

#include <QList>
#include <QString>

class clsProject;

// One entry of the submit fields list: the field's name and its 1-based
// position in the project's full field list (never matched by its text).
struct SubmitFieldsListEntry {
    QString text;
    int index = 0;
    bool visible = true;

    bool operator==(const SubmitFieldsListEntry &other) const = default;
};

// The list's entries in field order: every field with showHidden, else the
// visible ones only.
QList<SubmitFieldsListEntry> SubmitFieldsListEntries(const clsProject &project, bool showHidden);

// The hint for an entry: its text, ": " and the value of the field at `index`.
QString SubmitFieldHint(const clsProject &project, const QString &text, int index);

// `hint` on one line (the status bar has one): each line break becomes a space.
QString OneLineHint(const QString &hint);
