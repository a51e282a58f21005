/*
 * Decides whether a recorded macro fits a page snapshot, by address or by form. An address match
 * compares both addresses without scheme, one final slash or letter case. A form match needs the
 * form at the macro's FormOrder to have the macro's name (in any case) and length, and to hold an
 * element for every field the macro fills. FormNames builds each form's set of case-folded element
 * names at most once per call, so FindFittingMacro's walk over an engine's macros does not rebuild
 * them.
 */
#include "MacroMatching.h"

#include "DocumentSnapshot.h"
#include "catalogue/clsSearchEngine.h"

#include <QHash>
#include <QSet>

namespace {

// The part of an address that identifies the page: no scheme, no final "/", lower case.
QString comparableURL(const QString &url)
{
    QString text = url;
    const int scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text.remove(0, scheme + 3);
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text.toLower();
}

bool comparableURLsMatch(const QString &comparablePage, const QString &url)
{
    // An empty address matches only another empty one; a null comparablePage is how an empty
    // document address arrives.
    if (comparablePage.isNull() || url.isEmpty())
        return comparablePage.isNull() && url.isEmpty();
    return comparablePage == comparableURL(url);
}

// Case-folded names of one form's elements, built on first use.
class FormNames
{
public:
    explicit FormNames(const SnapshotDocument &document) : m_document(document) {}

    const QSet<QString> &of(int formIndex)
    {
        auto it = m_names.find(formIndex);
        if (it == m_names.end()) {
            QSet<QString> names;
            for (int index : m_document.forms[formIndex].elements)
                names.insert(m_document.elements[index].name.toCaseFolded());
            it = m_names.insert(formIndex, names);
        }
        return *it;
    }

private:
    const SnapshotDocument &m_document;
    QHash<int, QSet<QString>> m_names;
};

bool fitsByForm(const clsMacro &macro, const SnapshotDocument &document, FormNames &names)
{
    if (macro.FormOrder < 0 || macro.FormOrder >= document.forms.size())
        return false;
    const SnapshotForm &form = document.forms[macro.FormOrder];
    if (form.name.compare(macro.FormName, Qt::CaseInsensitive) != 0 || form.length != macro.FormLength)
        return false;
    const QSet<QString> &present = names.of(macro.FormOrder);
    // Only the macro's field names are checked; the form may have more elements than the macro
    // fills.
    for (const clsMacro::NameValue &pair : macro.NameValues())
        if (!present.contains(pair.fieldName.toCaseFolded()))
            return false;
    return true;
}

// The document's address in comparable form; a null text stands for an empty address.
QString comparablePageURL(const SnapshotDocument &document)
{
    return document.url.isEmpty() ? QString() : comparableURL(document.url);
}

bool fits(const clsMacro &macro, const QString &comparablePage, const SnapshotDocument &document, FormNames &names)
{
    return comparableURLsMatch(comparablePage, macro.URL) || fitsByForm(macro, document, names);
}

} // namespace

bool URLsMatch(const QString &url1, const QString &url2)
{
    if (url1.isEmpty() || url2.isEmpty())
        return url1.isEmpty() && url2.isEmpty();
    return comparableURL(url1) == comparableURL(url2);
}

namespace MacroMatching {

void Replace(clsMacro &macro, const clsMacro &cNewMacro)
{
    // Every member is part of the copy: pairs, name, form and address.
    macro = cNewMacro;
}

bool EqualsTo(const clsMacro &macro, const clsMacro &other)
{
    if (macro.NameValueCount() != other.NameValueCount())
        return false;
    // Pairs are compared by field name, not by position; a field name repeated in `other` keeps
    // only its last value.
    QHash<QString, QString> otherPairs;
    for (const clsMacro::NameValue &pair : other.NameValues())
        otherPairs.insert(pair.fieldName, pair.valueName);
    for (const clsMacro::NameValue &pair : macro.NameValues()) {
        const auto it = otherPairs.constFind(pair.fieldName);
        if (it == otherPairs.constEnd() || *it != pair.valueName)
            return false;
    }
    return URLsMatch(macro.URL, other.URL) || macro.FormName.compare(other.FormName, Qt::CaseInsensitive) == 0
        || macro.FormLength == other.FormLength || macro.FormOrder == other.FormOrder;
}

bool ValidForDocument(const clsMacro &macro, const SnapshotDocument &document)
{
    if (!document.readable)
        return false;
    FormNames names(document);
    return fits(macro, comparablePageURL(document), document, names);
}

int FindFittingMacro(const clsSearchEngine &engine, const SnapshotDocument &document)
{
    if (!document.readable)
        return 0;
    const QString page = comparablePageURL(document);
    FormNames names(document);
    // Macros are numbered from 1. The first that fits wins, and 0 means that none fits or that the
    // snapshot is unreadable.
    for (int i = 1; i <= engine.MacroCount(); ++i)
        if (fits(*engine.Macro(i), page, document, names))
            return i;
    return 0;
}

} // namespace MacroMatching
