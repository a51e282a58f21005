#pragma once

#include "workspace/autofill/GuessVocabulary.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

struct SnapshotElement;
struct SnapshotOption;

// Values that fit the element they go into: a length limit taken from the
// element or its label, texts cut to it, the description variant that fits,
// and the option of a select that stands for a value.

// A submit field's value by its identifier; nothing for an unknown identifier.
using ValueLookup = std::function<std::optional<QString>(const QString &id)>;

// The smallest limit written in a text: "max. 200", "200 characters",
// "(250 Zeichen max)"; -1 when it states none.
int WrittenLengthLimit(const QString &text, const GuessVocabulary &vocabulary);
// The element's maxlength, or else a limit its label, placeholder or title
// states; -1 when it has none.
int ElementLengthLimit(const SnapshotElement &element, const GuessVocabulary &vocabulary);

// The text cut to at most `limit` characters at the last word boundary that
// fits (at the limit itself when the first word is longer).
QString CutAtWordBoundary(const QString &text, int limit);

struct FittedValue {
    QString text;
    // The submit field the text came from: another description variant
    // than the one asked for when that one does not fit.
    QString valueName;
    bool shortened = false;
};

// The value of `valueName` for an element that takes at most `limit`
// characters (-1: any). A description variant gives way to the longest
// variant of the project that fits; any other text is cut at a word boundary.
FittedValue FitValue(const QString &valueName, const QString &text, int limit, const ValueLookup &lookup,
                     const GuessVocabulary &vocabulary);

// Position of the option that stands for `value`: its text or value equal to
// it ignoring case and surrounding blanks, else the one option that the
// vocabulary names the same thing ("Germany" and "DE", "Yes" and "1");
// -1 when none or more than one would do.
int MatchSelectOption(const QVector<SnapshotOption> &options, const QString &value,
                      const GuessVocabulary &vocabulary);
