/*
 * Builds the search-engines pane: a count label, one toggle per submission status, folder options,
 * the engine tree and an Open button, all bound to the filters the open project stores. Each
 * filter change writes to the project and calls RebuildEngineTree, which refills the whole
 * QTreeWidget from BuildEngineTree's node list while keeping the selected node and the scroll
 * position. Rows are told apart by TagRole, which holds an engine's id (positive) or the folder
 * (0) or root (-1) tag, so engineOf finds the catalogue engine behind a row. The pane reports
 * opens, edits, status changes and address checks through its signals, and shows its own hover tip
 * from the tree viewport's mouse events.
 */
#include "EnginesPane.h"


#include "workspace/tree/EngineTree.h"
#include "workspace/tree/frmSearchEnginesFilter.h"
#include "workspace/tree/frmToolTip.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/SubmitStatuses.h"
#include "catalogue/frmSearchEngineEdit.h"
#include "project/AppContext.h"
#include "core/RowWidth.h"
#include "core/WindowGeometry.h"
#include "project/clsProject.h"

#include <QAction>
#include <QTreeWidgetItemIterator>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A node answers the data roles from its own members: no per-item value
// table to fill, which keeps a rebuild of many thousand nodes cheap.
class EngineTreeItem : public QTreeWidgetItem
{
public:
    // Copies only what the node itself carries; the pane sets the parent link and the expansion
    // after construction.
    EngineTreeItem(const EngineTreeNode &node, const QIcon &icon)
        : QTreeWidgetItem(UserType), m_text(node.text), m_icon(icon), m_tag(node.tag), m_id(node.id),
          m_kind(node.kind)
    {
    }

    QVariant data(int column, int role) const override
    {
        // Only column 0 is answered from members, since the tree has a single column.
        if (column != 0)
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case Qt::DecorationRole:
            return m_icon;
        case EnginesPane::TagRole:
            return m_tag;
        case EnginesPane::KeyRole:
            // The key is built when it is asked for, not stored per item.
            return EngineTreeNode::key(m_kind, m_id);
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

    EngineTreeNode::Kind kind() const { return m_kind; }
    qint32 id() const { return m_id; }

private:
    QString m_text;
    QIcon m_icon;
    qint32 m_tag;
    qint32 m_id;
    EngineTreeNode::Kind m_kind;
};

// Pulls the wanted rectangle into the available area of the screen under its top-left corner
// through keepInArea; a point on no screen returns it unchanged.
QRect onScreen(QRect wanted)
{
    const QScreen *screen = QGuiApplication::screenAt(wanted.topLeft());
    return screen ? keepInArea(wanted, screen->availableGeometry()) : wanted;
}

} // namespace

