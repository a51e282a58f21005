/*
 * A manager dialog over the global engine catalogue, with a folder tree on the left and the
 * engines of the selected folder on the right. Selecting a folder calls `refreshList()`, which
 * refills the engine list from `ManagerEngines` with each item's id under `IdRole`.
 * `updateEnabled()`, driven by a timer and by selection signals, sets the buttons, the
 * Delete/Restore caption and the quick-view text. Folder changes edit tree items first, then
 * `treeFolders()` walks the tree and `saveFolders()` writes the whole set. Engine changes go to
 * the catalogue, then the list is refreshed and the engines saved. Site checks are not run here;
 * their ids are emitted by `healthCheckRequested`.
 */
#include "frmSearchEngines.h"

#include "catalogue/CatalogueImport.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/ManagerRules.h"
#include "catalogue/clsSearchEngine.h"
#include "catalogue/frmSearchEngineEdit.h"
#include "catalogue/frmSearchEnginesImportProgress.h"
#include "catalogue/frmSearchEnginesImportText.h"
#include "catalogue/frmSearchEnginesMove.h"
#include "core/AppEnvironment.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Auto-default is turned off, so focusing a button does not make it the button that Enter triggers
// in the dialog.
QPushButton *button(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Adds an action with `caption` to `menu`, gives it the object name `name`, and returns it for
// connecting.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The quick-view placeholder. The label starts as it with a leading space, which `updateEnabled()`
// tolerates by comparing trimmed text.
const QString kQuickView = QStringLiteral("Quick view");
} // namespace

