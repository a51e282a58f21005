#pragma once

#include "catalogue/CatalogueFolder.h"

#include <QDialog>
#include <functional>

class EngineCatalogue;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class clsSearchEngine;

// The search engines manager: the folder tree of cat.ini, the engines of the
// selected folder, and the commands on both, with import and export.
// Every change is written at once (engines.ini, cat.ini).
class frmSearchEngines : public QDialog
{
    Q_OBJECT
public:
    // Item data: the folder id of a tree node, the engine id of a list item.
    static constexpr int IdRole = Qt::UserRole;
    // Text of the "Check" column for an engine; empty shows nothing.
    using MarkText = std::function<QString(qint64 engineId)>;

    explicit frmSearchEngines(EngineCatalogue &catalogue, QWidget *parent = nullptr);

    // Shows the "Check" column with these texts (no column without one).
    void setMarkText(MarkText markText);
    // Reads the marks again (after a check has set new ones).
    void refreshMarks();

    // The selected folder id: -1 for the root and for no selection.
    qint32 selectedFolder() const;
    QList<qint32> selectedEngineIds() const;

Q_SIGNALS:
    // "Check sites...": the selected engines, or all listed ones when none is selected.
    void healthCheckRequested(QList<qint64> engineIds);

private:
    void buildTree();
    void refreshList();
    void updateEnabled();
    QList<CatalogueFolder> treeFolders() const;
    bool saveFolders();
    clsSearchEngine *focusedEngine() const;

    void addEngine();
    void editEngine();
    void deleteOrRestoreEngines();
    void moveEngines();
    void addFolder();
    void renameFolder();
    void deleteFolder();
    void requestHealthCheck();
    void importText();
    void importTextFile();
    void importFile();
    void exportURLs();
    // A folder name the tree may show; tells the user when not.
    bool acceptableFolderName(const QString &name);

    EngineCatalogue &m_catalogue;
    MarkText m_markText;

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_groupAdd = nullptr;
    QPushButton *m_groupRename = nullptr;
    QPushButton *m_groupDelete = nullptr;
    QGroupBox *m_enginesFrame = nullptr;
    QTreeWidget *m_engines = nullptr;
    QLabel *m_quickView = nullptr;
    QPushButton *m_enginesAdd = nullptr;
    QPushButton *m_enginesEdit = nullptr;
    QPushButton *m_enginesDelete = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_enginesMove = nullptr;
    QPushButton *m_enginesCheck = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QMenu *m_importMenu = nullptr;
    QMenu *m_exportMenu = nullptr;
    QTimer *m_enable = nullptr;
};
