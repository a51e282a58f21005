#include "FolderOrder.h"

#include <QHash>
#include <QSet>

namespace {

// The one placing step of both orders: a folder at the top level, or whose
// parent is placed, is placed, and with it, depth first, every folder that
// waited for it, in list order. A repeated id is placed where it stands; its
// children already follow the first section of that id.
class ParentsFirst
{
public:
    explicit ParentsFirst(const QList<CatalogueFolder> &folders) : m_folders(folders), m_done(folders.size(), false)
    {
        for (const CatalogueFolder &folder : folders)
            m_ids.insert(folder.id);
        m_ordered.reserve(folders.size());
    }

    // Places folder `index` now, or once its parent is placed.
    void offer(int index)
    {
        const CatalogueFolder &folder = m_folders.at(index);
        if (folder.hasRootParent() || folder.parent == folder.id || !m_ids.contains(folder.parent)
            || m_placed.contains(folder.parent))
            place(index);
        else
            m_waiting[folder.parent].append(index);
    }

    void place(int first)
    {
        QList<int> stack{first};
        while (!stack.isEmpty()) {
            const int index = stack.takeLast();
            if (m_done[index])
                continue;
            m_done[index] = true;
            const CatalogueFolder &folder = m_folders.at(index);
            m_ordered.append(folder);
            if (m_placed.contains(folder.id))
                continue;
            m_placed.insert(folder.id);
            const QList<int> children = m_waiting.take(folder.id);
            for (auto it = children.crbegin(); it != children.crend(); ++it)
                stack.append(*it);
        }
    }

    bool placed(int index) const { return m_done.at(index); }
    QList<CatalogueFolder> &ordered() { return m_ordered; }

private:
    const QList<CatalogueFolder> &m_folders;
    QList<bool> m_done;
    QSet<qint32> m_ids;
    QSet<qint32> m_placed;
    QHash<qint32, QList<int>> m_waiting; // parent id -> folders that wait for it, in list order
    QList<CatalogueFolder> m_ordered;
};

} // namespace

// cat.ini as SaveFolders writes it is already in order. A catalogue import
// can leave it otherwise: a folder appended after the subfolders that name it,
// or a second section with an id the file already holds. The rules:
// - an id seen before keeps its first section (the one the user has seen and
//   may have renamed); later sections with that id are dropped;
// - a section with the root's id (-1) is dropped: the root is never stored;
// - a folder whose parent is itself or names no folder of the file goes to
//   the top level instead of vanishing from every tree;
// - a folder whose parent stands later in the file moves to just after its
//   parent (its own subfolders with it);
// - folders that are each other's parents (a loop) can never be reached from
//   the root: the first of them in file order goes to the top level.
QList<CatalogueFolder> ArrangeFolders(const QList<CatalogueFolder> &folders)
{
    QList<CatalogueFolder> unique;
    QSet<qint32> ids;
    for (const CatalogueFolder &folder : folders) {
        if (folder.id == CatalogueFolder::RootId || ids.contains(folder.id))
            continue;
        ids.insert(folder.id);
        unique.append(folder);
    }
    for (CatalogueFolder &folder : unique)
        if (!folder.hasRootParent() && (folder.parent == folder.id || !ids.contains(folder.parent)))
            folder.parent = 0;

    ParentsFirst order(unique);
    for (int i = 0; i < unique.size(); ++i)
        order.offer(i);
    // What is left is a loop or hangs on one. Walk up from the first such
    // folder until a folder repeats: that one is on the loop; the loop's
    // first member in file order goes to the top level, freeing the rest.
    QHash<qint32, int> indexOfId;
    for (int i = 0; i < unique.size(); ++i)
        indexOfId.insert(unique.at(i).id, i);
    for (int i = 0; i < unique.size(); ++i) {
        if (order.placed(i))
            continue;
        QSet<int> walked;
        int onLoop = i;
        while (!walked.contains(onLoop)) {
            walked.insert(onLoop);
            onLoop = indexOfId.value(unique.at(onLoop).parent);
        }
        int first = onLoop;
        for (int member = indexOfId.value(unique.at(onLoop).parent); member != onLoop;
             member = indexOfId.value(unique.at(member).parent))
            first = qMin(first, member);
        unique[first].parent = 0;
        order.place(first);
        --i; // folder i may still wait on another loop
    }
    return order.ordered();
}

// The first section of an id is the one its children hang on, as in the trees.
QList<bool> HiddenFlags(const QList<CatalogueFolder> &sections)
{
    QHash<qint32, int> first;
    for (int i = sections.size() - 1; i >= 0; --i)
        first.insert(sections.at(i).id, i);
    QList<int> state(sections.size(), -1); // -1 unknown, 0 shown, 1 hidden
    for (int i = 0; i < sections.size(); ++i) {
        QList<int> chain;
        int at = i;
        int result = 0;
        QSet<int> seen;
        while (at >= 0 && state[at] < 0 && !seen.contains(at)) {
            seen.insert(at);
            chain.append(at);
            const CatalogueFolder &folder = sections.at(at);
            if (folder.name == QLatin1String("Noname")) {
                result = 1;
                break;
            }
            if (folder.hasRootParent() || folder.parent == folder.id)
                break;
            at = first.value(folder.parent, -1);
        }
        if (result == 0 && at >= 0 && state[at] >= 0)
            result = state[at];
        for (int member : chain)
            state[member] = result;
    }
    QList<bool> hidden;
    hidden.reserve(sections.size());
    for (int value : state)
        hidden.append(value == 1);
    return hidden;
}

QList<CatalogueFolder> ShownFolders(const QList<CatalogueFolder> &sections)
{
    const QList<bool> hidden = HiddenFlags(sections);
    QList<CatalogueFolder> shown;
    for (int i = 0; i < sections.size(); ++i)
        if (!hidden.at(i))
            shown.append(sections.at(i));
    return shown;
}

QList<CatalogueFolder> HiddenFolders(const QList<CatalogueFolder> &sections)
{
    const QList<bool> hidden = HiddenFlags(sections);
    QList<CatalogueFolder> result;
    for (int i = 0; i < sections.size(); ++i)
        if (hidden.at(i))
            result.append(sections.at(i));
    return result;
}

QList<CatalogueFolder> OrderParentsFirst(const QList<CatalogueFolder> &folders)
{
    ParentsFirst order(folders);
    for (int i = 0; i < folders.size(); ++i)
        order.offer(i);
    // Loops: what is left keeps its order at the end.
    QList<CatalogueFolder> &ordered = order.ordered();
    for (int i = 0; i < folders.size(); ++i)
        if (!order.placed(i))
            ordered.append(folders.at(i));
    return ordered;
}