frmSearchEngines::frmSearchEngines(EngineCatalogue &catalogue, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmSearchEngines"));
    setWindowTitle(QStringLiteral("Search engines manager"));
    setModal(true);

    auto *intro = new QLabel(QStringLiteral("In this dialog, you can modify the list of all available search engines. "
                                            "This list is global, so all your projects share it."),
                             this);
    intro->setWordWrap(true);

    // Single selection, so `selectedFolder()` and the folder buttons only ever deal with one node.
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setMinimumWidth(220);

    auto *folders = new QGroupBox(QStringLiteral("Folders"), this);
    auto *folderButtons = new QHBoxLayout(folders);
    m_groupAdd = button(folders, "btnGroupAdd", QStringLiteral("Add..."));
    m_groupRename = button(folders, "btnGroupRename", QStringLiteral("&Rename..."));
    m_groupDelete = button(folders, "btnGroupDelete", QStringLiteral("Delete"));
    for (QPushButton *b : {m_groupAdd, m_groupRename, m_groupDelete})
        folderButtons->addWidget(b);

    m_enginesFrame = new QGroupBox(QStringLiteral("Engines in selected folder"), this);
    m_enginesFrame->setObjectName(QStringLiteral("frmEnignes"));
    m_engines = new QTreeWidget(m_enginesFrame);
    m_engines->setObjectName(QStringLiteral("lstEngines"));
    m_engines->setRootIsDecorated(false);
    m_engines->setUniformRowHeights(true);
    // Several engines can be selected for move, delete, restore and check. Column 1 stays hidden
    // until `setMarkText()` supplies text for it.
    m_engines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_engines->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Check")});
    m_engines->setHeaderHidden(true);
    m_engines->setColumnHidden(1, true);
    m_engines->header()->setStretchLastSection(false);
    m_engines->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_engines->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_engines->setMinimumSize(300, 260);
    m_quickView = new QLabel(QStringLiteral(" ") + kQuickView, m_enginesFrame);
    m_quickView->setObjectName(QStringLiteral("lblEnginesQuickView"));
    m_quickView->setFrameShape(QFrame::Box);
    m_quickView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_quickView->setWordWrap(true);
    m_quickView->setTextFormat(Qt::PlainText);
    m_quickView->setFixedSize(220, 180);
    m_enginesAdd = button(m_enginesFrame, "btnEnginesAdd", QStringLiteral("&Add..."));
    m_enginesEdit = button(m_enginesFrame, "btnEnginesEdit", QStringLiteral("&Edit..."));
    m_enginesDelete = button(m_enginesFrame, "btnEnginesDelete", QStringLiteral("&Delete"));
    m_selectAll = button(m_enginesFrame, "btnSelectAll", QStringLiteral("&Select all"));
    m_enginesMove = button(m_enginesFrame, "btnEnginesMove", QStringLiteral("&Move..."));
    m_enginesCheck = button(m_enginesFrame, "btnEnginesCheck", QStringLiteral("&Check sites..."));
    m_enginesCheck->setToolTip(QStringLiteral("Check the sites of the selected engines (all listed when none is selected)"));
    auto *engineButtons = new QGridLayout;
    engineButtons->addWidget(m_enginesAdd, 0, 0);
    engineButtons->addWidget(m_enginesEdit, 0, 1);
    engineButtons->addWidget(m_enginesDelete, 1, 0);
    engineButtons->addWidget(m_selectAll, 1, 1);
    engineButtons->addWidget(m_enginesMove, 2, 0);
    engineButtons->addWidget(m_enginesCheck, 2, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_quickView);
    side->addLayout(engineButtons);
    side->addStretch();
    auto *enginesLayout = new QHBoxLayout(m_enginesFrame);
    enginesLayout->addWidget(m_engines, 1);
    enginesLayout->addLayout(side);

    auto *other = new QGroupBox(QStringLiteral("Other"), this);
    auto *otherLayout = new QHBoxLayout(other);
    m_import = button(other, "btnEnginesImport", QStringLiteral("&Import >>"));
    m_export = button(other, "btnEnginesExport", QStringLiteral("E&xport >>"));
    otherLayout->addWidget(m_import);
    otherLayout->addWidget(m_export);

    m_importMenu = new QMenu(QStringLiteral("Import"), this);
    m_importMenu->setObjectName(QStringLiteral("mnuContImport"));
    QAction *importText = menuItem(m_importMenu, "mnuContImportText", QStringLiteral("From text or clipboard..."));
    QAction *importTextFile = menuItem(m_importMenu, "mnuContImportFile", QStringLiteral("From text file..."));
    QAction *importFile = menuItem(m_importMenu, "mnuContImportFileWI1", QStringLiteral("From qkp file..."));
    m_exportMenu = new QMenu(QStringLiteral("Export"), this);
    m_exportMenu->setObjectName(QStringLiteral("mnuContExport"));
    QAction *exportURLs = menuItem(m_exportMenu, "mnuContExportURLs", QStringLiteral("Engine &URLs to file..."));

    // Close only rejects; every change was already saved by the action that made it.
    auto *close = button(this, "btnCancel", QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(m_tree, 1);
    left->addWidget(folders);
    auto *right = new QVBoxLayout;
    right->addWidget(m_enginesFrame, 1);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(other);
    bottomRow->addStretch();
    bottomRow->addWidget(close, 0, Qt::AlignBottom);
    right->addLayout(bottomRow);
    auto *main = new QHBoxLayout;
    main->addLayout(left);
    main->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(main, 1);
    resize(860, 560);

    // The list follows the selection: a mouse click moves the current item
    // before it selects, so the current item's signal comes too early.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { refreshList(); });
    // Both signals are connected because the quick view follows the current item, which can change
    // without the selection changing.
    connect(m_engines, &QTreeWidget::itemSelectionChanged, this, &frmSearchEngines::updateEnabled);
    connect(m_engines, &QTreeWidget::currentItemChanged, this, &frmSearchEngines::updateEnabled);
    // A double click edits only when the Edit button is enabled, which means exactly one engine is
    // selected.
    connect(m_engines, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_enginesEdit->isEnabled())
            editEngine();
    });
    connect(m_groupAdd, &QPushButton::clicked, this, &frmSearchEngines::addFolder);
    connect(m_groupRename, &QPushButton::clicked, this, &frmSearchEngines::renameFolder);
    connect(m_groupDelete, &QPushButton::clicked, this, &frmSearchEngines::deleteFolder);
    connect(m_enginesAdd, &QPushButton::clicked, this, &frmSearchEngines::addEngine);
    connect(m_enginesEdit, &QPushButton::clicked, this, &frmSearchEngines::editEngine);
    connect(m_enginesDelete, &QPushButton::clicked, this, &frmSearchEngines::deleteOrRestoreEngines);
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        m_engines->selectAll();
        m_engines->setFocus();
    });
    connect(m_enginesMove, &QPushButton::clicked, this, &frmSearchEngines::moveEngines);
    connect(m_enginesCheck, &QPushButton::clicked, this, &frmSearchEngines::requestHealthCheck);
    // The menu opens just below the button's bottom-left corner.
    connect(m_import, &QPushButton::clicked, this,
            [this] { m_importMenu->popup(m_import->mapToGlobal(QPoint(0, m_import->height()))); });
    connect(m_export, &QPushButton::clicked, this,
            [this] { m_exportMenu->popup(m_export->mapToGlobal(QPoint(0, m_export->height()))); });
    connect(importText, &QAction::triggered, this, &frmSearchEngines::importText);
    connect(importTextFile, &QAction::triggered, this, &frmSearchEngines::importTextFile);
    connect(importFile, &QAction::triggered, this, &frmSearchEngines::importFile);
    connect(exportURLs, &QAction::triggered, this, &frmSearchEngines::exportURLs);
    // The Delete key in the list does what the Delete (or Restore) button does.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_engines, nullptr, nullptr, Qt::WidgetShortcut);
    // Same guard as the button: the key does nothing while nothing is selected.
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (m_enginesDelete->isEnabled())
            deleteOrRestoreEngines();
    });

    // The tree starts with no folder selected, so the engine list is empty and `selectedFolder()`
    // gives the root id.
    buildTree();

    // Polls `updateEnabled()` every 100 ms, so the enabled states and the quick view catch changes
    // that no connected signal reports.
    m_enable = new QTimer(this);
    m_enable->setObjectName(QStringLiteral("tmrEnable"));
    m_enable->setInterval(100);
    connect(m_enable, &QTimer::timeout, this, &frmSearchEngines::updateEnabled);
    m_enable->start();
    updateEnabled();
}

