/*
 * Decides whether a stored macro fits a document, by page address or by form, and compares macros.
 * Addresses are compared with the scheme, one trailing slash and letter case ignored. Failing
 * that, a macro fits when the document's form at its FormOrder has the macro's form name (ignoring
 * case) and element count, and holds an element for each of the macro's field names. FormNames
 * keeps one lazily built index per form, so FindFittingMacro can test every macro of the engine
 * against one document and build each form's index at most once.
 */
#include "MacroMatching.h"

#include "workspace/browser/DocumentSnapshot.h"
#include "catalogue/clsSearchEngine.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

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
    // A null comparable text stands for a document without an address. Two empty addresses match
    // each other; an empty one never matches a real one.
    if (comparablePage.isNull() || url.isEmpty())
        return comparablePage.isNull() && url.isEmpty();
    return comparablePage == comparableURL(url);
}

// Hash of a text that ignores letter case the way QString::compare does, by
// code point, without making a folded copy.
size_t caseFoldedHash(QStringView text)
{
    // Accumulates hash * 31 plus each case-folded code point, joining surrogate pairs so a
    // character outside the basic plane folds as one. Names that differ only in case hash alike,
    // but different names may also collide, which is why contains compares the names again.
    size_t hash = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), text[++i].unicode());
        hash = hash * 31 + QChar::toCaseFolded(code);
    }
    return hash;
}

// The element names of each form of a document, looked up ignoring case.
// A form's index is built on first use: sorted (hash, element) entries, so a
// large form costs one pass and no copies of its names.
class FormNames
{
public:
    // One empty slot per form, filled on first lookup.
    explicit FormNames(const SnapshotDocument &document) : m_document(document), m_indices(document.forms.size()) {}

    bool contains(int formIndex, const QString &name)
    {
        const Index &index = indexOf(formIndex);
        const size_t hash = caseFoldedHash(name);
        // Element indices are never negative, so Entry{hash, -1} sorts before every real entry
        // with that hash. lower_bound therefore lands on the first of them.
        auto it = std::lower_bound(index.begin(), index.end(), Entry{hash, -1});
        for (; it != index.end() && it->hash == hash; ++it)
            if (m_document.elements[it->element].name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

private:
    struct Entry {
        size_t hash;
        int element;
        bool operator<(const Entry &other) const
        {
            return hash != other.hash ? hash < other.hash : element < other.element;
        }
    };
    using Index = std::vector<Entry>;

    const Index &indexOf(int formIndex)
    {
        // m_indices is sized once in the constructor and never resized, so this reference and the
        // returned index stay valid.
        std::optional<Index> &slot = m_indices[formIndex];
        if (!slot) {
            Index index;
            const QVector<int> &elements = m_document.forms[formIndex].elements;
            index.reserve(size_t(elements.size()));
            for (int element : elements)
                index.push_back({caseFoldedHash(m_document.elements[element].name), element});
            std::sort(index.begin(), index.end());
            slot = std::move(index);
        }
        return *slot;
    }

    const SnapshotDocument &m_document;
    std::vector<std::optional<Index>> m_indices;
};

bool fitsByForm(const clsMacro &macro, const SnapshotDocument &document, FormNames &names)
{
    // A FormOrder outside the document's forms never fits.
    if (macro.FormOrder < 0 || macro.FormOrder >= document.forms.size())
        return false;
    const SnapshotForm &form = document.forms[macro.FormOrder];
    if (form.name.compare(macro.FormName, Qt::CaseInsensitive) != 0 || form.length != macro.FormLength)
        return false;
    // Every field name of the macro must name an element of that form. A macro without pairs fits
    // on its name and length alone.
    for (const clsMacro::NameValue &pair : macro.NameValues())
        if (!names.contains(macro.FormOrder, pair.fieldName))
            return false;
    return true;
}

// The document's address in comparable form; a null text stands for an empty address.
QString comparablePageURL(const SnapshotDocument &document)
{
    // An empty address becomes a null text so that comparableURLsMatch can tell that no address
    // was given.
    return document.url.isEmpty() ? QString() : comparableURL(document.url);
}

bool fits(const clsMacro &macro, const QString &comparablePage, const SnapshotDocument &document, FormNames &names)
{
    // The address is tried first; the form test, which may build an index, runs only when the
    // address does not match.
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
    // Counts must match first. Then every pair of `macro` must find the same value under its field
    // name in `other`.
    if (macro.NameValueCount() != other.NameValueCount())
        return false;
    QHash<QString, QString> otherPairs;
    for (const clsMacro::NameValue &pair : other.NameValues())
        otherPairs.insert(pair.fieldName, pair.valueName);
    for (const clsMacro::NameValue &pair : macro.NameValues()) {
        const auto it = otherPairs.constFind(pair.fieldName);
        if (it == otherPairs.constEnd() || *it != pair.valueName)
            return false;
    }
    // Once the pairs agree, any one of a matching address, form name, element count or form order
    // is enough.
    return URLsMatch(macro.URL, other.URL) || macro.FormName.compare(other.FormName, Qt::CaseInsensitive) == 0
        || macro.FormLength == other.FormLength || macro.FormOrder == other.FormOrder;
}

bool ValidForDocument(const clsMacro &macro, const SnapshotDocument &document)
{
    // An unreadable document fits no macro.
    if (!document.readable)
        return false;
    FormNames names(document);
    return fits(macro, comparablePageURL(document), document, names);
}

int FindFittingMacro(const clsSearchEngine &engine, const SnapshotDocument &document)
{
    // Macros are numbered from 1, so 0 means that none fits. The first fitting macro in engine
    // order wins.
    if (!document.readable)
        return 0;
    const QString page = comparablePageURL(document);
    // One FormNames serves every macro, so each form's index is built at most once in this call.
    FormNames names(document);
    for (int i = 1; i <= engine.MacroCount(); ++i)
        if (fits(*engine.Macro(i), page, document, names))
            return i;
    return 0;
}

} // namespace MacroMatching
