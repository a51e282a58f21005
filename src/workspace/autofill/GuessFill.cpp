/*
 * Guesses which submit field each element of a page stands for and turns the guess into planned
 * writes. GuessElementField scores vocabulary targets by the phrases found in an element's label,
 * aria label, placeholder, title, name and id, each source weighted, and takes the best only when
 * it clearly leads; the autocomplete attribute and the input type narrow or decide the choice.
 * GuessForm runs this over one form or the elements outside forms, lets the surest elements claim
 * fields first, then looks up and fits their values. GuessPage keeps the form with most fields,
 * PlanGuessFill turns it into PlannedFill entries, and FitPlannedFills fits recorded fills to
 * their elements.
 */
#include "GuessFill.h"

#include "workspace/browser/DocumentSnapshot.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace {

using Kind = GuessVocabulary::Kind;

// A second field scoring more than this share of the best makes the guess unclear.
constexpr double kClearMargin = 0.6;
// Parts of a long word ("firmenname", "sitetitle") count less than whole words.
constexpr double kPartFactor = 0.7;
// Each part of a split long word, and the rest it leaves, is at least this many letters.
constexpr int kShortestPart = 4;
// A long word is split into parts only from this length on.
constexpr int kShortestCompound = 7;

// A text of the element to search, and the weight its matches carry in the score.
struct Source {
    const QString *text;
    double weight;
};

// A target found in the words: the first and last word index it covers and its length in letters,
// times kPartFactor for a part of a long word.
struct Match {
    int target;
    qsizetype first;
    qsizetype last;
    double length;
};

// A few targets and their scores; the best and second best do not depend on the order.
struct Scores {
    QVarLengthArray<QPair<int, double>, 8> items;
    // The target's score by reference, appended with 0 when absent; an append can move the array,
    // so the reference is used before the next call.
    double &at(int target)
    {
        for (auto &item : items)
            if (item.first == target)
                return item.second;
        items.append({target, 0.0});
        return items.last().second;
    }
};

// Targets that only mark an element (confirmation, a short or long wish, limit words) and are
// never chosen as its field.
bool isFlag(int target)
{
    return target == GuessVocabulary::kConfirm || target == GuessVocabulary::kShort
        || target == GuessVocabulary::kLong || target == GuessVocabulary::kLimitBefore
        || target == GuessVocabulary::kLimitAfter;
}

void addMatches(QVector<Match> &matches, const QVector<int> &targets, qsizetype first, qsizetype last, double length)
{
    for (int target : targets)
        matches.append({target, first, last, length});
}