// An empty callable hides both column 1 and the header; a non-empty one shows them. Either way,
// the rows already listed are recomputed at once.
void frmSearchEngines::setMarkText(MarkText markText)
{
    m_markText = std::move(markText);
    m_engines->setColumnHidden(1, !m_markText);
    m_engines->setHeaderHidden(!m_markText);
    refreshMarks();
}

void frmSearchEngines::refreshMarks()
{
    for (int i = 0; i < m_engines->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_engines->topLevelItem(i);
        // Each row's text comes from its engine id, read as 64-bit. With no callable the text is
        // cleared.
        item->setText(1, m_markText ? m_markText(item->data(0, IdRole).toLongLong()) : QString());
    }
}

void frmSearchEngines::buildTree()
{
    // Signals are blocked so clearing and rebuilding the tree fires no selection-driven
    // `refreshList()` partway through.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    // The fixed top item "Main" carries `CatalogueFolder::RootId`; every loaded folder hangs
    // somewhere below it.
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Main")});
    root->setData(0, IdRole, CatalogueFolder::RootId);
    root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    QHash<qint32, QTreeWidgetItem *> nodes;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const CatalogueFolder &folder : m_catalogue.LoadFolders()) {
        // `nodes` holds only folders built so far. A folder whose parent comes later in the loaded
        // order, or does not exist, lands under Main. For example, folder 5 with parent 9 listed
        // before folder 9 is placed under Main.
        QTreeWidgetItem *parent = folder.hasRootParent() ? root : nodes.value(folder.parent, root);
        auto *node = new QTreeWidgetItem(parent, {folder.name});
        node->setData(0, IdRole, folder.id);
        node->setIcon(0, folderIcon);
        nodes.insert(folder.id, node);
    }
    m_tree->expandAll();
    // Nothing is selected after a rebuild, so the list is emptied and its title loses the count.
    m_engines->clear();
    m_enginesFrame->setTitle(QStringLiteral("Engines in selected folder"));
}

