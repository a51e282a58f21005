#pragma once

#include "workspace/autofill/GuessPhraseIndex.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

class AppContext;

// The words the guess fill reads on a form, as the data file
// "data/guessfill.ini" gives them: which phrases name which submit field, in
// every language the file holds, and the words of elements never to fill,
// of confirmation boxes, of length limits and of equivalent select options.
//
// Phrases are kept "squashed": normalised words written together, so
// "E-Mail", "e mail" and "email" are the same phrase.
class GuessVocabulary
{
public:
    // What a phrase stands for.
    enum class Kind { Text, Email, Url, Tel };
    struct Field {
        QString id;
        Kind kind = Kind::Text;
    };
    // Targets of phrases: a field's position in fields(), or one of these.
    static constexpr int kDescription = -1;
    static constexpr int kNever = -2;
    static constexpr int kAvoid = -3;
    static constexpr int kConfirm = -4;
    static constexpr int kShort = -5;
    static constexpr int kLong = -6;
    static constexpr int kLimitBefore = -7;
    static constexpr int kLimitAfter = -8;

    struct DescriptionSize {
        QString id;
        int length = 0;
    };

    // Reads "\data\guessfill.ini" of the program folder; an empty vocabulary
    // (that guesses nothing) when the file is missing.
    static GuessVocabulary load(const AppContext &context);
    static GuessVocabulary loadFile(const QString &programFolder, const QString &fileName);
    // The file's text, for tests.
    static GuessVocabulary fromText(const QString &text);

    bool isEmpty() const { return m_fields.isEmpty(); }
    const QVector<Field> &fields() const { return m_fields; }
    int fieldIndex(const QString &id) const { return m_fieldIndex.value(id, -1); }
    // The field an input of this kind takes when its words say nothing more; -1 for none.
    int kindDefault(Kind kind) const { return m_kindDefault.value(int(kind), -1); }
    // The field an autocomplete token names; -1 for none.
    int autocompleteField(const QString &token) const { return m_autocomplete.value(token, -1); }
    bool autocompleteNever(const QString &token) const { return m_autocompleteNever.contains(token); }

    // Targets of a squashed phrase (null when it is none).
    const QVector<int> *phrase(QStringView squashed) const;
    // Every phrase, and the phrases ending in "*" as prefixes, for matching
    // a character at a time.
    const GuessPhraseIndex &index() const { return m_index; }

    // Description variants, shortest first, and the variants to take
    // without a known limit.
    const QVector<DescriptionSize> &descriptionSizes() const { return m_sizes; }
    QString descriptionLine() const { return m_descLine; }
    QString descriptionArea() const { return m_descArea; }
    QString descriptionShort() const { return m_descShort; }
    QString descriptionLong() const { return m_descLong; }
    bool isDescription(const QString &id) const;

    // The group names a normalised option text belongs to.
    QStringList sameGroups(const QString &normalised) const { return m_same.values(normalised); }

    // Lower case, accents dropped, words split at every non-letter and at
    // camelCase and letter/digit changes: "siteURL2" -> {"site", "url", "2"}.
    static QStringList words(const QString &text);
    // The same words written one after another in `letters`, word i ending
    // at ends[i]: what the guess reads thousands of times per page, without
    // a string per word. `run` is reused from call to call.
    struct WordRun {
        QString letters;
        QVarLengthArray<qsizetype, 16> ends;
    };
    static void splitWords(const QString &text, WordRun &run);
    // Words written together.
    static QString squash(const QString &text) { return words(text).join(QString()); }

private:
    void addPhrases(const QString &list, int target);

    QVector<Field> m_fields;
    QHash<QString, int> m_fieldIndex;
    QHash<int, int> m_kindDefault;
    QHash<QString, int> m_autocomplete;
    QStringList m_autocompleteNever;
    GuessPhraseIndex m_index;
    QVector<DescriptionSize> m_sizes;
    QString m_descLine, m_descArea, m_descShort, m_descLong;
    QMultiHash<QString, QString> m_same;
};
