#pragma once

#include <QChar>
#include <QStringView>
#include <QVector>

// The vocabulary's squashed phrases as a tree of characters. The guess looks
// for phrases in every run of an element's words and in the parts of its long
// words, thousands of times per page; walking this tree a character at a time
// finds them all without building or hashing a string for each candidate.
class GuessPhraseIndex
{
public:
    static constexpr int kRoot = 0;

    GuessPhraseIndex();

    // A phrase that must match whole; `target` is added once.
    void addPhrase(QStringView squashed, int target);
    // A phrase that matches the beginning of a longer word ("beschreib*").
    void addPrefix(QStringView squashed, int target);

    // The node reached from `node` by the character `c`; -1 when no phrase goes on so.
    int next(int node, QChar c) const;
    // The node of the whole text from the root; -1 when no phrase begins so.
    int walk(QStringView text) const;
    // Targets of the phrase that ends at `node`, and of the prefixes that do (empty for none).
    const QVector<int> &phraseTargets(int node) const { return m_nodes[node].phrases; }
    const QVector<int> &prefixTargets(int node) const { return m_nodes[node].prefixes; }

private:
    struct Node {
        // Children sorted by character.
        QVector<QPair<char16_t, int>> children;
        QVector<int> phrases;
        QVector<int> prefixes;
    };
    int addPath(QStringView text);

    QVector<Node> m_nodes;
};
