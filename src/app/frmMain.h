#pragma once

#include "app/MainMenus.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class AppContext;
class AutoFillController;
class BrowserTabs;
class EnginesPane;
class FieldsPane;
class HealthStore;
class frmHealthCheck;
class OnlineCommands;
class ProjectCommands;
class QLabel;
class frmHelp;
class QSplitter;
class QTimer;
class QToolBar;

// The main window: engines pane, browser tabs and submit fields pane, with the
// menu bar, the toolbar and the status bar.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    using ProgressFn = std::function<void(const QString &)>;

    explicit frmMain(AppContext &context, QWidget *parent = nullptr);
    ~frmMain() override;

    // The load sequence of start-up; `progress` shows each stage's text.
    // The start-up routine loads the engines itself, with its checks.
    enum EnginesState { ReadEngines, EnginesLoaded };
    void Load(const ProgressFn &progress, EnginesState engines = ReadEngines);
    // Shows the open project's view settings and rebuilds the panes that depend on them.
    void ApplyViewSettings();
    void RefreshRecentFilesMenu();
    // Another start of the program asked for this window, with a project file or "".
    void bringToFront(const QString &projectPath);

    const MainMenus &menus() const { return m_menus; }
    QString installationId() const { return m_installationId; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildPanes();
    void connectExchangeAndReports();
    void buildStatusBar();
    // Tools, Search engines manager: afterwards the tree and login list follow the catalogue.
    void openSearchEnginesManager();
    void placeWindow();
    void storeGeometry();
    void unloadOtherWindows();
    // Help, Contents: the program's help pages in their own window.
    void showHelpContents();
    // Runs every 100 ms: caption, then the tab monitor, then the auto-fill check.
    void onTimer1();
    void updateCaption();
    void runTabMonitor();
    void findAutoFillMacro();
    // Wires auto fill to the submit fields pane's controls, once they exist.
    void connectAutoFill();
    // Stages that later subsystems fill in.
    void createStartTab();
    void loadEngines(bool readFile);
    void reopenLastProject();
    void layoutPanes();
    // The window is never narrower than both side panes and the browser's least room.
    void applyMinimumSize(int enginesWidth, int fieldsWidth);
    // Runs a File menu command; a replaced project gets its view settings shown.
    void runProjectCommand(const std::function<bool(ProjectCommands &)> &command);
    // True when the window may close (the project is saved or the user let it go).
    bool queryClose();
    // Shows the address check window working on these engines.
    void checkEngineAddresses(const QList<qint64> &engineIds);

    AppContext &m_context;
    MainMenus m_menus;
    QTimer *m_timer1 = nullptr;
    QToolBar *m_toolbar = nullptr;
    QSplitter *m_splitter = nullptr;
    EnginesPane *m_enginesPane = nullptr;
    BrowserTabs *m_browserTabs = nullptr;
    FieldsPane *m_fieldsPane = nullptr;
    AutoFillController *m_autoFill = nullptr;
    std::unique_ptr<HealthStore> m_healthStore;
    frmHealthCheck *m_healthCheck = nullptr;
    OnlineCommands *m_online = nullptr;
    QLabel *m_statusPanel1 = nullptr;
    QLabel *m_statusPanel2 = nullptr;
    QLabel *m_engineCount = nullptr;
    QString m_helpFile;
    QPointer<frmHelp> m_help;
    QString m_installationId;
    bool m_unloaded = false;
};