qint32 frmSearchEngines::selectedFolder() const
{
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    // No selection maps to the root id, which keeps Rename and folder Delete disabled.
    return selected.isEmpty() ? CatalogueFolder::RootId : selected.first()->data(0, IdRole).toInt();
}

// Returns the ids of the selected rows in list order; the result is empty when no row is selected.
QList<qint32> frmSearchEngines::selectedEngineIds() const
{
    QList<qint32> ids;
    for (int i = 0; i < m_engines->topLevelItemCount(); ++i)
        if (m_engines->topLevelItem(i)->isSelected())
            ids << m_engines->topLevelItem(i)->data(0, IdRole).toInt();
    return ids;
}

void frmSearchEngines::refreshList()
{
    // Repainting is held off while the list is cleared and the new items are added in one call.
    const qint32 folder = selectedFolder();
    m_engines->setUpdatesEnabled(false);
    m_engines->clear();
    QList<QTreeWidgetItem *> items;
    for (const clsSearchEngine *engine : ManagerEngines(m_catalogue, folder)) {
        auto *item = new QTreeWidgetItem({engine->Name()});
        item->setData(0, IdRole, engine->id());
        if (m_markText)
            item->setText(1, m_markText(engine->id()));
        items << item;
    }
    m_engines->addTopLevelItems(items);
    m_engines->setUpdatesEnabled(true);
    // For example, the title reads "Engines in selected folder (12 engines)" for a folder with 12
    // listed engines.
    m_enginesFrame->setTitle(QStringLiteral("Engines in selected folder (%1 engines)").arg(items.size()));
    updateEnabled();
}

clsSearchEngine *frmSearchEngines::focusedEngine() const
{
    const QTreeWidgetItem *current = m_engines->currentItem();
    // Uses the list's current item, found by id in the catalogue; the result is null when there is
    // no current item or the id is not found.
    return current ? m_catalogue.FindEngineById(current->data(0, IdRole).toInt()) : nullptr;
}

void frmSearchEngines::updateEnabled()
{
    const qint32 folder = selectedFolder();
    const bool nodeSelected = !m_tree->selectedItems().isEmpty();
    const int selected = int(m_engines->selectedItems().size());
    // Any selected folder but the root can be renamed; with nothing selected the folder is the
    // root, so Rename is disabled.
    m_groupRename->setEnabled(folder != CatalogueFolder::RootId);
    // Only an empty leaf can be deleted: not the root, with no engines listed and no child
    // folders. `nodeSelected` is checked before `first()` is called.
    m_groupDelete->setEnabled(folder != CatalogueFolder::RootId && m_engines->topLevelItemCount() == 0 &&
                              nodeSelected && m_tree->selectedItems().first()->childCount() == 0);
    m_enginesEdit->setEnabled(selected == 1);
    // New engines go only into a selected folder with a positive id, which excludes folder 0, the
    // view with the Restore button.
    m_enginesAdd->setEnabled(nodeSelected && folder > 0);
    m_enginesMove->setEnabled(selected > 0);
    m_enginesDelete->setEnabled(selected > 0);
    // The caption changes only while something is selected; otherwise the button is disabled and
    // keeps its last caption.
    if (selected > 0)
        m_enginesDelete->setText(folder == 0 ? QStringLiteral("Restore") : QStringLiteral("Delete"));
    m_enginesCheck->setEnabled(m_engines->topLevelItemCount() > 0);

    QString quick = kQuickView;
    if (selected > 0)
        if (const clsSearchEngine *engine = focusedEngine())
            quick = QuickViewText(*engine);
    // The label is set only when its text differs. With nothing selected, a label already showing
    // the placeholder, with or without the leading space, is left alone, so the initial " Quick
    // view" keeps its space.
    if (m_quickView->text() != quick && !(selected == 0 && m_quickView->text().trimmed() == kQuickView))
        m_quickView->setText(quick);
}