// Every phrase of the vocabulary found in the words: runs of whole words
// written together, word beginnings ("beschreib*"), and the parts of long words.
// Each run is walked through the vocabulary's phrase tree a character at a
// time, so no candidate text is built.
void findMatches(const GuessVocabulary::WordRun &run, const GuessVocabulary &vocabulary, QVector<Match> &matches)
{
    const GuessPhraseIndex &index = vocabulary.index();
    matches.clear();
    const QChar *letters = run.letters.constData();
    const qsizetype total = run.letters.size();
    const qsizetype count = run.ends.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Word i spans letters start to ends[i]; words are stored back to back, so a phrase over
        // several words is matched by walking on past a word end.
        const qsizetype start = i ? run.ends[i - 1] : 0;
        const qsizetype size = run.ends[i] - start;
        const bool compound = size >= kShortestCompound;
        // The runs from word i on; within word i, its prefixes and leading parts.
        int node = GuessPhraseIndex::kRoot;
        qsizetype j = i;
        for (qsizetype at = start; at < total; ++at) {
            // One letter further in the phrase tree; a negative node means no phrase goes on with
            // these letters, which ends the runs from word i.
            node = index.next(node, letters[at]);
            if (node < 0)
                break;
            const qsizetype length = at + 1 - start;
            // At a word end a whole phrase covers words i to j; e.g. "company" then "name" give
            // one match over two words of length 11.
            if (at + 1 == run.ends[j]) {
                addMatches(matches, index.phraseTargets(node), i, j, double(length));
                ++j;
                continue;
            }
            // Past the first word only whole-word ends count, not prefixes or parts.
            if (j != i)
                continue;
            for (int target : index.prefixTargets(node))
                matches.append({target, i, i, double(length)});
            // A leading part must leave at least kShortestPart letters behind; in "firmenname" (10
            // letters) leading parts of 4 to 6 letters are tried.
            if (compound && length >= kShortestPart && length <= size - kShortestPart)
                addMatches(matches, index.phraseTargets(node), i, i, kPartFactor * double(length));
        }
        // The trailing parts of a long word.
        if (compound) {
            // Cuts from 4 letters in, each leaving a trailing part of at least 4 letters that must
            // be a whole phrase of the tree.
            for (qsizetype cut = kShortestPart; cut <= size - kShortestPart; ++cut) {
                const int part = index.walk(QStringView(letters + start + cut, size - cut));
                if (part >= 0)
                    addMatches(matches, index.phraseTargets(part), i, i, kPartFactor * double(size - cut));
            }
        }
    }
    // A phrase inside a longer phrase of another meaning does not count:
    // "name" in "company name", "address" in "e-mail address".
    QVarLengthArray<bool, 64> covered(matches.size(), false);
    // Quadratic over the matches; flags neither get covered nor cover others, and only a strictly
    // longer match of another target covers.
    for (qsizetype m = 0; m < matches.size(); ++m) {
        const Match &match = matches[m];
        if (isFlag(match.target))
            continue;
        for (const Match &other : std::as_const(matches)) {
            if (other.target != match.target && !isFlag(other.target) && other.first <= match.first
                && other.last >= match.last && other.length > match.length) {
                covered[m] = true;
                break;
            }
        }
    }
    // Compacts in place, keeping the order of the matches that stay.
    qsizetype kept = 0;
    for (qsizetype m = 0; m < matches.size(); ++m)
        if (!covered[m])
            matches[kept++] = matches[m];
    matches.resize(kept);
}

// Only described, visible and editable elements are guessed; textareas and single selects qualify,
// multi-selects never.
bool takesGuess(const SnapshotElement &element)
{
    if (!element.described || !element.visible || !element.editable)
        return false;
    if (element.tag == QLatin1String("TEXTAREA") || element.tag == QLatin1String("SELECT"))
        return element.tag != QLatin1String("SELECT") || element.type != QLatin1String("select-multiple");
    // The program's text entries, less passwords and a site's own search box.
    return IsTextEntry(element) && element.type != QLatin1String("password")
        && element.type != QLatin1String("search");
}

// An input type that ties the element to one kind of field; the caller lowercases it first.
std::optional<Kind> kindOfType(const QString &type)
{
    if (type == QLatin1String("email"))
        return Kind::Email;
    if (type == QLatin1String("url"))
        return Kind::Url;
    if (type == QLatin1String("tel"))
        return Kind::Tel;
    return std::nullopt;
}

QString descriptionVariant(const SnapshotElement &element, const GuessVocabulary &vocabulary, bool shortWanted,
                           bool longWanted)
{
    const int limit = ElementLengthLimit(element, vocabulary);
    const auto &sizes = vocabulary.descriptionSizes();
    // With a known limit the last variant in descriptionSizes whose length fits is taken, else the
    // first; with sizes listed shortest first, limit 300 over 150, 250 and 500 gives the 250 one.
    if (limit > 0 && !sizes.isEmpty()) {
        QString fitting = sizes.first().id;
        for (const auto &size : sizes)
            if (size.length <= limit)
                fitting = size.id;
        return fitting;
    }
    // Without a limit, a short or long wish decides only when just one of them is stated;
    // otherwise a textarea takes the area variant and other elements the line variant.
    if (shortWanted && !longWanted)
        return vocabulary.descriptionShort();
    if (longWanted && !shortWanted)
        return vocabulary.descriptionLong();
    return element.tag == QLatin1String("TEXTAREA") ? vocabulary.descriptionArea() : vocabulary.descriptionLine();
}