EnginesPane::EnginesPane(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_icons(context), m_toolTip(std::make_unique<frmToolTip>())
{
    setObjectName(QStringLiteral("frmEngines"));
    setWindowTitle(QStringLiteral("Search engines"));

    m_label = new QLabel(QStringLiteral("Search engines"), this);
    m_label->setObjectName(QStringLiteral("lblSearchEngines"));
    // The count wraps rather than being cut in a narrow pane.
    m_label->setWordWrap(true);

    auto *toggles = new QHBoxLayout;
    toggles->setSpacing(2);
    for (const SubmitStatusInfo &info : kSubmitStatuses)
        m_status[info.status] = addToggle(info);
    for (QToolButton *toggle : m_status)
        toggles->addWidget(toggle);
    toggles->addStretch();
    m_filterMore = new QPushButton(QStringLiteral("More >>"), this);
    m_filterMore->setObjectName(QStringLiteral("btnFilterMore"));
    m_filterMore->setToolTip(QStringLiteral("More filtering options"));
    toggles->addWidget(m_filterMore);
    m_toggleRow = toggles;
    // Starts empty; resizeEvent moves the More button here when the toggles and the button do not
    // fit in one row.
    m_moreRow = new QHBoxLayout;

    m_showFolders = new QCheckBox(QStringLiteral("Show folders"), this);
    m_showFolders->setObjectName(QStringLiteral("chShowFolders"));
    m_hideEmpty = new QCheckBox(QStringLiteral("Hide empty folders"), this);
    m_hideEmpty->setObjectName(QStringLiteral("chHideEmptyFolders"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setAccessibleName(QStringLiteral("Search engines"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setExpandsOnDoubleClick(true);
    // Mouse tracking delivers moves without a pressed button, which the event filter turns into
    // hover tips.
    m_tree->viewport()->setMouseTracking(true);
    m_tree->viewport()->installEventFilter(this);
    // The tree itself is filtered for Return and Enter, and its viewport for mouse events.
    m_tree->installEventFilter(this);

    m_open = new QPushButton(QStringLiteral("Open"), this);
    m_open->setObjectName(QStringLiteral("btnOpenInGo"));
    m_open->setToolTip(QStringLiteral("Open search engine selected in tree"));
    m_open->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    layout->addLayout(toggles);
    layout->addLayout(m_moreRow);
    layout->addWidget(m_showFolders);
    layout->addWidget(m_hideEmpty);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_open);
    // The splitter may make the pane narrower than its controls want; the
    // window's own minimum size stays small.
    setMinimumWidth(80);

    // Each toggle stores its new checked state in the project and rebuilds the tree.
    for (int status = 0; status < 4; ++status)
        connect(m_status[status], &QToolButton::clicked, this,
                [this, status](bool on) { storeStatusToggle(status, on); });
    connect(m_showFolders, &QCheckBox::clicked, this, [this](bool on) {
        m_context.project().SetShowFolders(on);
        // Hiding empty folders only has an effect while folders are shown, so the check box
        // follows this one's state.
        m_hideEmpty->setEnabled(on);
        RebuildEngineTree();
    });
    connect(m_hideEmpty, &QCheckBox::clicked, this, [this](bool on) {
        m_context.project().SetHideEmptyFolders(on);
        RebuildEngineTree();
    });
    connect(m_filterMore, &QPushButton::clicked, this, &EnginesPane::showFilterDialog);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &EnginesPane::showContextMenu);
    // Double-clicking a folder or the root finds no engine; the tree then only expands or
    // collapses it.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (const clsSearchEngine *engine = engineOf(item))
            Q_EMIT engineOpenRequested(engine->id());
    });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &EnginesPane::updateOpenButton);

    m_healthCheck = new QAction(QStringLiteral("Check a&ddresses..."), this);
    m_healthCheck->setObjectName(QStringLiteral("mnuContextSEHealthCheck"));
    m_healthCheck->setToolTip(QStringLiteral("Check whether the pages still answer"));
    // No ids means nothing is selected or the selection is neither an engine nor a tree node, and
    // then no check is requested.
    connect(m_healthCheck, &QAction::triggered, this, [this] {
        const QList<qint64> ids = engineIdsToCheck();
        if (!ids.isEmpty())
            Q_EMIT healthCheckRequested(ids);
    });
    m_folderMenu = new QMenu(this);
    m_folderMenu->setObjectName(QStringLiteral("mnuContextFolder"));
    // The folder menu shares this action with the engine menu, to which useContextMenu adds it.
    m_folderMenu->addAction(m_healthCheck);
}

EnginesPane::~EnginesPane() = default;

QToolButton *EnginesPane::addToggle(const SubmitStatusInfo &status)
{
    const QString tip = QStringLiteral("Show engines in \"%1\" state").arg(status.name);
    auto *toggle = new QToolButton(this);
    toggle->setObjectName(QStringLiteral("chShow") + status.shortName.toString());
    toggle->setCheckable(true);
    toggle->setIcon(m_icons.toggleImage(status.status));
    toggle->setIconSize(QSize(16, 16));
    toggle->setToolTip(tip);
    toggle->setAccessibleName(tip);
    toggle->setFocusPolicy(Qt::StrongFocus);
    return toggle;
}

