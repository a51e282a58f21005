/*
 * Makes a value fit the element it goes into. WrittenLengthLimit reads a character limit out of a
 * label-like text through the vocabulary's limit phrases, and ElementLengthLimit takes maxlength
 * first, else the smallest limit found in label, placeholder, title and aria label. FitValue uses
 * such a limit to swap in a description variant that fits or to cut the text with
 * CutAtWordBoundary. MatchSelectOption maps a value to a single select option, by exact text or
 * value first, then by shared vocabulary groups.
 */
#include "FittingValues.h"

#include "workspace/browser/DocumentSnapshot.h"
#include "core/AsciiText.h"

#include <QSet>

namespace {

// A number standing last with only a "max" phrase before it counts from this size on, so "max. 10"
// (items) is ignored while "max. 200" is a limit.
constexpr int kSmallestBareLimit = 25;

bool isNumber(const QString &word, int &value)
{
    // Words longer than six characters are refused before parsing, and a value of zero is
    // rejected, so "0 characters" gives no limit.
    if (word.size() > 6 || !isDigitsWithin(QStringView(word)))
        return false;
    value = int(leadingDigits(QStringView(word)).value);
    return value > 0;
}

// Whether the `count` words from `from`, joined without spaces, form a vocabulary phrase of
// `target`; a range outside the list (from -1, or past the end) gives false, which lets callers
// look before the first and after the last word without checks.
bool wordsAre(const QStringList &words, qsizetype from, qsizetype count, int target,
              const GuessVocabulary &vocabulary)
{
    if (from < 0 || from + count > words.size())
        return false;
    QString joined;
    for (qsizetype i = from; i < from + count; ++i)
        joined += words[i];
    const QVector<int> *targets = vocabulary.phrase(joined);
    return targets && targets->contains(target);
}

} // namespace

int WrittenLengthLimit(const QString &text, const GuessVocabulary &vocabulary)
{
    const QStringList words = GuessVocabulary::words(text);
    int limit = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        int number = 0;
        if (!isNumber(words[i], number))
            continue;
        // A unit phrase of one or two words right after the number makes it a limit on its own,
        // with or without "max" before it.
        const bool unitAfter = wordsAre(words, i + 1, 1, GuessVocabulary::kLimitAfter, vocabulary)
            || wordsAre(words, i + 1, 2, GuessVocabulary::kLimitAfter, vocabulary);
        // "max. 200" counts only when nothing else is counted ("max 5 keywords"
        // is no length) and the number is one of characters, not of items ("max 10").
        const bool ends = (i + 1 == words.size() && number >= kSmallestBareLimit) || unitAfter;
        // Trace: "max. 200" ends on 200 with "max" before it, so 200 is taken; in "max 5 keywords"
        // the 5 is neither last nor followed by a unit, so it is skipped.
        const bool maxBefore = wordsAre(words, i - 1, 1, GuessVocabulary::kLimitBefore, vocabulary)
            || wordsAre(words, i - 2, 2, GuessVocabulary::kLimitBefore, vocabulary);
        // Several limits in one text keep the smallest.
        if (unitAfter || (maxBefore && ends))
            limit = limit < 0 ? number : qMin(limit, number);
    }
    return limit;
}

int ElementLengthLimit(const SnapshotElement &element, const GuessVocabulary &vocabulary)
{
    // A maxlength of 0 or more wins over any written limit.
    if (element.maxLength >= 0)
        return element.maxLength;
    int limit = -1;
    for (const QString *text : {&element.label, &element.placeholder, &element.title, &element.ariaLabel}) {
        const int written = WrittenLengthLimit(*text, vocabulary);
        // Only positive written limits count; -1 from a text means it states none.
        if (written > 0)
            limit = limit < 0 ? written : qMin(limit, written);
    }
    return limit;
}