// The description variant nearest in length to `wanted` that the project
// fills, with its value; the longer one of two equally near.
QString nearestDescription(const QString &wanted, const GuessVocabulary &vocabulary, const ValueLookup &lookup,
                           QString &value)
{
    // A wanted id missing from the list keeps length 0, so each distance is then the variant's own
    // length.
    int wantedLength = 0;
    for (const auto &size : vocabulary.descriptionSizes())
        if (size.id == wanted)
            wantedLength = size.length;
    QString best;
    int bestDistance = 0;
    for (const auto &size : vocabulary.descriptionSizes()) {
        const QString text = lookup ? lookup(size.id).value_or(QString()) : QString();
        const int distance = qAbs(size.length - wantedLength);
        // Ties are taken by the later variant through <=; `value` is written only when a variant
        // is taken, and the wanted id comes back when none is filled.
        if (!text.isEmpty() && (best.isEmpty() || distance <= bestDistance)) {
            best = size.id;
            bestDistance = distance;
            value = text;
        }
    }
    return best.isEmpty() ? wanted : best;
}

} // namespace

ElementGuess GuessElementField(const SnapshotElement &element, const GuessVocabulary &vocabulary)
{
    ElementGuess guess;
    // A guess with an empty field id means no field; it is returned for elements that take no
    // guess and for an empty vocabulary.
    if (!takesGuess(element) || vocabulary.isEmpty())
        return guess;

    // The autocomplete attribute: the last token that names a field decides.
    int autocompleteField = -1;
    for (const QString &token : element.autocomplete.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A token the vocabulary marks as never filled ends the guess with no field.
        if (vocabulary.autocompleteNever(token))
            return guess;
        if (vocabulary.autocompleteField(token) >= 0)
            autocompleteField = vocabulary.autocompleteField(token);
    }

    // An id equal to the name, ignoring case, is left out so the same word is not counted twice.
    const QString *idText = element.id.compare(element.name, Qt::CaseInsensitive) == 0 ? nullptr : &element.id;
    const Source sources[] = {{&element.label, 1.0},       {&element.ariaLabel, 1.0}, {&element.placeholder, 0.8},
                              {&element.title, 0.6},       {&element.name, 0.8},      {idText, 0.6}};
    // Per target: the sum over the sources of each source's longest match.
    Scores scores;
    bool confirm = false;
    bool shortWanted = false;
    bool longWanted = false;
    // Reused for every source of every element: the guess of a page makes no
    // allocation per element once they have grown.
    static thread_local GuessVocabulary::WordRun run;
    static thread_local QVector<Match> matches;
    // Per source each target counts once with its longest match, times the source weight: "Company
    // name" as label adds 11, and the same text as placeholder adds 0.8 × 11 = 8.8 more.
    for (const Source &source : sources) {
        if (!source.text || source.text->isEmpty())
            continue;
        GuessVocabulary::splitWords(*source.text, run);
        findMatches(run, vocabulary, matches);
        Scores best;
        for (const Match &match : std::as_const(matches)) {
            // A never target in any source ends the guess with no field.
            if (match.target == GuessVocabulary::kNever)
                return guess;
            confirm = confirm || match.target == GuessVocabulary::kConfirm;
            shortWanted = shortWanted || match.target == GuessVocabulary::kShort;
            longWanted = longWanted || match.target == GuessVocabulary::kLong;
            if (!isFlag(match.target)) {
                double &length = best.at(match.target);
                length = qMax(length, match.length);
            }
        }
        for (const auto &[target, length] : best.items)
            scores.at(target) += source.weight * length;
    }

    std::optional<Kind> kind = kindOfType(element.type.toLower());
    // The input type's kind gives a default field, used when no scored target of that kind exists.
    int fallback = kind ? vocabulary.kindDefault(*kind) : -1;
    // An autocomplete field of plain text kind decides outright with score 100; one of another
    // kind sets the kind and the fallback instead.
    if (autocompleteField >= 0) {
        const Kind fieldKind = vocabulary.fields()[autocompleteField].kind;
        if (fieldKind == Kind::Text) {
            guess.fieldId = vocabulary.fields()[autocompleteField].id;
            guess.score = 100;
            return guess;
        }
        kind = fieldKind;
        fallback = autocompleteField;
    }

    // An e-mail, url or tel input takes only a field of its kind.
    int bestTarget = 0;
    double bestScore = 0;
    double secondScore = 0;
    bool found = false;
    // Best and second best are tracked in one pass; with a kind set, only targets of that kind
    // compete, and a negative target never does.
    for (const auto &[target, score] : scores.items) {
        if (kind && (target < 0 || vocabulary.fields()[target].kind != *kind))
            continue;
        if (!found || score > bestScore) {
            secondScore = found ? bestScore : secondScore;
            bestScore = score;
            bestTarget = target;
            found = true;
        } else if (score > secondScore) {
            secondScore = score;
        }
    }
    if (!found) {
        if (fallback < 0)
            return guess;
        bestTarget = fallback;
        bestScore = 1;
    } else if (secondScore > kClearMargin * bestScore) {
        return guess;
    }
    // A winning avoid target blocks the guess rather than passing it to the runner-up.
    if (bestTarget == GuessVocabulary::kAvoid)
        return guess;

    // Negative targets have no entry in fields(), so their kind is taken as text.
    const Kind chosenKind = bestTarget >= 0 ? vocabulary.fields()[bestTarget].kind : Kind::Text;
    // A confirmation wish applies only to e-mail and url fields.
    guess.confirm = confirm && (chosenKind == Kind::Email || chosenKind == Kind::Url);
    guess.score = bestScore;
    // The description target becomes a variant chosen for this element's size and wishes.
    guess.fieldId = bestTarget == GuessVocabulary::kDescription
        ? descriptionVariant(element, vocabulary, shortWanted, longWanted)
        : vocabulary.fields()[bestTarget].id;
    return guess;
}

