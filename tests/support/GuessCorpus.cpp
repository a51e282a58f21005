/*
 * Reads the hand-written guess corpus into snapshot documents. load walks every *.form file in
 * name order and opens a GuessCorpusForm at each "form" line. Each later control line becomes one
 * element through splitLine and addControl. Element refs g1, g2, … are numbered across all files,
 * and each element's expected field sits at the same index of expected. Once every file is read,
 * each document's textEntries lists its text-entry elements. loadValues reads key=value lines into
 * a hash.
 */
#include "GuessCorpus.h"

#include <QDir>
#include <QFile>

namespace {

// Splits "input text name=a label=\"Your name\"" into its words, quotes kept together.
QStringList splitLine(const QString &line, bool &ok)
{
    // Quote marks toggle quoting and are dropped, and whitespace outside quotes ends a word. For
    // example, label="Your name" becomes the single word label=Your name.
    QStringList parts;
    QString current;
    bool quoted = false;
    // Marks a started word, so an empty quoted value such as label="" still yields a word.
    bool any = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (c.isSpace() && !quoted) {
            if (any)
                parts.append(current);
            current.clear();
            any = false;
            continue;
        }
        current.append(c);
        any = true;
    }
    if (any)
        parts.append(current);
    // An unclosed quote makes the whole line unreadable.
    ok = !quoted;
    return parts;
}

// Returns false for an unknown control, an input without a type, or an unknown attribute, and load
// then rejects the line. Elements are described by default until their type says otherwise.
bool addControl(GuessCorpusForm &form, const QStringList &parts, int serial)
{
    SnapshotElement element;
    element.ref = QStringLiteral("g%1").arg(serial);
    element.described = true;
    // Index of the first attribute word: 2 after "input TYPE", 1 otherwise.
    int first = 1;
    const QString control = parts[0].toLower();
    if (control == QLatin1String("input")) {
        if (parts.size() < 2)
            return false;
        element.tag = QStringLiteral("INPUT");
        element.type = parts[1].toLower();
        first = 2;
    } else if (control == QLatin1String("textarea")) {
        element.tag = QStringLiteral("TEXTAREA");
        element.type = QStringLiteral("textarea");
    } else if (control == QLatin1String("select")) {
        element.tag = QStringLiteral("SELECT");
        element.type = QStringLiteral("select-one");
    } else {
        return false;
    }
    QString expected;
    for (int i = first; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // A word without "=" is a flag. Its key is the whole word and its value is empty.
        const QString key = equals < 0 ? part : part.left(equals);
        const QString value = equals < 0 ? QString() : part.mid(equals + 1);
        // Repeated keys overwrite earlier ones. A maxlength that is not a number becomes 0.
        if (key == QLatin1String("name"))
            element.name = value;
        else if (key == QLatin1String("id"))
            element.id = value;
        else if (key == QLatin1String("label"))
            element.label = value;
        else if (key == QLatin1String("placeholder"))
            element.placeholder = value;
        else if (key == QLatin1String("autocomplete"))
            element.autocomplete = value;
        else if (key == QLatin1String("aria"))
            element.ariaLabel = value;
        else if (key == QLatin1String("title"))
            element.title = value;
        else if (key == QLatin1String("maxlength"))
            element.maxLength = value.toInt();
        else if (key == QLatin1String("hidden"))
            element.visible = false;
        else if (key == QLatin1String("readonly"))
            element.editable = false;
        else if (key == QLatin1String("required"))
            element.required = true;
        else if (key == QLatin1String("expect"))
            expected = value;
        else if (key == QLatin1String("options")) {
            // options="a|b:Text" gives (a, a) and (b, Text). Without a colon the word is both
            // value and text, and only the first colon splits.
            for (const QString &option : value.split(QLatin1Char('|'))) {
                const qsizetype colon = option.indexOf(QLatin1Char(':'));
                if (colon < 0)
                    element.options.append({option, option});
                else
                    element.options.append({option.left(colon), option.mid(colon + 1)});
            }
        } else {
            return false;
        }
    }
    // Types the page script reports with no description.
    if (element.tag == QLatin1String("INPUT")
        && QStringList{QStringLiteral("hidden"), QStringLiteral("password"), QStringLiteral("file"),
                       QStringLiteral("checkbox"), QStringLiteral("radio"), QStringLiteral("submit")}
               .contains(element.type)) {
        // These input types keep no label and are marked undescribed, even when the line gave a
        // label.
        element.described = false;
        element.label.clear();
    }
    // Only text, password and textarea elements are text entries.
    element.textEntry = element.type == QLatin1String("text") || element.type == QLatin1String("password")
        || element.type == QLatin1String("textarea");
    // Needs a form already opened, which load guarantees. Every element goes into the document's
    // first form at index 0. formPosition is the element's place within the form, and the form
    // lists document element indexes.
    SnapshotForm &owner = form.document.forms.first();
    element.form = 0;
    element.formPosition = int(owner.elements.size());
    owner.elements.append(int(form.document.elements.size()));
    owner.length = int(owner.elements.size());
    form.document.elements.append(element);
    // Kept in step with elements, so expected[i] belongs to element i.
    form.expected.append(expected);
    return true;
}

} // namespace

namespace GuessCorpus {

QVector<GuessCorpusForm> load(const QString &folder, QString *error)
{
    QVector<GuessCorpusForm> forms;
    const QDir dir(folder);
    int serial = 0;
    // Only plain files ending in .form, sorted by name, so the refs and the form order are
    // repeatable.
    for (const QString &name : dir.entryList({QStringLiteral("*.form")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            if (error)
                *error = name + QStringLiteral(": cannot be read");
            // Any failure drops every form read so far and returns an empty list.
            return {};
        }
        int lineNumber = 0;
        while (!file.atEnd()) {
            // Trimming removes indentation and CRLF, so blank, comment and indented lines read
            // alike.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++lineNumber;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1String("form "))) {
                GuessCorpusForm form;
                form.file = name;
                form.title = line.mid(5).trimmed();
                form.document.readable = true;
                // Each document gets a loopback URL derived from its file name.
                form.document.url = QStringLiteral("http://127.0.0.1/") + name;
                SnapshotForm documentForm;
                documentForm.name = form.title;
                form.document.forms.append(documentForm);
                forms.append(form);
                continue;
            }
            bool ok = false;
            const QStringList parts = splitLine(line, ok);
            // A control line needs a form opened earlier in the same file. A control before any
            // form line, or after the last form of a previous file, is rejected. serial only
            // advances when the earlier checks pass.
            if (!ok || parts.isEmpty() || forms.isEmpty() || forms.last().file != name
                || !addControl(forms.last(), parts, ++serial)) {
                if (error)
                    *error = QStringLiteral("%1:%2: cannot be read").arg(name).arg(lineNumber);
                return {};
            }
        }
    }
    // Filled after all files are read, when each document's elements are final.
    for (GuessCorpusForm &form : forms)
        for (int i = 0; i < form.document.elements.size(); ++i)
            if (form.document.elements[i].textEntry)
                form.document.textEntries.append(i);
    return forms;
}

// A missing file yields an empty hash. Only the first "=" splits, so values may contain "=". A
// later duplicate key replaces an earlier one.
QHash<QString, QString> loadValues(const QString &fileName)
{
    QHash<QString, QString> values;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips lines without "=" and lines with an empty key, such as "=x".
        if (line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

} // namespace GuessCorpus
