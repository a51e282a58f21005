/*
 * Exercises the guess-fill pipeline: how the vocabulary splits text into words, which vocabulary
 * field one control gets, how a whole form or page is guessed and planned into fills, how select
 * options, written length limits and word-boundary cuts are handled, and how choices made by hand
 * are learned and replayed. Most cases build a control from one corpus-style line through the
 * helper control, which writes a throwaway form file and reads it back with GuessCorpus, so the
 * corpus parser takes part in those tests. The vocabulary and the corpus value table are each
 * loaded once and shared by every test. Lookups made by lookupIn hold their table by reference, so
 * the table must outlive them. corpus() runs the fixture forms as regression cases with a
 * nine-tenths floor.
 */
#include "GuessCorpus.h"
#include "workspace/autofill/FittingValues.h"
#include "workspace/autofill/GuessFill.h"
#include "workspace/autofill/GuessVocabulary.h"
#include "workspace/autofill/LearnedChoices.h"
#include "workspace/browser/DocumentSnapshot.h"

#include <QDir>
#include <QtTest>

namespace {

// Built on first use through a function-local static, so every test reads the same const instance;
// the file is looked up under the parent of the source data directory.
const GuessVocabulary &vocabulary()
{
    static const GuessVocabulary loaded = GuessVocabulary::loadFile(
        QDir(QStringLiteral(QUILLMARK_SOURCE_DATA "/..")).absolutePath(), QStringLiteral("\\data\\guessfill.ini"));
    return loaded;
}

// "input email", "textarea", "select" and key=value words, as the corpus writes controls.
SnapshotElement control(const QString &line)
{
    // Runs the full corpus loader on a one-form file, so the element is built exactly as fixture
    // forms build theirs. The temporary directory and file go away when the lambda returns, which
    // is after loading has finished.
    const QVector<GuessCorpusForm> forms = [&] {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("one.form")));
        file.open(QIODevice::WriteOnly);
        file.write("form one\n" + line.toUtf8() + "\n");
        file.close();
        return GuessCorpus::load(dir.path());
    }();
    // A line the loader rejects yields a default element; elementField relies on its empty ref to
    // report the bad line.
    if (forms.isEmpty() || forms.first().document.elements.isEmpty())
        return {};
    return forms.first().document.elements.first();
}

// Loaded once like the vocabulary; maps value names such as Website_URL to the text that would be
// filled in.
const QHash<QString, QString> &corpusValues()
{
    static const QHash<QString, QString> values =
        GuessCorpus::loadValues(QStringLiteral(QUILLMARK_FIXTURES "/guess/values.ini"));
    return values;
}

// The lambda captures values by reference, not by copy, so the hash must live as long as the
// lookup; the static table and the tests' local tables both do. A missing name gives nullopt,
// while a present but empty value comes back as an empty string, which
// fieldsWithoutValueAreLeftOut depends on.
ValueLookup lookupIn(const QHash<QString, QString> &values)
{
    return [&values](const QString &id) -> std::optional<QString> {
        const auto found = values.constFind(id);
        return found == values.constEnd() ? std::nullopt : std::optional<QString>(found.value());
    };
}

} // namespace

class TestGuessFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vocabularyLoads()
    {
        QVERIFY(!vocabulary().isEmpty());
        QVERIFY(vocabulary().fieldIndex(QStringLiteral("Website_URL")) >= 0);
        // Pins how many description sizes the data file declares; changing that list there needs
        // this count changed too.
        QCOMPARE(vocabulary().descriptionSizes().size(), 5);
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // A lower-to-upper change and a letter-to-digit change both split, and words come back
        // lower-cased: "siteURL2" gives site, url, 2.
        QTest::newRow("camel case") << "siteURL2" << QStringList{"site", "url", "2"};
        // Accents are stripped, so "Título" becomes titulo, but ß is kept as a letter of its own.
        QTest::newRow("accents dropped") << "Título, Straße" << QStringList{"titulo", "straße"};
        // Hyphen, underscore and brackets all split, so even a single letter such as "e" stands as
        // a word.
        QTest::newRow("separators") << "e-mail_address[1]" << QStringList{"e", "mail", "address", "1"};
        // Letters outside the Latin script are kept and lower-cased too.
        QTest::newRow("cyrillic") << "Ваше Имя" << QStringList{"ваше", "имя"};
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(GuessVocabulary::words(text), expected);
    }

    // Each row is one corpus control line and the field id expected for it, or empty where no
    // field may be guessed.
    void elementField_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // Order of trust: autocomplete, then input type, then words.
        QTest::newRow("autocomplete beats words") << "input text autocomplete=given-name label=\"Name\""
                                                  << "Contact_First_Name";
        // The section and billing tokens are passed over, so postal-code alone decides the field.
        QTest::newRow("autocomplete section token") << "input text autocomplete=\"section-a billing postal-code\""
                                                    << "Company_Zip";
        QTest::newRow("email type without words") << "input email name=x1" << "Contact_Email";
        // An url input is held to Website fields; words only choose among them, so "RSS feed"
        // refines it while "Company" cannot move it to another kind.
        QTest::newRow("url type refined by words") << "input url label=\"RSS feed\"" << "Website_RSS_URL";
        QTest::newRow("url type ignores other kinds") << "input url label=\"Company\"" << "Website_URL";
        QTest::newRow("label") << "input text label=\"Site title\"" << "Website_Title";
        QTest::newRow("placeholder") << "input text placeholder=\"Your e-mail\"" << "Contact_Email";
        // A name written as one word is still split against the vocabulary; the expected id is
        // spelled in lower case as the vocabulary has it.
        QTest::newRow("name written together") << "input text name=companyname" << "company_name";
        QTest::newRow("german compound") << "textarea label=\"Projektbeschreibung\"" << "Char_Desc_250";
        QTest::newRow("longer phrase wins") << "input text label=\"E-mail address\"" << "Contact_Email";
        // maxlength 100 picks Char_Desc_80 rather than a longer variant, and a limit written in
        // the label, as in the next row, does the same work.
        QTest::newRow("limit picks variant") << "textarea label=\"Description\" maxlength=100" << "Char_Desc_80";
        QTest::newRow("written limit picks variant") << "textarea label=\"Beschreibung (max. 450 Zeichen)\""
                                                     << "Char_Desc_450";
        // The qualifying word sets the variant: "Short" gives Char_Desc_80, "Detailed" gives
        // Char_Desc_2000.
        QTest::newRow("short description") << "input text label=\"Short description\"" << "Char_Desc_80";
        QTest::newRow("long description") << "textarea label=\"Detailed description\"" << "Char_Desc_2000";
        QTest::newRow("russian") << "input text label=\"Название сайта\"" << "Website_Title";
        QTest::newRow("polish") << "input text label=\"Słowa kluczowe\"" << "Keywords";
        // Never guessed.
        QTest::newRow("password") << "input password name=email" << "";
        QTest::newRow("hidden input") << "input hidden name=email" << "";
        QTest::newRow("file") << "input file label=\"Logo\"" << "";
        // A captcha word in the name vetoes the field even with a clear label.
        QTest::newRow("captcha") << "input text name=captcha_email label=\"E-mail\"" << "";
        QTest::newRow("terms") << "input text label=\"I agree to the terms of service\"" << "";
        // The hidden and readonly flags on an otherwise clear text input block guessing.
        QTest::newRow("hidden by style") << "input text label=\"Website\" hidden" << "";
        QTest::newRow("read only") << "input text label=\"Website\" readonly" << "";
        QTest::newRow("password autocomplete") << "input text autocomplete=new-password label=\"Site\"" << "";
        // Unclear or no field at all.
        QTest::newRow("two fields alike") << "input text label=\"Company name\" name=first_name" << "";
        QTest::newRow("search box") << "input text placeholder=\"Search\"" << "";
        QTest::newRow("message") << "textarea label=\"Your message\"" << "";
        QTest::newRow("no words") << "input text name=f12" << "";
    }
    void elementField()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const SnapshotElement element = control(line);
        // Fails with the line itself when the corpus loader did not accept it.
        QVERIFY2(!element.ref.isEmpty(), qPrintable(line));
        QCOMPARE(GuessElementField(element, vocabulary()).fieldId, expected);
    }

    void onceEachFieldPerFormButConfirmation()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("f.form")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Elements are numbered from 0 in the order written here.
        file.write("form f\n"
                   "input text label=\"E-mail\"\n"
                   "input text label=\"Confirm e-mail\"\n"
                   "input text label=\"Your e-mail address\"\n"
                   "input url label=\"Site URL\"\n"
                   "input url label=\"Retype URL\"\n"
                   "input text label=\"Site title\"\n"
                   "input text label=\"Title\"\n"
                   "input text label=\"Confirm site title\"\n");
        file.close();
        const QVector<GuessCorpusForm> forms = GuessCorpus::load(dir.path());
        QCOMPARE(forms.size(), 1);
        // Form 0 is the only form in the file.
        const FormGuess guess = GuessForm(forms.first().document, 0, vocabulary(), lookupIn(corpusValues()));
        QHash<int, QString> got;
        // Elements absent from guess.fields read back as empty strings from got.
        for (const GuessedField &field : guess.fields)
            got.insert(field.element, field.valueName);
        // The surest element of each field gets it; a confirmation box repeats it.
        QCOMPARE(got.value(0), QString());
        QCOMPARE(got.value(1), QStringLiteral("Contact_Email"));
        QCOMPARE(got.value(2), QStringLiteral("Contact_Email"));
        QCOMPARE(got.value(3), QStringLiteral("Website_URL"));
        QCOMPARE(got.value(4), QStringLiteral("Website_URL"));
        QCOMPARE(got.value(5), QStringLiteral("Website_Title"));
        QCOMPARE(got.value(6), QString());
        QCOMPARE(got.value(7), QString());
        // Only elements 1 to 5 get a field, so elements 0, 6 and 7 are not in guess.fields at all.
        QCOMPARE(guess.fields.size(), 5);
    }

    void fieldsWithoutValueAreLeftOut()
    {
        // The value name exists but holds nothing, so the lookup returns an empty string rather
        // than nullopt.
        QHash<QString, QString> values{{QStringLiteral("Website_URL"), QString()}};
        const SnapshotElement element = control(QStringLiteral("input url label=\"Site URL\""));
        SnapshotDocument document;
        document.readable = true;
        document.elements.append(element);
        // Form and position -1 put the element outside any form, and GuessForm is asked for form
        // -1 to match.
        document.elements.first().form = -1;
        document.elements.first().formPosition = -1;
        QVERIFY(GuessForm(document, -1, vocabulary(), lookupIn(values)).fields.isEmpty());
    }

    void selectOption_data()
    {
        // Options are written "value:text" and joined by "|"; a bare item such as "AT" has one
        // part only. expected is the chosen option's index, -1 for none.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        // Case and surrounding blanks are ignored: " business" meets "2: Business" at index 1.
        QTest::newRow("text, case and blanks") << "1:Arts|2: Business |3:Computers" << " business" << 1;
        QTest::newRow("value") << "GB:United Kingdom|DE:Germany" << "de" << 1;
        // The vocabulary links a country name to its names in other languages, and in the next row
        // to a country code.
        QTest::newRow("country name in another language") << "FR:Frankreich|DE:Deutschland" << "Germany" << 1;
        QTest::newRow("country code for a name") << "AT|DE|CH" << "Germany" << 1;
        QTest::newRow("language") << "es:Español|en:Inglés" << "English" << 1;
        // "Y" matches "Yes" at index 1, not "No" or the value 0.
        QTest::newRow("yes as one") << "0:No|1:Yes" << "Y" << 1;
        QTest::newRow("ja for yes") << "Nein|Ja" << "Yes" << 1;
        QTest::newRow("no near match") << "Arts|Science" << "Business" << -1;
        // "1" is close to both "Y" and "Yes", so the tie gives -1 instead of a pick.
        QTest::newRow("two near matches") << "Y|Yes" << "1" << -1;
        // An empty value never matches, not even the empty first option.
        QTest::newRow("empty value") << "|A" << "" << -1;
    }
    void selectOption()
    {
        QFETCH(QString, options);
        QFETCH(QString, value);
        QFETCH(int, expected);
        const SnapshotElement element = control(QStringLiteral("select options=\"%1\"").arg(options));
        QCOMPARE(MatchSelectOption(element.options, value, vocabulary()), expected);
    }

    void writtenLimit_data()
    {
        QTest::addColumn<QString>("text");
        // -1 means no character limit is written in the text.
        QTest::addColumn<int>("expected");
        QTest::newRow("max before") << "Description (max. 200)" << 200;
        QTest::newRow("unit after") << "Description, 200 chars" << 200;
        QTest::newRow("both") << "max. 250 characters" << 250;
        // In a range the upper bound is the limit.
        QTest::newRow("range") << "25-250 characters" << 250;
        QTest::newRow("german") << "Beschreibung (höchstens 300 Zeichen)" << 300;
        QTest::newRow("french") << "300 caractères maximum" << 300;
        QTest::newRow("polish") << "Opis (maksymalnie 150 znaków)" << 150;
        QTest::newRow("russian") << "Описание (до 200 символов)" << 200;
        // A number that counts keywords rather than characters is not a limit, nor is a bare 10
        // with no unit in the next row.
        QTest::newRow("count of items") << "Keywords (max 5 keywords)" << -1;
        QTest::newRow("small bare number") << "Keywords (max 10)" << -1;
        QTest::newRow("none") << "Description" << -1;
    }
    void writtenLimit()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(WrittenLengthLimit(text, vocabulary()), expected);
    }

    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << "one two" << 7 << "one two";
        // "one two three" at 7 stops exactly after "two", so nothing is backed off.
        QTest::newRow("at a word end") << "one two three" << 7 << "one two";
        // Ten units end inside "three" ("one two th"), so the cut backs up to the last whole word.
        QTest::newRow("inside a word") << "one two three" << 10 << "one two";
        // Six units give "one, t"; backing to the word end leaves "one," and the trailing comma is
        // dropped too.
        QTest::newRow("trailing comma") << "one, two" << 6 << "one";
        // A single word longer than the limit is cut hard at the limit.
        QTest::newRow("one long word") << "abcdefghij" << 4 << "abcd";
        QTest::newRow("no limit") << "one two" << -1 << "one two";
        // The third and fourth UTF-16 units form one surrogate pair, so a cut at 3 would split it
        // and the pair is dropped whole.
        QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("ab\U0001F600") << 3 << "ab";
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(CutAtWordBoundary(text, limit), expected);
    }

    void fitDescription()
    {
        // Texts of 40, 78 and 240 characters for the 45, 80 and 250 variants.
        QHash<QString, QString> values{{QStringLiteral("Char_Desc_45"), QString(40, QLatin1Char('a'))},
                                       {QStringLiteral("Char_Desc_80"), QString(78, QLatin1Char('b'))},
                                       {QStringLiteral("Char_Desc_250"), QString(240, QLatin1Char('c'))}};
        const ValueLookup lookup = lookupIn(values);
        // The longest variant that fits, whichever was asked for.
        FittedValue fitted = FitValue(QStringLiteral("Char_Desc_250"), values.value("Char_Desc_250"), 100, lookup,
                                      vocabulary());
        // At limit 100 the 240-character text is too long and 78 beats 40, so Char_Desc_80 is used
        // whole and not marked shortened.
        QCOMPARE(fitted.valueName, QStringLiteral("Char_Desc_80"));
        QCOMPARE(fitted.text.size(), 78);
        QVERIFY(!fitted.shortened);
        // None fits: the shortest is cut.
        fitted = FitValue(QStringLiteral("Char_Desc_80"), values.value("Char_Desc_80"), 30, lookup, vocabulary());
        // At limit 30 even the 40-character text is too long, so the shortest variant is cut to
        // 30; being one long word it is cut hard.
        QCOMPARE(fitted.valueName, QStringLiteral("Char_Desc_45"));
        QCOMPARE(fitted.text.size(), 30);
        QVERIFY(fitted.shortened);
        // Any other field is cut where it stands.
        fitted = FitValue(QStringLiteral("Website_Title"), QStringLiteral("Bright Quill tools"), 12, lookup,
                          vocabulary());
        // The 12-character limit ends right after "Quill", so the cut keeps two whole words.
        QCOMPARE(fitted.text, QStringLiteral("Bright Quill"));
        QVERIFY(fitted.shortened);
    }

    // The whole corpus as regression cases: no guess may be wrong, and the
    // forms keep their expected fields.
    void corpus()
    {
        QString error;
        // The loader fills error when it returns no forms, and the check below prints it.
        const QVector<GuessCorpusForm> forms = GuessCorpus::load(QStringLiteral(QUILLMARK_FIXTURES "/guess"), &error);
        QVERIFY2(!forms.isEmpty(), qPrintable(error));
        const ValueLookup lookup = lookupIn(corpusValues());
        int right = 0;
        int expected = 0;
        for (const GuessCorpusForm &form : forms) {
            const FormGuess guess = GuessForm(form.document, 0, vocabulary(), lookup);
            for (const GuessedField &field : guess.fields) {
                // expected holds one value name per element; an empty one means the element must
                // stay unguessed, so any guess there fails.
                const QString &wanted = form.expected[field.element];
                QVERIFY2(field.valueName == wanted,
                         qPrintable(QStringLiteral("%1: %2 got %3 instead of \"%4\"")
                                        .arg(form.title, form.document.elements[field.element].name,
                                             field.valueName, wanted)));
                // A wrong guess has already stopped the test, so right counts only correct
                // guesses.
                ++right;
            }
            // Only elements with a non-empty expected name count toward the target.
            for (const QString &wanted : form.expected)
                expected += wanted.isEmpty() ? 0 : 1;
        }
        // Nine tenths in integer arithmetic: 25 expected needs 225 / 10 = 22 right.
        QVERIFY2(right >= expected * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(right).arg(expected)));
    }

    void pageChoosesTheFormWithMostFields()
    {
        // The search form's only control carries a site-title label, so form "a" can get one
        // guessed field while form "b" gets two.
        SnapshotElement search = control(QStringLiteral("input text label=\"Site title\""));
        SnapshotElement title = control(QStringLiteral("input text label=\"Site title\""));
        SnapshotElement url = control(QStringLiteral("input url label=\"Site URL\""));
        DocumentSnapshot page;
        SnapshotDocument top;
        top.readable = true;
        // The third brace value equals the number of elements each form lists, and the list holds
        // their indices in top.elements.
        top.forms = {SnapshotForm{QStringLiteral("a"), QString(), 1, {0}},
                     SnapshotForm{QStringLiteral("b"), QString(), 2, {1, 2}}};
        // Each element gets its own ref before all three go into one document.
        search.ref = QStringLiteral("r1");
        title.ref = QStringLiteral("r2");
        url.ref = QStringLiteral("r3");
        search.form = 0;
        search.formPosition = 0;
        title.form = 1;
        title.formPosition = 0;
        url.form = 1;
        url.formPosition = 1;
        top.elements = {search, title, url};
        page.documents.append(top);
        const std::optional<FormGuess> guess = GuessPage(page, vocabulary(), lookupIn(corpusValues()));
        QVERIFY(guess);
        // guess->form indexes top.forms, so 1 is form "b", the one with more guessed fields.
        QCOMPARE(guess->form, 1);
        const QVector<PlannedFill> fills = PlanGuessFill(page, *guess);
        // One planned fill per guessed field of form "b": the title first, the URL last.
        QCOMPARE(fills.size(), 2);
        QVERIFY(fills.first().guessed);
        // NoFrameName marks the top document rather than a named frame.
        QCOMPARE(fills.first().target.frameName, DocumentSnapshot::NoFrameName());
        QCOMPARE(fills.last().text, corpusValues().value("Website_URL"));
    }

    // Choices made by hand are learned with marked value names and set again.
    void learnedChoices()
    {
        // Builds elements by hand, flagged as described, with the current value, checked state and
        // whether the choice was changed.
        auto choice = [](const QString &name, const QString &tag, const QString &type, const QString &value,
                         bool checked, bool changed) {
            SnapshotElement element;
            element.name = name;
            element.tag = tag;
            element.type = type;
            element.described = true;
            element.currentValue = value;
            element.checked = checked;
            element.choiceChanged = changed;
            return element;
        };
        // title is already recorded; cat, agree and the paid/free radio group were changed by
        // hand; news was left alone and pw is a password.
        QVector<SnapshotElement> elements{
            choice("title", "INPUT", "text", "", false, false),
            choice("cat", "SELECT", "select-one", "7,8", false, true),
            choice("agree", "INPUT", "checkbox", "yes", true, true),
            choice("news", "INPUT", "checkbox", "yes", false, false),
            choice("plan", "INPUT", "radio", "free", false, true),
            choice("plan", "INPUT", "radio", "paid", true, true),
            choice("pw", "INPUT", "password", "", false, false)};
        // The chosen option's value holds a comma, which the learned value name must not carry.
        elements[1].options = {{"1", "Arts"}, {"7,8", "Business, Finance"}};
        DocumentSnapshot page;
        SnapshotDocument top;
        top.readable = true;
        // The element count is set now and the indices are appended in the loop below.
        SnapshotForm form{QStringLiteral("add"), QString(), int(elements.size()), {}};
        for (int i = 0; i < elements.size(); ++i) {
            elements[i].ref = QStringLiteral("r%1").arg(i);
            elements[i].form = 0;
            elements[i].formPosition = i;
            form.elements.append(i);
        }
        top.forms = {form};
        top.elements = elements;
        page.documents.append(top);

        // The recorded macro already holds the title pair, for form "Add" at position 0 with seven
        // elements.
        clsMacro recorded;
        recorded.FormName = QStringLiteral("Add");
        recorded.FormLength = qint16(elements.size());
        recorded.FormOrder = 0;
        recorded.SetNameValue(QStringLiteral("title"), QStringLiteral("Website_Title"));
        AddLearnedChoices(recorded, page, DocumentSnapshot::NoFrameName());
        // Four pairs: title plus one each for cat, agree and the plan group; news and pw add
        // nothing. As read here, pair indices start at 1, so 2 is cat and 4 is plan.
        QCOMPARE(recorded.NameValueCount(), 4);
        QString field, value;
        QVERIFY(recorded.GetNameValue(2, field, value));
        QCOMPARE(field, QStringLiteral("cat"));
        QVERIFY(IsChoiceValueName(value));
        QVERIFY(!value.contains(QLatin1Char(','))); // a stored pair is split at commas
        QVERIFY(recorded.GetNameValue(4, field, value));
        QCOMPARE(field, QStringLiteral("plan"));

        // Only learned choices plan a fill; the title pair gives none, which leaves three.
        const QVector<PlannedFill> fills = [&] {
            QVector<PlannedFill> result;
            for (const clsMacro::NameValue &pair : recorded.NameValues())
                if (const auto fill = PlanChoice(page, recorded, pair))
                    result.append(*fill);
            return result;
        }();
        QCOMPARE(fills.size(), 3);
        // A select is set by its option value; the checkbox and the checked radio button are set
        // with "1".
        QCOMPARE(fills[0].text, QStringLiteral("7,8"));
        QCOMPARE(fills[1].target.element, 2);
        QCOMPARE(fills[1].text, QStringLiteral("1"));
        QCOMPARE(fills[2].target.element, 5); // the radio button of the learned value
        QCOMPARE(fills[2].text, QStringLiteral("1"));
    }

    void snapshotKeepsDescriptions()
    {
        // Every description field is given a non-empty value so that each one is checked after the
        // JSON round trip.
        SnapshotElement element = control(
            QStringLiteral("select name=c label=\"Category\" maxlength=9 required options=\"1:Arts|2:Business\""));
        element.placeholder = QStringLiteral("p");
        element.autocomplete = QStringLiteral("country");
        element.ariaLabel = QStringLiteral("a");
        element.title = QStringLiteral("t");
        // Outside any form.
        element.form = -1;
        element.formPosition = -1;
        DocumentSnapshot page;
        SnapshotDocument top;
        top.readable = true;
        top.elements = {element};
        page.documents.append(top);
        // toJson and then fromJson must give back each description unchanged.
        const std::optional<DocumentSnapshot> read = DocumentSnapshot::fromJson(page.toJson());
        QVERIFY(read);
        const SnapshotElement &back = read->documents.first().elements.first();
        QVERIFY(back.described);
        QCOMPARE(back.label, QStringLiteral("Category"));
        QCOMPARE(back.placeholder, QStringLiteral("p"));
        QCOMPARE(back.autocomplete, QStringLiteral("country"));
        QCOMPARE(back.ariaLabel, QStringLiteral("a"));
        QCOMPARE(back.title, QStringLiteral("t"));
        QCOMPARE(back.maxLength, 9);
        QVERIFY(back.required);
        QCOMPARE(back.options, element.options);

        // A description of the wrong shape makes the whole answer unreadable.
        QByteArray json = page.toJson();
        // "m" is the key holding maxLength here; turning its number into a string must make
        // fromJson reject the whole snapshot.
        json.replace("\"m\":9", "\"m\":\"9\"");
        QVERIFY(!DocumentSnapshot::fromJson(json));
    }
};

// Runs the test object under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGuessFill)
#include "tst_guessfill.moc"