FormGuess GuessForm(const SnapshotDocument &document, int form, const GuessVocabulary &vocabulary,
                    const ValueLookup &lookup)
{
    FormGuess result;
    result.form = form;
    QVector<int> members;
    // A form index out of range stands for the elements that belong to no form.
    if (form >= 0 && form < document.forms.size()) {
        members = document.forms[form].elements;
    } else {
        for (int i = 0; i < document.elements.size(); ++i)
            if (document.elements[i].form < 0)
                members.append(i);
    }

    struct Candidate {
        int element;
        ElementGuess guess;
    };
    QVector<Candidate> candidates;
    for (int index : members) {
        ElementGuess guess = GuessElementField(document.elements[index], vocabulary);
        if (!guess.fieldId.isEmpty())
            candidates.append({index, guess});
    }
    // The surest elements choose first; confirmation boxes after all others.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.guess.confirm != b.guess.confirm)
            return !a.guess.confirm;
        // Within the same confirm class higher scores come first; the stable sort keeps element
        // order for equal scores.
        return a.guess.score > b.guess.score;
    });
    QSet<QString> used;
    QSet<QString> confirmed;
    // Each field goes to one plain element and one confirmation element; since plain ones sort
    // first, a confirm box receives the field its plain entry already took.
    for (const Candidate &candidate : candidates) {
        const QString &field = candidate.guess.fieldId;
        if (candidate.guess.confirm) {
            if (confirmed.contains(field))
                continue;
            confirmed.insert(field);
        } else if (used.contains(field)) {
            continue;
        }
        used.insert(field);

        const SnapshotElement &element = document.elements[candidate.element];
        QString valueName = field;
        // With no value, a description falls back to the nearest filled variant; any other field
        // without a value is skipped.
        QString value = lookup ? lookup(field).value_or(QString()) : QString();
        if (value.isEmpty() && vocabulary.isDescription(field))
            valueName = nearestDescription(field, vocabulary, lookup, value);
        if (value.isEmpty())
            continue;
        GuessedField guessed;
        guessed.element = candidate.element;
        // A select takes the submitted value of the one matching option and is skipped when no
        // single option matches.
        if (element.tag == QLatin1String("SELECT")) {
            const int option = MatchSelectOption(element.options, value, vocabulary);
            if (option < 0)
                continue;
            guessed.valueName = valueName;
            guessed.text = element.options[option].value;
        } else {
            const FittedValue fitted =
                FitValue(valueName, value, ElementLengthLimit(element, vocabulary), lookup, vocabulary);
            guessed.valueName = fitted.valueName;
            guessed.text = fitted.text;
            guessed.shortened = fitted.shortened;
        }
        result.fields.append(guessed);
    }
    // Sorted back into element order, so the writes follow the page.
    std::sort(result.fields.begin(), result.fields.end(),
              [](const GuessedField &a, const GuessedField &b) { return a.element < b.element; });
    return result;
}