void EnginesPane::useContextMenu(const ContextMenu &menu)
{
    // Each call appends a separator and the check action to the given menu and connects its
    // actions again, so it belongs once per menu.
    m_menu = menu;
    if (m_menu.menu) {
        m_menu.menu->addSeparator();
        m_menu.menu->addAction(m_healthCheck);
    }
    // A status action or edit action left null is simply not connected.
    for (int status = 0; status < 4; ++status)
        if (QAction *item = m_menu.status[status])
            connect(item, &QAction::triggered, this, [this, status] { SetSelectedEngineStatus(status); });
    if (m_menu.edit)
        connect(m_menu.edit, &QAction::triggered, this, &EnginesPane::editSelectedEngine);
}

// Loads the project's filter settings into the controls and then rebuilds; setChecked emits no
// clicked signal, so nothing is written back to the project.
void EnginesPane::ApplyViewSettings()
{
    const clsProject &project = m_context.project();
    for (int status = 0; status < 4; ++status)
        m_status[status]->setChecked(project.ShowStatus(qint16(status)));
    m_showFolders->setChecked(project.ShowFolders());
    m_hideEmpty->setChecked(project.HideEmptyFolders());
    m_hideEmpty->setEnabled(project.ShowFolders());
    RebuildEngineTree();
}

void EnginesPane::storeStatusToggle(int status, bool on)
{
    m_context.project().SetShowStatus(qint16(status), on);
    RebuildEngineTree();
}

void EnginesPane::RebuildEngineTree()
{
    // Selection and scroll position survive a rebuild where the node is
    // still there, so setting a status does not throw the user back to the top.
    const QTreeWidgetItem *current = m_tree->currentItem();
    // Kind and id name a node as its key does.
    const auto *currentNode = dynamic_cast<const EngineTreeItem *>(current);
    // Kind -1 stands for no selection and matches no node kind.
    const int selectedKind = currentNode ? currentNode->kind() : -1;
    const qint32 selectedId = currentNode ? currentNode->id() : 0;
    const int scroll = m_tree->verticalScrollBar()->value();

    const EngineCatalogue &catalogue = m_context.catalogue();
    const EngineTreeFilters filters = EngineTreeFilters::fromProject(m_context.project());
    const EngineTreeContent content =
        BuildEngineTree(catalogue, filters.showFolders ? m_context.catalogue().Folders() : QList<CatalogueFolder>(), filters);

    // Updates and the tree's signals stay off until the function ends, so clearing and refilling
    // emit no selection changes; updateOpenButton at the end brings the button in line instead.
    m_tree->setUpdatesEnabled(false);
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(content.nodes.size());
    QList<QTreeWidgetItem *> topLevel;
    QTreeWidgetItem *selected = nullptr;
    // Images 1 to 6 are fetched once per rebuild rather than once per item; slot 0 stays a null
    // icon for any image number above 6.
    QIcon icons[7];
    for (int image = 1; image <= 6; ++image)
        icons[image] = m_icons.treeImage(image);
    for (const EngineTreeNode &node : content.nodes) {
        auto *item = new EngineTreeItem(node, icons[node.image <= 6 ? node.image : 0]);
        items.append(item);
        if (node.parent < 0)
            topLevel.append(item);
        else
            items.at(node.parent)->addChild(item);
        if (!selected && node.kind == selectedKind && node.id == selectedId)
            selected = item;
    }
    m_tree->addTopLevelItems(topLevel);
    // Expansion is applied only after every item belongs to the tree, so each item has a view to
    // expand in.
    for (int i = 0; i < content.nodes.size(); ++i)
        if (content.nodes.at(i).expanded)
            items.at(i)->setExpanded(true);
    if (selected) {
        m_tree->setCurrentItem(selected);
        // The first scroll lays the items out, so the old position fits the new range.
        m_tree->scrollToItem(selected);
        // Restores the old scroll offset; the second scrollToItem scrolls again only if that
        // offset leaves the selection out of view.
        m_tree->verticalScrollBar()->setValue(scroll);
        m_tree->scrollToItem(selected);
    } else if (content.ensureVisible >= 0) {
        // The build's scroll target applies only when no earlier selection survived the rebuild.
        m_tree->scrollToItem(items.at(content.ensureVisible));
    }
    m_tree->setUpdatesEnabled(true);
    m_label->setText(content.CountText());
    updateOpenButton();
}

