#pragma once

#include "workspace/tree/StatusIcons.h"

#include <QWidget>
#include <functional>
#include <memory>

class AppContext;
class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct SubmitStatusInfo;
class clsSearchEngine;
class frmToolTip;

// The left pane of the main window ("frmEngines"): the status toggles and
// folder options of the open project, the engine tree and the "Open" button.
// The tree is never patched: every change rebuilds it whole.
class EnginesPane : public QWidget
{
    Q_OBJECT
public:
    // Item data of every tree node: the tag (-1 root, 0 folder, engine id)
    // and the key ("Main", "Key12", "Engine42").
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int KeyRole = Qt::UserRole + 1;

    // The main window's pop-up menu for engines and its status items
    // (Unknown, OK, Later, Failed).
    struct ContextMenu {
        QMenu *menu = nullptr;
        QAction *status[4] = {};
        QAction *edit = nullptr; // "&Edit..."
    };

    explicit EnginesPane(AppContext &context, QWidget *parent = nullptr);
    ~EnginesPane() override;

    void useContextMenu(const ContextMenu &menu);

    // Shows the project's filters in the check boxes and rebuilds the tree.
    void ApplyViewSettings();
    void RebuildEngineTree();

    // The engine of the selected node, or null when the node is no engine
    // node (tag not positive) or no engine has its id.
    clsSearchEngine *selectedEngine() const;
    // Sets the selected engine's status (dated today, project saved), then
    // rebuilds the tree and writes the catalogue. False without an engine.
    bool SetSelectedEngineStatus(int status);

    // The engine ids of the tree's engine nodes, top to bottom.
    QList<qint32> shownEngineOrder() const;
    // Selects the engine's node when the tree shows it.
    void selectEngine(qint32 id);

public Q_SLOTS:
    // Shows the engine editor on the engine with this id; after OK rebuilds
    // the tree, writes the catalogue and tells engineEdited. False when
    // there is no such engine or the editor was cancelled.
    bool editEngine(qint32 id);
    bool editSelectedEngine();

public:
    QTreeWidget *tree() const { return m_tree; }
    // "Open": what it does belongs to the browser tabs.
    QPushButton *openButton() const { return m_open; }
    frmToolTip *toolTip() const { return m_toolTip.get(); }
    void hideToolTip();
    // A line the main window adds to an engine's tip (its last address check);
    // empty for none.
    void setToolTipExtra(std::function<QString(qint32 id)> extra) { m_toolTipExtra = std::move(extra); }

    // "Check addresses...": in the engine menu and in the menu of a folder or the root.
    QAction *healthCheckAction() const { return m_healthCheck; }
    QMenu *folderMenu() const { return m_folderMenu; }
    // What the check command covers: the selected engine, every engine in
    // the selected folder and below it, or the whole catalogue for the root.
    QList<qint64> engineIdsToCheck() const;

Q_SIGNALS:
    // A double click or Enter on an engine node: open it as "Open" does.
    void engineOpenRequested(qint32 id);
    // After a status set from the context menu.
    void engineStatusChanged(qint32 id);
    // After the editor was left with OK (the login list follows the engine).
    void engineEdited(qint32 id);
    // "Check addresses..." on these engines.
    void healthCheckRequested(const QList<qint64> &engineIds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *addToggle(const SubmitStatusInfo &status);
    void storeStatusToggle(int status, bool on);
    void showFilterDialog();
    void showContextMenu(const QPoint &pos);
    void showToolTipAt(const QPoint &viewportPos);
    void updateOpenButton();
    clsSearchEngine *engineOf(const QTreeWidgetItem *item) const;

    AppContext &m_context;
    StatusIcons m_icons;
    QLabel *m_label = nullptr;
    QToolButton *m_status[4] = {};
    QPushButton *m_filterMore = nullptr;
    // "More >>" stands after the status toggles, or below them when the pane
    // is too narrow for both.
    QHBoxLayout *m_toggleRow = nullptr;
    QHBoxLayout *m_moreRow = nullptr;
    QCheckBox *m_showFolders = nullptr;
    QCheckBox *m_hideEmpty = nullptr;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_open = nullptr;
    ContextMenu m_menu;
    QAction *m_healthCheck = nullptr;
    QMenu *m_folderMenu = nullptr;
    std::function<QString(qint32)> m_toolTipExtra;
    std::unique_ptr<frmToolTip> m_toolTip;
};