std::optional<FormGuess> GuessPage(const DocumentSnapshot &page, const GuessVocabulary &vocabulary,
                                   const ValueLookup &lookup)
{
    std::optional<FormGuess> best;
    for (int d = 0; d < page.documents.size(); ++d) {
        const SnapshotDocument &document = page.documents[d];
        // Documents that cannot be read are skipped.
        if (!document.readable)
            continue;
        // Form -1 stands for the elements outside forms; only a strictly larger count replaces the
        // best, so ties keep the earliest document and form.
        for (int form = -1; form < document.forms.size(); ++form) {
            FormGuess guess = GuessForm(document, form, vocabulary, lookup);
            guess.document = d;
            if (!guess.fields.isEmpty() && (!best || guess.fields.size() > best->fields.size()))
                best = std::move(guess);
        }
    }
    return best;
}

QVector<PlannedFill> PlanGuessFill(const DocumentSnapshot &page, const FormGuess &guess)
{
    QVector<PlannedFill> fills;
    if (guess.document < 0 || guess.document >= page.documents.size())
        return fills;
    const SnapshotDocument &document = page.documents[guess.document];
    // The top document is stored under the no-frame name, any other under its frame's name.
    const QString frameName = guess.document == 0 ? DocumentSnapshot::NoFrameName() : document.frameName;
    for (const GuessedField &field : guess.fields) {
        // Element indexes outside the document are dropped rather than planned.
        if (field.element < 0 || field.element >= document.elements.size())
            continue;
        PlannedFill fill{{guess.document, field.element, frameName}, field.text, field.valueName};
        fill.guessed = true;
        fill.shortened = field.shortened;
        fills.append(fill);
    }
    return fills;
}

void FitPlannedFills(const DocumentSnapshot &page, QVector<PlannedFill> &fills, const GuessVocabulary &vocabulary,
                     const ValueLookup &lookup)
{
    QVector<PlannedFill> fitted;
    fitted.reserve(fills.size());
    // Each fill is a copy, changed freely before it goes into the new list; fills dropped here
    // vanish from the caller's list.
    for (PlannedFill fill : fills) {
        // Indexes are used unchecked, so every fill must name an existing document and element of
        // this page.
        const SnapshotElement &element = page.documents[fill.target.document].elements[fill.target.element];
        if (fill.guessed) {
            fitted.append(fill); // fitted when guessed
            continue;
        }
        if (element.tag == QLatin1String("INPUT")
            && (element.type == QLatin1String("checkbox") || element.type == QLatin1String("radio"))) {
            fitted.append(fill); // a learned choice: "1" or "0"
            continue;
        }
        if (element.tag == QLatin1String("SELECT")) {
            const int option = MatchSelectOption(element.options, fill.text, vocabulary);
            // A select with no single matching option drops the fill.
            if (option < 0)
                continue;
            fill.text = element.options[option].value;
        } else {
            const FittedValue value =
                FitValue(fill.valueName, fill.text, ElementLengthLimit(element, vocabulary), lookup, vocabulary);
            // Shortened is set whenever the fitted text differs, also when another description
            // variant was swapped in.
            fill.shortened = value.text != fill.text;
            fill.text = value.text;
        }
        fitted.append(fill);
    }
    fills = fitted;
}