clsSearchEngine *EnginesPane::engineOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const qint32 tag = item->data(0, TagRole).toInt();
    // Tags 0 (folder) and -1 (root) give no engine; a positive tag gives whatever FindEngineById
    // returns for it.
    return tag > 0 ? m_context.catalogue().FindEngineById(tag) : nullptr;
}

clsSearchEngine *EnginesPane::selectedEngine() const
{
    const QList<QTreeWidgetItem *> selection = m_tree->selectedItems();
    // The tree allows a single selection, so the first selected item is the only one.
    return engineOf(selection.isEmpty() ? nullptr : selection.first());
}

bool EnginesPane::SetSelectedEngineStatus(int status)
{
    clsSearchEngine *engine = selectedEngine();
    // A value outside Unknown to Failed is rejected before anything changes.
    if (!engine || status < clsSearchEngine::StatusUnknown || status > clsSearchEngine::StatusFailed)
        return false;
    const qint32 id = engine->id();
    engine->SetSubmitStatus(qint16(status));
    // Rebuilt first so the tree shows the new status image, or drops the engine if the filters now
    // hide it; the catalogue is then saved and the change announced.
    RebuildEngineTree();
    m_context.catalogue().SaveEngines();
    Q_EMIT engineStatusChanged(id);
    return true;
}

bool EnginesPane::editEngine(qint32 id)
{
    // The tip is hidden first so it does not stand over the edit dialog.
    hideToolTip();
    clsSearchEngine *engine = m_context.catalogue().FindEngineById(id);
    // When edit returns false, nothing is rebuilt, saved or emitted.
    if (!engine || !frmSearchEngineEdit::edit(m_context.catalogue(), *engine, window()))
        return false;
    RebuildEngineTree();
    m_context.catalogue().SaveEngines();
    Q_EMIT engineEdited(id);
    return true;
}

bool EnginesPane::editSelectedEngine()
{
    const clsSearchEngine *engine = selectedEngine();
    return engine && editEngine(engine->id());
}

void EnginesPane::updateOpenButton()
{
    m_open->setEnabled(!m_tree->selectedItems().isEmpty());
}

void EnginesPane::showFilterDialog()
{
    // The dialog works on the project's filters; the tree is rebuilt only when the dialog is
    // accepted.
    frmSearchEnginesFilter dialog(m_context.project(), this);
    dialog.adjustSize();
    // Places the dialog 6 pixels to the right of the More button at its top, then pulls it onto
    // the screen.
    const QPoint at = m_filterMore->mapToGlobal(QPoint(m_filterMore->width() + 6, 0));
    dialog.move(onScreen(QRect(at, dialog.sizeHint())).topLeft());
    if (dialog.exec() == QDialog::Accepted)
        RebuildEngineTree();
}

void EnginesPane::showContextMenu(const QPoint &pos)
{
    hideToolTip();
    // The menu acts on the engine the user right-clicked: it becomes the selected node.
    if (QTreeWidgetItem *under = m_tree->itemAt(pos); engineOf(under))
        m_tree->setCurrentItem(under);
    const clsSearchEngine *engine = selectedEngine();
    if (!engine) {
        // A folder or the root: only the address check applies to it.
        const QList<QTreeWidgetItem *> selection = m_tree->selectedItems();
        // A tag of 0 or less marks a folder or the root.
        if (!selection.isEmpty() && selection.first()->data(0, TagRole).toInt() <= 0)
            m_folderMenu->popup(m_tree->viewport()->mapToGlobal(pos));
        return;
    }
    if (!m_menu.menu)
        return;
    // Checks the action of the engine's current status; a status outside 0 to 3 checks none of
    // them.
    for (int status = 0; status < 4; ++status)
        if (QAction *item = m_menu.status[status])
            item->setChecked(engine->SubmitStatus() == status);
    m_menu.menu->popup(m_tree->viewport()->mapToGlobal(pos));
}

