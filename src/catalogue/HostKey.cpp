/*
 * Reduces addresses to host keys and uses them to find another engine with the same home-page
 * host, and turns pasted text into import addresses. GetURLHost drops a leading scheme found by
 * schemeLength and cuts at the first slash. The free FindDuplicateEngine scans the catalogue for
 * each look-up. HostKeyIndex instead groups engines by key, each with the order number it got when
 * appended, and keeps every group sorted by that number. That way the first entry that isn't the
 * asked id is the earliest such engine; a home-page change moves an engine to another group under
 * its old number.
 */
#include "HostKey.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/clsSearchEngine.h"
#include "core/AsciiText.h"

#include <algorithm>

namespace {
// Length of a leading scheme with its "://" ("http://", "ftp://"), or 0.
qsizetype schemeLength(QStringView address)
{
    qsizetype i = 0;
    while (i < address.size()) {
        const QChar c = address.at(i);
        const bool letter = isAsciiLetter(c.unicode());
        const bool other = isAsciiDigit(c.unicode()) || c == u'+' || c == u'-' || c == u'.';
        if (!(letter || (i > 0 && other)))
            break;
        ++i;
    }
    // Text that is only a word with no "://" after it, such as "a:b", has no scheme and gives 0.
    return i > 0 && address.mid(i).startsWith(u"://") ? i + 3 : 0;
}

// The position of the earliest "http://" or "https://" in `text`, or -1.
qsizetype findWebScheme(const QString &text)
{
    const qsizetype plain = text.indexOf(QLatin1String("http://"));
    const qsizetype secure = text.indexOf(QLatin1String("https://"));
    if (plain < 0)
        return secure;
    if (secure < 0)
        return plain;
    return std::min(plain, secure);
}
} // namespace

QString GetURLHost(const QString &address)
{
    QStringView rest(address);
    rest = rest.mid(schemeLength(rest));
    const qsizetype slash = rest.indexOf(u'/');
    return (slash < 0 ? rest : rest.left(slash)).toString();
}

std::optional<ImportURL> ParseImportURL(const QString &piece)
{
    QString text = piece;
    // Strips up to two line breaks in CR, LF, CR, LF order, each only if the text starts with it
    // at that step, so "\r\n\r\nx" and "\n\nx" both become "x".
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\r'), QChar(u'\n')})
        if (text.startsWith(c))
            text.remove(0, 1);
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only spaces are trimmed, not tabs; lower-casing follows, so address, name and home page all
    // come out in lower case.
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    text = text.mid(from, to - from).toLower();

    qsizetype start = findWebScheme(text);
    if (start < 0)
        start = text.indexOf(QLatin1String("www."));
    if (start < 0)
        return std::nullopt;

    ImportURL result;
    result.address = text.mid(start);

    QStringView name(result.address);
    if (const qsizetype scheme = name.indexOf(u"://"); scheme >= 0)
        name = name.mid(scheme + 3);
    if (const qsizetype www = name.indexOf(u"www."); www >= 0)
        name = name.mid(www + 4);
    if (const qsizetype slash = name.indexOf(u'/'); slash >= 0)
        name = name.left(slash);
    result.name = name.toString();

    // The address starts with a web scheme or with "www." (found above).
    const qsizetype hostStart = result.address.startsWith(QLatin1String("https://")) ? 8
                                : result.address.startsWith(QLatin1String("http://")) ? 7
                                                                                       : 0;
    const qsizetype slash = result.address.indexOf(u'/', hostStart);
    result.homePage = slash < 0 ? result.address : result.address.left(slash);
    return result;
}

const clsSearchEngine *FindDuplicateEngine(const EngineCatalogue &catalogue, const QString &address, qint32 id)
{
    const QString key = GetURLHost(address);
    const clsSearchEngine *found = nullptr;
    // The key of `address` is computed once; the loop stops at the first engine in catalogue order
    // that matches and has another id.
    for (int i = 0; i < catalogue.count() && !found; ++i) {
        const clsSearchEngine &engine = catalogue.at(i);
        if (engine.id() != id && GetURLHost(engine.BaseURL()) == key)
            found = &engine;
    }
    return found;
}

HostKeyIndex::HostKeyIndex(const EngineCatalogue &catalogue)
{
    m_byKey.reserve(catalogue.count());
    m_order.reserve(catalogue.count());
    // Order numbers follow the order in which forEachEngine visits the engines.
    catalogue.forEachEngine([this](const clsSearchEngine &engine) { appended(engine); });
}

const clsSearchEngine *HostKeyIndex::FindDuplicateEngine(const QString &address, qint32 id) const
{
    // An unknown key gives null at once.
    const auto it = m_byKey.constFind(GetURLHost(address));
    if (it == m_byKey.cend())
        return nullptr;
    // The list is ascending by order, so the first entry with another id is the earliest one.
    for (const Entry &entry : *it)
        if (entry.engine->id() != id)
            return entry.engine;
    return nullptr;
}

void HostKeyIndex::appended(const clsSearchEngine &engine)
{
    // Numbers grow by one with each append and are never reused, so later engines always sort
    // after earlier ones.
    const int order = m_next++;
    m_order.insert(&engine, order);
    m_byKey[GetURLHost(engine.BaseURL())].append({order, &engine});
}

void HostKeyIndex::baseURLChanged(const clsSearchEngine &engine, const QString &oldBaseURL)
{
    // An engine the index never saw is ignored.
    const auto order = m_order.constFind(&engine);
    if (order == m_order.cend())
        return;
    const QString oldKey = GetURLHost(oldBaseURL);
    const QString newKey = GetURLHost(engine.BaseURL());
    // A change that keeps the key needs no move, and the engine keeps its place in its list.
    if (oldKey == newKey)
        return;
    auto it = m_byKey.find(oldKey);
    if (it != m_byKey.end()) {
        it->removeIf([&](const Entry &entry) { return entry.engine == &engine; });
        // An emptied list is erased, so a key with no engines gives null in look-ups.
        if (it->isEmpty())
            m_byKey.erase(it);
    }
    // The engine keeps its first order number, so it lands among the new key's entries where its
    // catalogue position puts it.
    insert(newKey, {*order, &engine});
}

void HostKeyIndex::insert(const QString &key, Entry entry)
{
    QList<Entry> &entries = m_byKey[key];
    // The binary search finds the first entry with an order not below the new one, which keeps the
    // list ascending.
    const auto at = std::lower_bound(entries.begin(), entries.end(), entry.order,
                                     [](const Entry &e, int order) { return e.order < order; });
    entries.insert(at, entry);
}