QString CutAtWordBoundary(const QString &text, int limit)
{
    if (limit < 0 || text.size() <= limit)
        return text;
    if (limit == 0)
        return QString();
    qsizetype cut = limit;
    // When the character at the limit is a space, the text before it already ends on a whole word
    // and the cut stays at the limit.
    if (!text.at(limit).isSpace()) {
        qsizetype space = -1;
        // The search stops before position 0, so a first word longer than the limit is cut at the
        // limit itself.
        for (qsizetype i = limit - 1; i > 0; --i) {
            if (text.at(i).isSpace()) {
                space = i;
                break;
            }
        }
        if (space > 0)
            cut = space;
    }
    // Never half a character made of two code units.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    QString result = text.left(cut);
    // Trailing blanks and list punctuation are dropped, so the result can be shorter than the cut:
    // "red, green" at limit 4 cuts to "red," and returns "red".
    while (!result.isEmpty() && (result.back().isSpace() || result.back() == QLatin1Char(',')
                                 || result.back() == QLatin1Char(';') || result.back() == QLatin1Char(':')))
        result.chop(1);
    return result;
}

FittedValue FitValue(const QString &valueName, const QString &text, int limit, const ValueLookup &lookup,
                     const GuessVocabulary &vocabulary)
{
    // No limit, or a text already short enough, comes back unchanged and not marked shortened.
    if (limit < 0 || text.size() <= limit)
        return {text, valueName, false};
    // For a description, every variant the project fills is looked at: the longest that fits is
    // used whole, else the shortest is cut; e.g. limit 200 with variants of 150, 400 and 1000
    // characters takes the 150 one uncut.
    if (vocabulary.isDescription(valueName) && lookup) {
        QString best;
        QString bestName;
        QString shortest;
        QString shortestName;
        for (const GuessVocabulary::DescriptionSize &size : vocabulary.descriptionSizes()) {
            const QString value = lookup(size.id).value_or(QString());
            if (value.isEmpty())
                continue;
            if (value.size() <= limit && value.size() > best.size()) {
                best = value;
                bestName = size.id;
            }
            if (shortest.isEmpty() || value.size() < shortest.size()) {
                shortest = value;
                shortestName = size.id;
            }
        }
        if (!best.isEmpty())
            return {best, bestName, false};
        if (!shortest.isEmpty())
            return {CutAtWordBoundary(shortest, limit), shortestName, true};
    }
    // Any other value, or a description with no filled variant or no lookup, is cut at a word
    // boundary under its own name.
    return {CutAtWordBoundary(text, limit), valueName, true};
}

int MatchSelectOption(const QVector<SnapshotOption> &options, const QString &value,
                      const GuessVocabulary &vocabulary)
{
    const QString wanted = value.trimmed();
    if (wanted.isEmpty())
        return -1;
    // First pass: an exact match on shown text or submitted value, ignoring case and surrounding
    // blanks; the first such option wins even when several would.
    for (int i = 0; i < options.size(); ++i)
        if (options[i].text.trimmed().compare(wanted, Qt::CaseInsensitive) == 0
            || options[i].value.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;

    // Second pass compares vocabulary groups of the squashed value; a value in no group cannot
    // match further.
    const QStringList groups = vocabulary.sameGroups(GuessVocabulary::squash(wanted));
    if (groups.isEmpty())
        return -1;
    const QSet<QString> wantedGroups(groups.cbegin(), groups.cend());
    int found = -1;
    for (int i = 0; i < options.size(); ++i) {
        bool fits = false;
        // An option fits when its text or its value shares any group with the wanted value.
        for (const QString *side : {&options[i].text, &options[i].value}) {
            const QString squashed = GuessVocabulary::squash(*side);
            if (squashed.isEmpty())
                continue;
            for (const QString &group : vocabulary.sameGroups(squashed))
                fits = fits || wantedGroups.contains(group);
        }
        if (!fits)
            continue;
        if (found >= 0)
            return -1; // two options would do: not clear
        found = i;
    }
    return found;
}
