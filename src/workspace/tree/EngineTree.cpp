/*
 * Turns the engine catalogue, its folder list and the project's view filters into a flat list of
 * tree nodes, and provides helpers around that tree: tooltip text, the engines in a folder
 * subtree, and the next unknown engine in display order. BuildEngineTree adds the root and the
 * folders first, then one node per engine it can place, and finally may prune folders that hold no
 * engines. Each node points to its parent by index, so every later pass relies on parents standing
 * before their children. The filters are a copy of the project's ProjectFilters, read once per
 * build.
 */
#include "EngineTree.h"

#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"

#include <QHash>
#include <QSet>

EngineTreeFilters EngineTreeFilters::fromProject(const clsProject &project)
{
    EngineTreeFilters f;
    // Copies the ProjectFilters base as a whole; the derived struct adds no data of its own.
    static_cast<ProjectFilters &>(f) = project.Filters();
    return f;
}

bool EngineTreeShows(const clsSearchEngine &engine, const EngineTreeFilters &f)
{
    // A priority outside the three known values falls to default and passes this check.
    switch (engine.Priority()) {
    case clsSearchEngine::PriorityHigh:
        if (!f.showPriorityHigh)
            return false;
        break;
    case clsSearchEngine::PriorityNormal:
        if (!f.showPriorityNormal)
            return false;
        break;
    case clsSearchEngine::PriorityLow:
        if (!f.showPriorityLow)
            return false;
        break;
    default:
        break;
    }
    if (!f.showsStatus(engine.SubmitStatus()))
        return false;
    // Paid engines are hidden only by FreeOnly and free ones only by PaidOnly; any other setting
    // shows both.
    if (engine.PaidSubmission())
        return f.showPaidEngines != ProjectFilters::FreeOnly;
    return f.showPaidEngines != ProjectFilters::PaidOnly;
}

// For example, a folder with id 7 gives "Key7" and an engine with id 12 gives "Engine12"; the root
// ignores its id.
QString EngineTreeNode::key(Kind kind, qint32 id)
{
    switch (kind) {
    case Root:
        return QStringLiteral("Main");
    case Folder:
        return QStringLiteral("Key") + QString::number(id);
    default:
        return QStringLiteral("Engine") + QString::number(id);
    }
}

QString EngineTreeContent::CountText() const
{
    return QStringLiteral("Search engines (") + QString::number(shownCount) + QStringLiteral(" shown)");
}

namespace {

// Drops every folder whose subtree holds no engine. Children stand after
// their parents, so one pass from the end sees each folder after all of its
// descendants: the result equals removing empty folders until none is left.
void removeEmptyFolders(EngineTreeContent &content)
{
    QList<EngineTreeNode> &nodes = content.nodes;
    const int count = int(nodes.size());
    // Counts each node's direct children of any kind; a folder whose count is zero at the end
    // holds neither engines nor surviving folders.
    QList<int> children(count, 0);
    for (const EngineTreeNode &node : nodes)
        if (node.parent >= 0)
            ++children[node.parent];

    QList<bool> removed(count, false);
    bool any = false;
    // Walking backwards, a folder removed here lowers its parent's count before the parent is
    // reached. Example: root 0, folder 1 under it, folder 2 under folder 1, no engines: at i=2
    // folder 2 goes and folder 1's count drops to 0, then at i=1 folder 1 goes too. The root is
    // never a Folder and is never removed.
    for (int i = count - 1; i >= 0; --i) {
        if (nodes.at(i).kind != EngineTreeNode::Folder || children.at(i) != 0)
            continue;
        removed[i] = true;
        any = true;
        if (nodes.at(i).parent >= 0)
            --children[nodes.at(i).parent];
    }
    if (!any)
        return;

    // A kept node's parent is kept as well (its child count stays above zero) and stands earlier,
    // so the parent's new index is already set when the child is remapped.
    QList<int> newIndex(count, -1);
    QList<EngineTreeNode> kept;
    kept.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (removed.at(i))
            continue;
        newIndex[i] = int(kept.size());
        EngineTreeNode node = std::move(nodes[i]);
        if (node.parent >= 0)
            node.parent = newIndex.at(node.parent);
        kept.append(std::move(node));
    }
    // The scroll target is always an engine node, which is never removed, so its remapped index is
    // valid.
    if (content.ensureVisible >= 0)
        content.ensureVisible = newIndex.at(content.ensureVisible);
    nodes = std::move(kept);
}

} // namespace

