/*
 * Builds and walks a tree of characters kept as a flat vector of nodes, with node 0 as the root
 * that the constructor creates. addPath descends from the root and adds missing children so that
 * each node's child list stays sorted by UTF-16 code unit. addPhrase and addPrefix attach a target
 * to the node where their text ends. next and walk find children by binary search and give -1 as
 * soon as no stored text goes on.
 */
#include "GuessPhraseIndex.h"

#include <algorithm>

namespace {

// Comparator for lower_bound: it lands on the first child whose character is not below `c`.
bool byCharacter(const QPair<char16_t, int> &child, char16_t c)
{
    return child.first < c;
}

} // namespace

// The root exists from the start, so kRoot is a valid node before any phrase is added.
GuessPhraseIndex::GuessPhraseIndex() : m_nodes(1) {}

int GuessPhraseIndex::addPath(QStringView text)
{
    int node = kRoot;
    for (const QChar c : text) {
        auto &children = m_nodes[node].children;
        const auto at = std::lower_bound(children.begin(), children.end(), c.unicode(), byCharacter);
        if (at != children.end() && at->first == c.unicode()) {
            node = at->second;
            continue;
        }
        // The new index is taken and the child inserted before m_nodes grows, because append may
        // reallocate and leave `children` dangling. The sorted insert keeps next's binary search
        // valid: adding 'e' to children 'a','m' puts it between them.
        const int child = int(m_nodes.size());
        children.insert(at, {c.unicode(), child});
        m_nodes.append(Node());
        node = child;
    }
    return node;
}

void GuessPhraseIndex::addPhrase(QStringView squashed, int target)
{
    // A target listed twice for one phrase is stored once.
    QVector<int> &targets = m_nodes[addPath(squashed)].phrases;
    if (!targets.contains(target))
        targets.append(target);
}

void GuessPhraseIndex::addPrefix(QStringView squashed, int target)
{
    QVector<int> &targets = m_nodes[addPath(squashed)].prefixes;
    if (!targets.contains(target))
        targets.append(target);
}

int GuessPhraseIndex::next(int node, QChar c) const
{
    const auto &children = m_nodes[node].children;
    const auto at = std::lower_bound(children.begin(), children.end(), c.unicode(), byCharacter);
    return at != children.end() && at->first == c.unicode() ? at->second : -1;
}

int GuessPhraseIndex::walk(QStringView text) const
{
    int node = kRoot;
    // The loop stops at the first missing character. An empty text gives the root.
    for (qsizetype i = 0; i < text.size() && node >= 0; ++i)
        node = next(node, text[i]);
    return node;
}
