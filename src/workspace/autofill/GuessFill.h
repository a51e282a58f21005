#pragma once

#include "workspace/autofill/AutoFillRules.h"
#include "workspace/autofill/FittingValues.h"
#include "workspace/autofill/GuessVocabulary.h"

#include <QString>
#include <QVector>
#include <optional>

class DocumentSnapshot;
struct SnapshotDocument;
struct SnapshotElement;

// The guess fill: for a form the program has no macro for, which submit field
// each text entry, text area and select asks for, read from what the page says
// about it. In order of trust: the autocomplete attribute's standard tokens,
// the input type (email, url, tel), then the words of its label, aria-label,
// placeholder, title, name and id in the languages of the vocabulary.
// Where the words do not point clearly at one field the element is left
// alone, and hidden, password, captcha, file and terms elements never get a value.

// What one element asks for, judged by itself alone.
struct ElementGuess {
    // The submit field, empty when unclear or never to be filled.
    QString fieldId;
    // A box that repeats an e-mail or address ("confirm e-mail").
    bool confirm = false;
    // How strongly the element's words point at the field.
    double score = 0;
};
ElementGuess GuessElementField(const SnapshotElement &element, const GuessVocabulary &vocabulary);

// One element of a guessed form and the value it gets.
struct GuessedField {
    int element = -1;
    QString valueName;
    // What is written: the fitted text, or the value of a select's option.
    QString text;
    bool shortened = false;
};

struct FormGuess {
    int document = -1;
    // Index into the document's forms; -1 for the controls outside any form.
    int form = -1;
    QVector<GuessedField> fields;
};

// The guess for one form of a document (`form` -1: the controls outside any
// form). A submit field goes to one element per form, except that e-mail and
// address confirmation boxes take the same field again. Elements whose field
// has no value in the project, and selects without an option for it, are left out.
FormGuess GuessForm(const SnapshotDocument &document, int form, const GuessVocabulary &vocabulary,
                    const ValueLookup &lookup);

// The form of the page, in any readable document, for which the guess fills
// the most elements; nothing when no form gets a single value.
std::optional<FormGuess> GuessPage(const DocumentSnapshot &page, const GuessVocabulary &vocabulary,
                                   const ValueLookup &lookup);

// The writes of a guess, in document order, each marked on the page.
QVector<PlannedFill> PlanGuessFill(const DocumentSnapshot &page, const FormGuess &guess);

// Makes planned writes fit their elements: a text longer than the element's
// limit is cut or gives way to a description variant that fits (a guessed
// write then records that variant; a macro's keeps its own value name), and a
// write into a select becomes the value of the option that stands for the
// text, or is dropped when no option does.
void FitPlannedFills(const DocumentSnapshot &page, QVector<PlannedFill> &fills, const GuessVocabulary &vocabulary,
                     const ValueLookup &lookup);