EngineTreeContent BuildEngineTree(const EngineCatalogue &catalogue, const QList<CatalogueFolder> &folders,
                                  const EngineTreeFilters &filters)
{
    EngineTreeContent content;
    QList<EngineTreeNode> &nodes = content.nodes;
    // One root, plus at most one node per folder and per engine.
    nodes.reserve(catalogue.count() + folders.size() + 1);
    // Keys are unique per kind: "Key" + folder id, "Engine" + engine id.
    QHash<qint32, int> folderNode; // folder id -> node index
    QSet<qint32> engineIds;
    int root = -1;
    int loadedFolders = 0;

    // Without folders there is no root either: every engine goes to the top level with parent -1.
    const bool flat = !filters.showFolders;
    if (!flat) {
        EngineTreeNode node;
        node.kind = EngineTreeNode::Root;
        node.image = EngineTreeNode::ImageRoot;
        node.tag = -1;
        node.id = CatalogueFolder::RootId;
        node.text = QStringLiteral("Main");
        root = 0;
        nodes.append(std::move(node));

        for (const CatalogueFolder &folder : folders) {
            // A folder whose parent has not been placed yet is skipped, so the list must give
            // parents before children; a repeated folder id keeps only its first node.
            const int parent = folder.hasRootParent() ? root : folderNode.value(folder.parent, -1);
            if (parent < 0 || folderNode.contains(folder.id))
                continue;
            EngineTreeNode node;
            node.kind = EngineTreeNode::Folder;
            node.image = EngineTreeNode::ImageFolder;
            node.tag = 0;
            node.parent = parent;
            node.id = folder.id;
            node.text = folder.name;
            // Showing a folder opens the folders above it.
            for (int up = parent; up >= 0 && !nodes[up].expanded; up = nodes.at(up).parent)
                nodes[up].expanded = true;
            folderNode.insert(folder.id, int(nodes.size()));
            nodes.append(std::move(node));
            ++loadedFolders;
        }
    }

    bool madeVisible = false;
    for (int i = 0; i < catalogue.count(); ++i) {
        const clsSearchEngine &engine = catalogue.at(i);
        if (!EngineTreeShows(engine, filters))
            continue;
        ++content.shownCount;

        // The scroll target is the first shown engine whose category is not 0, and only when
        // exactly one folder was placed, so it never applies in flat mode. It is chosen before the
        // status and placement checks, so if that engine gets no node, no later engine takes its
        // place.
        const bool ensureVisible = !madeVisible && loadedFolders == 1 && engine.Category() != 0;
        if (ensureVisible)
            madeVisible = true;

        // An engine with a status outside Unknown to Failed gets no node but has already been
        // counted; this keeps the image within the four engine images.
        const qint16 status = engine.SubmitStatus();
        if (status < clsSearchEngine::StatusUnknown || status > clsSearchEngine::StatusFailed)
            continue;
        int parent = -1;
        if (!flat) {
            parent = engine.Category() == CatalogueFolder::RootId ? root : folderNode.value(engine.Category(), -1);
            if (parent < 0)
                continue;
        }
        // A repeated engine id gets no second node, which keeps the keys unique.
        if (engineIds.contains(engine.id()))
            continue;
        engineIds.insert(engine.id());

        EngineTreeNode node;
        node.kind = EngineTreeNode::Engine;
        node.image = quint8(EngineTreeNode::ImageUnknown + status);
        node.tag = engine.id();
        node.parent = parent;
        node.id = engine.id();
        node.text = engine.Name();
        // Opens every ancestor of the scroll target, without stopping at ones that are already
        // expanded.
        if (ensureVisible && !flat) {
            content.ensureVisible = int(nodes.size());
            for (int up = parent; up >= 0; up = nodes.at(up).parent)
                nodes[up].expanded = true;
        }
        nodes.append(std::move(node));
    }

    if (!flat && filters.hideEmptyFolders)
        removeEmptyFolders(content);
    return content;
}

// For example, name N and base URL U with no notes give "N", CR LF, "  (U)", CR LF. A note adds
// its line and a blank line; the submit note comes last with no line end.
QString EngineToolTipText(const clsSearchEngine &engine)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = engine.Name() + crlf + QStringLiteral("  (") + engine.BaseURL() + QStringLiteral(")") + crlf;
    if (!engine.Note().isEmpty())
        text += QStringLiteral("Note: ") + engine.Note() + crlf + crlf;
    if (!engine.ProjectNote().isEmpty())
        text += QStringLiteral("Submit note: ") + engine.ProjectNote();
    return text;
}

QString EngineToolTipText(const clsSearchEngine &engine, const QString &extraLine)
{
    QString text = EngineToolTipText(engine);
    if (extraLine.isEmpty())
        return text;
    const QString crlf = QStringLiteral("\r\n");
    // The text ends without CR LF when a submit note closes it, so one is added to put the extra
    // line on a line of its own.
    if (!text.endsWith(crlf))
        text += crlf;
    return text + extraLine + crlf;
}

QList<qint64> EngineIdsInFolder(const EngineCatalogue &catalogue, const QList<CatalogueFolder> &folders,
                                qint32 folderId)
{
    QList<qint64> ids;
    QSet<qint32> inside;
    // For the root no set is built, because every engine matches.
    if (folderId != CatalogueFolder::RootId) {
        // Parents stand before their children in the list, so one pass finds every level.
        inside.insert(folderId);
        // A folder joins only when its parent is already in the set and it does not hang from the
        // root; a child listed before its parent is missed.
        for (const CatalogueFolder &folder : folders)
            if (inside.contains(folder.parent) && !folder.hasRootParent())
                inside.insert(folder.id);
    }
    catalogue.forEachEngine([&](const clsSearchEngine &engine) {
        if (folderId == CatalogueFolder::RootId || inside.contains(engine.Category()))
            ids.append(engine.id());
    });
    return ids;
}

qint32 NextUnknownEngine(const QList<qint32> &order, qint32 current, const std::function<bool(qint32)> &isUnknown)
{
    // indexOf gives -1 when current is not in the list, so the scan then starts at index 0;
    // repeats of current are skipped.
    const qsizetype at = order.indexOf(current);
    for (qsizetype i = at + 1; i < order.size(); ++i)
        if (order[i] != current && isUnknown(order[i]))
            return order[i];
    // 0 means there is no further unknown engine below current; the search does not wrap round to
    // the top.
    return 0;
}
