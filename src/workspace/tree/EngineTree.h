#pragma once

#include "catalogue/CatalogueFolder.h"
#include "project/ProjectData.h"

#include <QList>
#include <QString>
#include <functional>

class EngineCatalogue;
class clsProject;
class clsSearchEngine;

// The view filters of the engine tree, as the open project holds them.
struct EngineTreeFilters : ProjectFilters {
    static EngineTreeFilters fromProject(const clsProject &project);
};

// Whether the filters let this engine into the tree. A priority or status
// outside the known values is never filtered out by that part.
bool EngineTreeShows(const clsSearchEngine &engine, const EngineTreeFilters &filters);

// One node of the tree. Images: 1 root, 2 folder, 3..6 engine by status
// (Unknown, OK, Later, Failed). Tag: -1 root, 0 folder, the id for an engine.
struct EngineTreeNode {
    enum Kind : quint8 { Root, Folder, Engine };
    enum Image : quint8 { ImageRoot = 1, ImageFolder = 2, ImageUnknown = 3, ImageOK, ImageLater, ImageFailed };

    Kind kind = Engine;
    quint8 image = ImageUnknown;
    // Expanded when the tree is shown (folders holding folders, and the path to
    // the node that is scrolled to).
    bool expanded = false;
    qint32 tag = 0;
    // Index of the parent node in the list, or -1 at the top level.
    int parent = -1;
    qint32 id = 0; // the folder's or engine's id
    QString text;

    // "Main", "Key" + folder id, "Engine" + engine id
    QString key() const { return key(kind, id); }
    static QString key(Kind kind, qint32 id);
};

// What the tree shows: every node in an order in which parents stand before
// their children and siblings in their display order.
struct EngineTreeContent {
    QList<EngineTreeNode> nodes;
    // Engines that passed the filters, whether or not they could be placed.
    int shownCount = 0;
    // The node to scroll into view, or -1.
    int ensureVisible = -1;

    // "Search engines (n shown)"
    QString CountText() const;
};

// Builds the tree from the catalogue, the folder list (file order) and the
// filters. Folders and engines that cannot be placed (a parent that is not
// there, a key already used, an unknown status) get no node; such engines
// are still counted.
EngineTreeContent BuildEngineTree(const EngineCatalogue &catalogue, const QList<CatalogueFolder> &folders,
                                  const EngineTreeFilters &filters);

// The engine "Done, next" opens: in `order` (the engines as the tree shows
// them, top to bottom) the first one after `current` for which `isUnknown`
// holds; from the top when `current` is not shown. 0 at the end of the list.
qint32 NextUnknownEngine(const QList<qint32> &order, qint32 current, const std::function<bool(qint32)> &isUnknown);

// The text of the hover tip over an engine, lines ending in CR LF.
QString EngineToolTipText(const clsSearchEngine &engine);
// The tip with one more line after it (e.g. the last address check).
QString EngineToolTipText(const clsSearchEngine &engine, const QString &extraLine);

// The ids of the catalogue's engines in a folder and all folders below it,
// in catalogue order; the root folder (-1) gives the whole catalogue.
QList<qint64> EngineIdsInFolder(const EngineCatalogue &catalogue, const QList<CatalogueFolder> &folders,
                                qint32 folderId);
