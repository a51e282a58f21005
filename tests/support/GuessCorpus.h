#pragma once

#include "workspace/browser/DocumentSnapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The hand-written forms the guess fill is measured on (tests/fixtures/guess).
// A file holds forms, each a "form TITLE" line followed by one line per
// control, written like a tag: the control ("input TYPE", "textarea",
// "select") and key=value or key="value" attributes: name, id, label,
// placeholder, autocomplete, aria, title, maxlength, options ("a|b" or
// "value:text|..."), and the flags hidden, readonly, required. "expect=ID"
// names the submit field the control should get; without it the control
// should stay empty. Lines beginning with "#" are comments.
struct GuessCorpusForm {
    QString file;
    QString title;
    // One document with one form holding the controls.
    SnapshotDocument document;
    // Per element of the document: the expected submit field, or "".
    QStringList expected;
};

namespace GuessCorpus {

// Every form of every "*.form" file in the folder, files in name order;
// `error` tells the first malformed line.
QVector<GuessCorpusForm> load(const QString &folder, QString *error = nullptr);
// "id=value" lines: the project the corpus is filled from.
QHash<QString, QString> loadValues(const QString &fileName);

} // namespace GuessCorpus
