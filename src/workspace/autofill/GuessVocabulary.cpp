/*
 * Turns the guess-fill data text into lookup tables and a phrase tree, and splits element texts
 * into normalised words. fromText reads the text line by line and remembers the current section.
 * "[field id]" sections register fields in file order and feed their phrases, autocomplete tokens
 * and kind. The fixed sections (never, avoid, confirm, short, long, limit, description, same)
 * store phrases under negative targets or fill the description and option-group tables. Every
 * phrase is squashed with the same word splitting that the guess applies to element text, so both
 * meet in one form.
 */
#include "GuessVocabulary.h"

#include "core/clsInifile.h"
#include "project/AppContext.h"

namespace {

// Keys of a field section that hold settings rather than phrases.
bool isReservedFieldKey(const QString &key)
{
    return key == QLatin1String("kind") || key == QLatin1String("autocomplete");
}

// Any other name, the empty one included, gives Text.
GuessVocabulary::Kind kindByName(const QString &name)
{
    if (name == QLatin1String("email"))
        return GuessVocabulary::Kind::Email;
    if (name == QLatin1String("url"))
        return GuessVocabulary::Kind::Url;
    if (name == QLatin1String("tel"))
        return GuessVocabulary::Kind::Tel;
    return GuessVocabulary::Kind::Text;
}

// " a, ,b " gives {"a", "b"}: empty items are dropped.
QStringList commaList(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

} // namespace

void GuessVocabulary::splitWords(const QString &text, WordRun &run)
{
    run.letters.resize(0);
    run.ends.clear();
    // Decomposed, so accents become marks of their own that are dropped;
    // plain ASCII, most of what forms say, is its own decomposition.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    const QString decomposed = ascii ? text : text.normalized(QString::NormalizationForm_KD);
    qsizetype start = 0;
    QChar previous;
    // Closes the word that began at `start`. Nothing is recorded when no letter came since then,
    // so runs of separators make no empty words. Case folding can change a word's length, so the
    // folded word replaces the raw one before its end is taken.
    auto flush = [&] {
        if (run.letters.size() == start)
            return;
        if (!ascii) {
            const QString folded = QStringView(run.letters).mid(start).toString().toCaseFolded();
            run.letters.truncate(start);
            run.letters += folded;
        }
        run.ends.append(run.letters.size());
        start = run.letters.size();
    };
    for (const QChar c : decomposed) {
        if (!ascii && (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining))
            continue;
        // Any character that is not a letter or digit ends the word. Clearing `previous` keeps a
        // case change from being tested across a separator.
        if (!c.isLetterOrNumber()) {
            flush();
            previous = QChar();
            continue;
        }
        // "siteURL2": 'e' then 'U' ends "site", and 'L' then '2' ends "url", leaving "2". An
        // upper-to-lower change does not split, so "URLs" stays "urls".
        if (run.letters.size() > start
            && ((previous.isLower() && c.isUpper()) || (previous.isLetter() && c.isDigit())
                || (previous.isDigit() && c.isLetter())))
            flush();
        // ASCII folds to lower case; other words are folded whole.
        run.letters.append(ascii ? c.toLower() : c);
        previous = c;
    }
    flush();
}

QStringList GuessVocabulary::words(const QString &text)
{
    WordRun run;
    splitWords(text, run);
    QStringList result;
    qsizetype start = 0;
    for (const qsizetype end : run.ends) {
        result.append(run.letters.mid(start, end - start));
        start = end;
    }
    return result;
}

void GuessVocabulary::addPhrases(const QString &list, int target)
{
    for (const QString &phrase : commaList(list)) {
        // A trailing '*' marks a prefix; the star is removed before squashing. A phrase of only
        // punctuation squashes to nothing and is skipped.
        const bool prefix = phrase.endsWith(QLatin1Char('*'));
        const QString squashed = squash(prefix ? phrase.chopped(1) : phrase);
        if (squashed.isEmpty())
            continue;
        if (prefix)
            m_index.addPrefix(squashed, target);
        else
            m_index.addPhrase(squashed, target);
    }
}

const QVector<int> *GuessVocabulary::phrase(QStringView squashed) const
{
    // Gives null when the text is only part of a longer phrase or only a prefix, because those
    // nodes have no phrase targets.
    const int node = squashed.isEmpty() ? -1 : m_index.walk(squashed);
    return node < 0 || m_index.phraseTargets(node).isEmpty() ? nullptr : &m_index.phraseTargets(node);
}

bool GuessVocabulary::isDescription(const QString &id) const
{
    for (const DescriptionSize &size : m_sizes)
        if (size.id == id)
            return true;
    return false;
}

GuessVocabulary GuessVocabulary::fromText(const QString &text)
{
    GuessVocabulary vocabulary;
    QString section;
    QHash<QString, QString> kindDefaults;
    for (const QString &rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // Lines are trimmed first. Blank lines and lines starting with ';' are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (section.startsWith(QLatin1String("field "))) {
                const QString id = section.mid(6).trimmed();
                // A repeated field section keeps its first index, so its later lines add to the
                // same field.
                if (!vocabulary.m_fieldIndex.contains(id)) {
                    vocabulary.m_fieldIndex.insert(id, int(vocabulary.m_fields.size()));
                    vocabulary.m_fields.append({id, Kind::Text});
                }
            }
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' and lines that begin with it, since they have no key.
        if (equals <= 0)
            continue;
        // Keys are matched in lower case; values keep their case.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();

        if (section.startsWith(QLatin1String("field "))) {
            // The id is always present here, because the section header inserted it.
            const int field = vocabulary.m_fieldIndex.value(section.mid(6).trimmed());
            if (key == QLatin1String("kind"))
                vocabulary.m_fields[field].kind = kindByName(value);
            else if (key == QLatin1String("autocomplete"))
                for (const QString &token : commaList(value))
                    vocabulary.m_autocomplete.insert(token.toLower(), field);
            else if (!isReservedFieldKey(key))
                vocabulary.addPhrases(value, field);
        } else if (section == QLatin1String("kind")) {
            // Kind defaults are resolved only after the whole text is read, so a [kind] line may
            // name a field declared further down.
            kindDefaults.insert(key, value);
        } else if (section == QLatin1String("never")) {
            if (key == QLatin1String("autocomplete"))
                for (const QString &token : commaList(value))
                    vocabulary.m_autocompleteNever.append(token.toLower());
            else
                vocabulary.addPhrases(value, kNever);
        } else if (section == QLatin1String("avoid")) {
            vocabulary.addPhrases(value, kAvoid);
        } else if (section == QLatin1String("confirm")) {
            vocabulary.addPhrases(value, kConfirm);
        } else if (section == QLatin1String("short")) {
            vocabulary.addPhrases(value, kShort);
        } else if (section == QLatin1String("long")) {
            vocabulary.addPhrases(value, kLong);
        } else if (section == QLatin1String("limit")) {
            // Other keys of the limit section are ignored.
            if (key == QLatin1String("before"))
                vocabulary.addPhrases(value, kLimitBefore);
            else if (key == QLatin1String("after"))
                vocabulary.addPhrases(value, kLimitAfter);
        } else if (section == QLatin1String("description")) {
            if (key == QLatin1String("sizes")) {
                // Items have the form "id:length", for example "desc250:250" giving {"desc250",
                // 250}. Items without a colon, without an id before it, or with a non-numeric or
                // non-positive length are skipped.
                for (const QString &item : commaList(value)) {
                    const qsizetype colon = item.indexOf(QLatin1Char(':'));
                    bool ok = false;
                    const int length = colon > 0 ? item.mid(colon + 1).trimmed().toInt(&ok) : 0;
                    if (ok && length > 0)
                        vocabulary.m_sizes.append({item.left(colon).trimmed(), length});
                }
                // Sorting by length gives the shortest-first order that descriptionSizes promises.
                std::sort(vocabulary.m_sizes.begin(), vocabulary.m_sizes.end(),
                          [](const DescriptionSize &a, const DescriptionSize &b) { return a.length < b.length; });
            } else if (key == QLatin1String("line")) {
                vocabulary.m_descLine = value;
            } else if (key == QLatin1String("area")) {
                vocabulary.m_descArea = value;
            } else if (key == QLatin1String("short")) {
                vocabulary.m_descShort = value;
            } else if (key == QLatin1String("long")) {
                vocabulary.m_descLong = value;
            } else {
                // Any other key of the description section lists description phrases.
                vocabulary.addPhrases(value, kDescription);
            }
        } else if (section == QLatin1String("same")) {
            // Each option text, squashed, maps to the lower-cased key as its group. A text listed
            // under several keys belongs to several groups.
            for (const QString &item : commaList(value))
                vocabulary.m_same.insert(squash(item), key);
        }
    }
    for (auto it = kindDefaults.cbegin(); it != kindDefaults.cend(); ++it) {
        // A default that names no declared field is dropped.
        const int field = vocabulary.m_fieldIndex.value(it.value(), -1);
        if (field >= 0)
            vocabulary.m_kindDefault.insert(int(kindByName(it.key())), field);
    }
    return vocabulary;
}

GuessVocabulary GuessVocabulary::loadFile(const QString &programFolder, const QString &fileName)
{
    clsInifile ini(programFolder, nullptr);
    // When the file cannot be opened, the vocabulary is default-constructed and isEmpty is true.
    if (!ini.OpenFile(fileName, false))
        return {};
    QString text;
    QString line;
    // The lines are joined again with '\n' so that fromText's split gives them back.
    while (ini.ReadLine(line)) {
        text += line;
        text += QLatin1Char('\n');
    }
    ini.CloseFile();
    return fromText(text);
}

GuessVocabulary GuessVocabulary::load(const AppContext &context)
{
    return loadFile(context.programFolder(), QStringLiteral("\\data\\guessfill.ini"));
}
