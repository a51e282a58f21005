// The guess fill measured on the hand-written form corpus: per form and in
// total, how many controls got the expected submit field, how many a wrong
// one and how many stayed empty. Not a speed benchmark: it counts answers.
#include "GuessCorpus.h"
#include "workspace/autofill/GuessFill.h"
#include "workspace/autofill/GuessVocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <cstdio>

// A plain program rather than a registered benchmark: it prints a table and two GOAL lines itself.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool verbose = args.contains(QStringLiteral("--verbose"));
    // The corpus folder comes from a macro given at compile time.
    const QString corpus = QStringLiteral(QUILLMARK_GUESS_CORPUS);
    QString error;
    const QVector<GuessCorpusForm> forms = GuessCorpus::load(corpus, &error);
    // An empty result is treated as a failure, and the program exits with 1.
    if (forms.isEmpty()) {
        std::fprintf(stderr, "No corpus in %s: %s\n", qPrintable(corpus), qPrintable(error));
        return 1;
    }
    const GuessVocabulary vocabulary =
        GuessVocabulary::loadFile(QStringLiteral(QUILLMARK_SOURCE_ROOT), QStringLiteral("\\data\\guessfill.ini"));
    const QHash<QString, QString> values = GuessCorpus::loadValues(corpus + QStringLiteral("/values.ini"));
    // Ids absent from values.ini give nullopt rather than an empty string.
    const ValueLookup lookup = [&values](const QString &id) -> std::optional<QString> {
        const auto found = values.constFind(id);
        return found == values.constEnd() ? std::nullopt : std::optional<QString>(found.value());
    };

    int elements = 0, expectedTotal = 0, right = 0, wrong = 0, missed = 0, keptEmpty = 0;
    std::printf("%-50s %6s %6s %6s %6s\n", "form", "total", "right", "wrong", "empty");
    for (const GuessCorpusForm &form : forms) {
        const FormGuess guess = GuessForm(form.document, 0, vocabulary, lookup);
        // Maps element index to the guessed field name; an element guessed twice keeps the last
        // name inserted.
        QHash<int, QString> got;
        for (const GuessedField &field : guess.fields)
            got.insert(field.element, field.valueName);
        int formRight = 0, formWrong = 0, formEmpty = 0;
        for (int i = 0; i < form.document.elements.size(); ++i) {
            // Expected names are indexed in step with the elements, so both lists must be the same
            // length.
            const QString &expected = form.expected[i];
            const QString answer = got.value(i);
            if (!expected.isEmpty())
                ++expectedTotal;
            // An empty answer counts in the form's empty column either way; in the totals it
            // counts as missed only when a field was expected. A non-empty answer where none was
            // expected counts as wrong.
            if (answer.isEmpty()) {
                ++formEmpty;
                expected.isEmpty() ? ++keptEmpty : ++missed;
            } else if (answer == expected) {
                ++formRight;
            } else {
                ++formWrong;
            }
            if (verbose && answer != expected)
                std::printf("    %-28s expected %-26s got %s\n", qPrintable(form.document.elements[i].name),
                            qPrintable(expected.isEmpty() ? QStringLiteral("-") : expected),
                            qPrintable(answer.isEmpty() ? QStringLiteral("-") : answer));
        }
        elements += int(form.document.elements.size());
        right += formRight;
        wrong += formWrong;
        std::printf("%-50s %6d %6d %6d %6d\n", qPrintable(form.title.left(50)), int(form.document.elements.size()),
                    formRight, formWrong, formEmpty);
    }
    // The empty total adds the missed and the rightly empty controls.
    std::printf("%-50s %6d %6d %6d %6d\n", "total", elements, right, wrong, missed + keptEmpty);
    std::printf("(%d controls expect a field; %d of them stayed empty; %d controls rightly stayed empty)\n",
                expectedTotal, missed, keptEmpty);

    // The wrong share is taken over all controls and the right share over controls that expect a
    // field: 15 wrong of 1,000 gives 0.015, a PASS; 350 right of 400 gives 0.875, a MISS.
    const double wrongShare = elements ? double(wrong) / elements : 0;
    const double rightShare = expectedTotal ? double(right) / expectedTotal : 0;
    std::printf("GOAL guess_wrong_share %.4f <= 0.02 %s\n", wrongShare, wrongShare <= 0.02 ? "PASS" : "MISS");
    std::printf("GOAL guess_right_share %.4f >= 0.90 %s\n", rightShare, rightShare >= 0.90 ? "PASS" : "MISS");
    // Exits with 0 even when a goal is missed; the outcome appears only in the GOAL lines.
    return 0;
}