QList<qint64> EnginesPane::engineIdsToCheck() const
{
    // A selected engine is checked on its own; a selected folder or the root gives every engine
    // below it.
    if (const clsSearchEngine *engine = selectedEngine())
        return {engine->id()};
    const QList<QTreeWidgetItem *> selection = m_tree->selectedItems();
    if (selection.isEmpty())
        return {};
    const auto *node = dynamic_cast<const EngineTreeItem *>(selection.first());
    if (!node || node->kind() == EngineTreeNode::Engine)
        return {};
    // The root node's own id is not used: the root always maps to RootId, which stands for the
    // whole catalogue.
    const qint32 folderId = node->kind() == EngineTreeNode::Root ? CatalogueFolder::RootId : node->id();
    return EngineIdsInFolder(m_context.catalogue(), m_context.catalogue().Folders(), folderId);
}

void EnginesPane::hideToolTip()
{
    m_toolTip->hide();
}

void EnginesPane::showToolTipAt(const QPoint &viewportPos)
{
    // Tips appear only while the DisplaySETooltips setting is on, and only over rows that hold an
    // engine.
    if (!m_context.settings().isOn(SettingsKeys::DisplaySETooltips))
        return;
    const clsSearchEngine *engine = engineOf(m_tree->itemAt(viewportPos));
    if (!engine)
        return;
    const QPoint inTree = m_tree->viewport()->mapTo(m_tree, viewportPos);
    // With no extra-line callback set, the tip has no extra line.
    const QString extra = m_toolTipExtra ? m_toolTipExtra(engine->id()) : QString();
    // The tip stands 15 pixels inside the tree's right edge, at the height of the mouse position.
    m_toolTip->showText(EngineToolTipText(*engine, extra), m_tree->mapToGlobal(QPoint(m_tree->width() - 15, inTree.y())));
}

void EnginesPane::resizeEvent(QResizeEvent *event)
{
    // The width the status toggles and the More button need side by side, with the row's spacing
    // and the pane's margins.
    QList<const QWidget *> row(std::begin(m_status), std::end(m_status));
    row.append(m_filterMore);
    const bool across = width() >= rowWidth(row, m_toggleRow->spacing(), layout()->contentsMargins());
    // Moves the button only when its row must change: onto the toggle row when everything fits,
    // otherwise onto the row below.
    if (across != (m_toggleRow->indexOf(m_filterMore) >= 0)) {
        (across ? m_moreRow : m_toggleRow)->removeWidget(m_filterMore);
        (across ? m_toggleRow : m_moreRow)->addWidget(m_filterMore);
    }
    QWidget::resizeEvent(event);
}

bool EnginesPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove:
            // Each move looks up the row under the mouse again, so the tip follows the engine
            // being hovered.
            showToolTipAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            break;
        // A tip left standing over other controls would hide them.
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::Hide:
            hideToolTip();
            break;
        default:
            break;
        }
    } else if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter on a selected engine opens it and is consumed; on a folder or the root
        // the key goes on to the tree.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const clsSearchEngine *engine = selectedEngine()) {
                Q_EMIT engineOpenRequested(engine->id());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<qint32> EnginesPane::shownEngineOrder() const
{
    QList<qint32> order;
    // Visits every item depth-first in display order, including those in collapsed folders, and
    // keeps only engine tags; this is the order NextUnknownEngine walks.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const qint32 tag = (*it)->data(0, TagRole).toInt();
        if (tag > 0)
            order.append(tag);
    }
    return order;
}

void EnginesPane::selectEngine(qint32 id)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        // The first item with that tag wins; an id that is not in the tree leaves the selection
        // unchanged.
        if ((*it)->data(0, TagRole).toInt() == id) {
            m_tree->setCurrentItem(*it);
            m_tree->scrollToItem(*it);
            return;
        }
    }
}