// Walks the tree depth-first from Main. Each folder is recorded with its id, its text and its
// parent's id, so Main's children get the root id as parent. Main itself is not listed.
QList<CatalogueFolder> frmSearchEngines::treeFolders() const
{
    QList<CatalogueFolder> folders;
    std::function<void(const QTreeWidgetItem *)> walk = [&](const QTreeWidgetItem *node) {
        const qint32 parent = node->data(0, IdRole).toInt();
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem *child = node->child(i);
            folders.append({child->data(0, IdRole).toInt(), child->text(0), parent});
            walk(child);
        }
    };
    if (m_tree->topLevelItemCount() > 0)
        walk(m_tree->topLevelItem(0));
    return folders;
}

// Writes the whole tree, not just the changed folder. The callers here ignore the returned result.
bool frmSearchEngines::saveFolders()
{
    return m_catalogue.SaveFolders(treeFolders());
}

bool frmSearchEngines::acceptableFolderName(const QString &name)
{
    // A folder of that name is hidden from every tree with all below it.
    if (name != QLatin1String("Noname"))
        return true;
    // Warns and returns false, so the caller leaves the tree as it was.
    m_catalogue.context().prompts().message(QStringLiteral("A folder cannot be named \"Noname\"."), QString(),
                                            Prompts::Icon::Warning);
    return false;
}

void frmSearchEngines::addEngine()
{
    const qint32 folder = selectedFolder();
    // Requires a selected folder with a positive id, which is the same condition that enables the
    // Add button.
    if (m_tree->selectedItems().isEmpty() || folder <= 0)
        return;
    // The new engine is a local copy, added to the catalogue only after OK; on Cancel the
    // catalogue gets nothing.
    clsSearchEngine engine = m_catalogue.newEngine();
    engine.SetCategory(folder);
    engine.SetUserChangedCat(true);
    engine.SetId(m_catalogue.AllocateEngineID());
    engine.SetName(QStringLiteral("Noname"));
    // The editor's duplicate check receives the newly allocated id along with the typed home page.
    if (!frmSearchEngineEdit::edit(m_catalogue, engine, this))
        return;
    m_catalogue.append(engine);
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::editEngine()
{
    if (m_engines->selectedItems().size() != 1)
        return;
    // Edits the record in the catalogue directly; on OK the list is refreshed to show the new name
    // and the catalogue is saved.
    clsSearchEngine *engine = focusedEngine();
    if (!engine || !frmSearchEngineEdit::edit(m_catalogue, *engine, this))
        return;
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::deleteOrRestoreEngines()
{
    const QList<qint32> ids = selectedEngineIds();
    if (ids.isEmpty())
        return;
    Prompts &prompts = m_catalogue.context().prompts();
    if (selectedFolder() == 0) {
        // The disabled-engines view: the button says Restore, so it enables
        // the engines again in their own folders instead of deleting them.
        if (prompts.question(QStringLiteral("Do you really want to restore selected engine(s)? They will be enabled "
                                            "again in their own folders."),
                             QStringLiteral("Confirm restore"), Prompts::Icon::Question, Prompts::Yes | Prompts::No,
                             Prompts::No) != Prompts::Yes)
            return;
        // Only engines found by id are enabled again; missing ids are skipped.
        for (qint32 id : ids)
            if (clsSearchEngine *engine = m_catalogue.FindEngineById(id))
                engine->SetEnabled(true);
    } else {
        if (prompts.question(QStringLiteral("Do you really want to delete selected engine(s)?"),
                             QStringLiteral("Confirm delete"), Prompts::Icon::Question, Prompts::Yes | Prompts::No,
                             Prompts::No) != Prompts::Yes)
            return;
        // The selected ids are removed from the catalogue as one set.
        m_catalogue.removeByIds(QSet<qint32>(ids.cbegin(), ids.cend()));
    }
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::moveEngines()
{
    const QList<qint32> ids = selectedEngineIds();
    if (ids.isEmpty())
        return;
    // The move dialog is given the number of engines to move and the folders it can move them to.
    frmSearchEnginesMove dialog(int(ids.size()), m_catalogue.LoadFolders(), this);
    if (dialog.exec() == QDialog::Accepted) {
        for (qint32 id : ids)
            if (clsSearchEngine *engine = m_catalogue.FindEngineById(id)) {
                // Every found engine goes to the chosen folder and is marked as user-moved. The
                // refresh and save below run even when the move dialog is cancelled.
                engine->SetCategory(dialog.destination());
                engine->SetUserChangedCat(true);
            }
    }
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::addFolder()
{
    // An empty optional (taken here as cancel), an empty name or the refused name all end without
    // change.
    const std::optional<QString> name = m_catalogue.context().prompts().inputText(
        QStringLiteral("Enter name for the new folder"), QStringLiteral("New folder"), QStringLiteral("New folder"));
    if (!name || name->isEmpty() || !acceptableFolderName(*name))
        return;
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    QTreeWidgetItem *parent = m_tree->selectedItems().isEmpty() ? root : m_tree->selectedItems().first();
    // Parent 0 means the root in cat.ini: a folder made inside folder 0 is a top-level folder.
    if (parent->data(0, IdRole).toInt() == 0)
        parent = root;
    // Ids are gathered from the root, the tree and the folder sections on file, and `NewFolderId`
    // gets all of them, so ids of folders no tree shows are counted as taken.
    QList<qint32> ids{CatalogueFolder::RootId};
    for (const CatalogueFolder &folder : treeFolders())
        ids << folder.id;
    for (const CatalogueFolder &folder : m_catalogue.LoadFolderSections(true))
        ids << folder.id; // folders no tree shows keep their ids too
    auto *node = new QTreeWidgetItem(parent, {*name});
    node->setData(0, IdRole, NewFolderId(ids));
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    m_tree->scrollToItem(node);
    // Making the new folder current also selects it, which triggers `refreshList()` for the new,
    // empty folder.
    m_tree->setCurrentItem(node);
    saveFolders();
}

void frmSearchEngines::renameFolder()
{
    if (m_tree->selectedItems().isEmpty() || selectedFolder() == CatalogueFolder::RootId)
        return;
    QTreeWidgetItem *node = m_tree->selectedItems().first();
    const std::optional<QString> name = m_catalogue.context().prompts().inputText(
        QStringLiteral("Enter new name for the folder"), QStringLiteral("Rename folder"), node->text(0));
    if (!name || name->isEmpty() || !acceptableFolderName(*name))
        return;
    // The new name changes only the tree item here; `saveFolders()` then writes it out.
    node->setText(0, *name);
    saveFolders();
}

void frmSearchEngines::deleteFolder()
{
    // Enabled implies a selected, empty leaf that is not the root, so `first()` below always has
    // an item.
    if (!m_groupDelete->isEnabled())
        return;
    QTreeWidgetItem *node = m_tree->selectedItems().first();
    if (m_catalogue.context().prompts().question(
            QStringLiteral("Are you sure you want to delete folder \"") + node->text(0) + QStringLiteral("\"?"),
            QStringLiteral("Confirm delete"), Prompts::Icon::Question, Prompts::Yes | Prompts::No,
            Prompts::No) != Prompts::Yes)
        return;
    // Deleting the item removes it from the tree; the remaining folders are saved and the list is
    // refreshed for the new selection.
    delete node;
    saveFolders();
    refreshList();
}

void frmSearchEngines::requestHealthCheck()
{
    // Ids are widened to 64-bit for the signal: the selected engines, or every listed engine when
    // none is selected. Nothing is emitted for an empty list.
    QList<qint64> ids;
    for (qint32 id : selectedEngineIds())
        ids << id;
    if (ids.isEmpty())
        for (int i = 0; i < m_engines->topLevelItemCount(); ++i)
            ids << m_engines->topLevelItem(i)->data(0, IdRole).toLongLong();
    if (!ids.isEmpty())
        Q_EMIT healthCheckRequested(ids);
}

void frmSearchEngines::importText()
{
    // Imports into the selected folder. The text and folder are copied into the step callback that
    // the progress dialog runs.
    frmSearchEnginesImportText dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString text = dialog.text();
    const qint32 folder = selectedFolder();
    frmSearchEnginesImportProgress progress(
        [this, text, folder](const ImportStep &step) { ImportText(m_catalogue, text, folder, step); }, this);
    progress.exec();
    // The list is refreshed and the catalogue saved after the progress dialog closes, whatever its
    // outcome.
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::importTextFile()
{
    const QString file = m_catalogue.context().prompts().openFile(
        QString(), QString(), QStringLiteral("Text files (*.txt)|*.txt|Ini files (*.ini)|*.ini|All files (*.*)|*.*"));
    if (file.isEmpty())
        return;
    QString text;
    // A false result ends the import without running the progress dialog.
    if (!ReadImportTextFile(m_catalogue, file, text))
        return;
    const qint32 folder = selectedFolder();
    frmSearchEnginesImportProgress progress(
        [this, text, folder](const ImportStep &step) { ImportText(m_catalogue, text, folder, step); }, this);
    progress.exec();
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::importFile()
{
    const QString file = m_catalogue.context().prompts().openFile(QString(), QString(),
                                                                  QStringLiteral("QKP import files (*.qkp)|*.qkp"));
    if (file.isEmpty())
        return;
    frmSearchEnginesImportProgress progress(
        [this, file](const ImportStep &step) { ImportFile(m_catalogue, file, step); }, this);
    progress.exec();
    // The folder is read before `buildTree()`, because rebuilding clears the selection; the
    // rebuild shows any folders the file added.
    const qint32 folder = selectedFolder();
    buildTree();
    // The folder the user was in stays selected where it still exists.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, IdRole).toInt() == folder && folder != CatalogueFolder::RootId) {
            m_tree->setCurrentItem(*it);
            break;
        }
    refreshList();
    m_catalogue.SaveEngines();
}

void frmSearchEngines::exportURLs()
{
    Prompts &prompts = m_catalogue.context().prompts();
    const QString file = prompts.saveFile(QString(), QString(), QStringLiteral("Text files (*.txt)|*.txt"));
    if (file.isEmpty())
        return;
    // With no folder selected, 0 is passed rather than the root id that `selectedFolder()` would
    // give.
    const qint32 folder = m_tree->selectedItems().isEmpty() ? 0 : selectedFolder();
    const int count = ExportEngineURLs(m_catalogue, folder, file);
    // A negative count means the file could not be written; otherwise it is the number of engines
    // written to it.
    if (count < 0) {
        prompts.message(QStringLiteral("Export failed. The file ") + file + QStringLiteral(" could not be written."),
                        QStringLiteral("Export failed"), Prompts::Icon::Warning);
        return;
    }
    prompts.message(QStringLiteral("Export complete. %1 engine(s) exported.").arg(count),
                    QStringLiteral("Export complete"), Prompts::Icon::Information);
}
