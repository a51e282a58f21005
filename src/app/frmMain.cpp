/*
 * The main window: its constructor builds the menus, the toolbar, the three panes in a splitter
 * and the status bar, and connects them. Load then runs the start-up steps in a set order and
 * reports each one through the progress callback. A 100 ms timer, started at the end of Load,
 * keeps the caption, the page-state panel and the auto-fill search current. Closing asks to save,
 * closes the other top-level windows and stores the window geometry in twips, and does this only
 * once.
 */
#include "frmMain.h"

#include "project/AppContext.h"
#include "core/InstallationId.h"
#include "core/ProgramInfo.h"
#include "dialogs/HelpLinks.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmSetup.h"
#include "app/MainCaption.h"
#include "app/MainLayout.h"
#include "app/PaneSplitter.h"
#include "core/RecentFiles.h"
#include "core/WindowGeometry.h"
#include "catalogue/EngineCatalogue.h"
#include "catalogue/frmSearchEngines.h"
#include "online/HealthStore.h"
#include "online/frmHealthCheck.h"
#include "project/EngineProjectData.h"
#include "project/FieldsPane.h"
#include "project/ProjectCommands.h"
#include "project/clsProject.h"
#include "project/exchange/SubmitFieldsExchange.h"
#include "reports/ReportCommand.h"
#include "workspace/autofill/AutoFillController.h"
#include "app/DoneNextCommand.h"
#include "workspace/browser/BrowserTabs.h"
#include "workspace/tree/EnginesPane.h"
#include "online/OnlineCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

// Order matters. The menus come first because buildPanes hands their context menus to the panes.
// The status bar comes before connectAutoFill, whose hints and DoneNextCommand write to its second
// panel. The timer is only created here; Load starts it.
frmMain::frmMain(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    m_menus = MainMenus::build(this);
    connect(m_menus.mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m_menus.mnuFileNew, &QAction::triggered, this,
            [this] { runProjectCommand([](ProjectCommands &c) { return c.fileNew(); }); });
    connect(m_menus.mnuFileOpen, &QAction::triggered, this,
            [this] { runProjectCommand([](ProjectCommands &c) { return c.fileOpen(); }); });
    connect(m_menus.mnuFileSaveAs, &QAction::triggered, this,
            [this] { runProjectCommand([](ProjectCommands &c) { return c.fileSaveAs(); }); });
    // Item positions count from 0 and fileOpenRecent counts from 1: the item at position 0 opens
    // recent file 1.
    for (int i = 0; i < m_menus.mnuFileMRU.size(); ++i)
        connect(m_menus.mnuFileMRU.at(i), &QAction::triggered, this,
                [this, i] { runProjectCommand([i](ProjectCommands &c) { return c.fileOpenRecent(i + 1); }); });
    connectExchangeAndReports();
    // Readers of the options read the store when they need them: nothing to refresh after.
    connect(m_menus.mnuToolsOptions, &QAction::triggered, this, [this] { frmSetup(m_context.settings(), this).exec(); });
    connect(m_menus.mnuHelpContents, &QAction::triggered, this, &frmMain::showHelpContents);
    connect(m_menus.mnuHelpHomepage, &QAction::triggered, this, [] { OpenHomePage(); });
    connect(m_menus.mnuHelpAbout, &QAction::triggered, this,
            [this] { frmAbout(m_context.filePath(QStringLiteral("\\data\\about.bmp")), this).exec(); });

    m_online = new OnlineCommands(m_context, this);
    connect(m_menus.mnuHelpNews, &QAction::triggered, m_online, &OnlineCommands::showNews);
    connect(m_menus.mnuHelpFeedback, &QAction::triggered, m_online, &OnlineCommands::showFeedback);

    m_toolbar = addToolBar(QStringLiteral("Browser"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);

    buildPanes();
    buildStatusBar();
    connect(m_fieldsPane, &FieldsPane::hintChanged, m_statusPanel2, &QLabel::setText);
    connectAutoFill();
    updateCaption();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, &frmMain::onTimer1);
}

// m_healthStore, a member, is destroyed after this body but before the window's remaining
// children. Without this line the check window would outlive the store.
frmMain::~frmMain()
{
    // The check window keeps results in the store: it goes first.
    delete m_healthCheck;
}

// The imports refill the fields list only when they report success; the export changes nothing on
// screen.
void frmMain::connectExchangeAndReports()
{
    connect(m_menus.mnuFileExportCSV, &QAction::triggered, this,
            [this] { SubmitFieldsExchange(m_context).exportCsv(); });
    connect(m_menus.mnuFileImportCSV, &QAction::triggered, this, [this] {
        if (SubmitFieldsExchange(m_context).importCsv())
            m_fieldsPane->FillSubmitFieldsList();
    });
    connect(m_menus.mnuFileImportPAD, &QAction::triggered, this, [this] {
        if (SubmitFieldsExchange(m_context).importPad())
            m_fieldsPane->FillSubmitFieldsList();
    });
    const std::pair<QAction *, ReportKind> reports[] = {{m_menus.mnuFileReportsSubmission, ReportKind::Submission},
                                                        {m_menus.mnuFileReportsSubmitstat, ReportKind::Statistics},
                                                        {m_menus.mnuFileReportUsernames, ReportKind::Logins}};
    // kind = kind copies the binding, because a structured binding cannot be captured directly
    // before C++20.
    for (const auto &[action, kind] : reports)
        connect(action, &QAction::triggered, this,
                [this, kind = kind] { runReportCommand(m_context, kind); });
}

// Panes are added in order, so the splitter indices are 0 engines, 1 browser tabs and 2 fields.
// The stretch factors and the sizes() reads below rely on this.
void frmMain::buildPanes()
{
    m_splitter = new PaneSplitter(this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));

    m_enginesPane = new EnginesPane(m_context, m_splitter);
    m_enginesPane->useContextMenu({m_menus.mnuContextSE,
                                   {m_menus.mnuContextSEStatusUnknown, m_menus.mnuContextSEStatusOK,
                                    m_menus.mnuContextSEStatusLater, m_menus.mnuContextSEStatusFailed},
                                   m_menus.mnuContextSEEdit});

    m_browserTabs = new BrowserTabs(m_context, m_splitter);
    m_browserTabs->addToolbar1Buttons(m_toolbar);
    // The toolbar's "Feedback" does what Help, Feedback does, when it can.
    if (auto *feedback = m_toolbar->findChild<QAction *>(QStringLiteral("Toolbar1_feedback"))) {
        connect(m_browserTabs, &BrowserTabs::feedbackRequested, m_menus.mnuHelpFeedback, &QAction::trigger);
        feedback->setEnabled(m_menus.mnuHelpFeedback->isEnabled());
        connect(m_menus.mnuHelpFeedback, &QAction::changed, feedback,
                [this, feedback] { feedback->setEnabled(m_menus.mnuHelpFeedback->isEnabled()); });
    }

    connect(m_enginesPane, &EnginesPane::engineOpenRequested, m_browserTabs, &BrowserTabs::openEngineById);
    // Nothing opens when no engine is selected.
    connect(m_enginesPane->openButton(), &QPushButton::clicked, this, [this] {
        if (clsSearchEngine *engine = m_enginesPane->selectedEngine())
            m_browserTabs->openEngine(*engine);
    });
    // A status change re-reads the active tab's controls so they show the new status.
    connect(m_enginesPane, &EnginesPane::engineStatusChanged, this,
            [this] { m_browserTabs->RefreshTabControls(m_browserTabs->activePosition()); });
    connect(m_browserTabs, &BrowserTabs::engineTreeChanged, m_enginesPane, &EnginesPane::RebuildEngineTree);
    connect(m_browserTabs, &BrowserTabs::editEngineRequested, m_enginesPane, &EnginesPane::editEngine);
    // RefreshTabControls also refreshes the login list.
    connect(m_enginesPane, &EnginesPane::engineEdited, this,
            [this] { m_browserTabs->RefreshTabControls(m_browserTabs->activePosition()); });
    m_healthStore = std::make_unique<HealthStore>(m_context);
    m_healthStore->Load();
    // The tree's tooltips get the health summary line, or nothing for an engine that was never
    // checked.
    m_enginesPane->setToolTipExtra([this](qint32 id) {
        const HealthResult *result = m_healthStore->result(id);
        return result ? HealthSummaryLine(*result) : QString();
    });
    connect(m_enginesPane, &EnginesPane::healthCheckRequested, this, &frmMain::checkEngineAddresses);

    m_fieldsPane = new FieldsPane(m_context, m_splitter);
    m_fieldsPane->useContextMenus(
        {m_menus.mnuContextSFL, m_menus.mnuContextSFLhide, m_menus.mnuContextSFLS, m_menus.mnuContextSFLSshow});
    connect(m_menus.mnuToolsManager, &QAction::triggered, this, &frmMain::openSearchEnginesManager);
    connect(m_menus.mnuToolsFieldsManager, &QAction::triggered, m_fieldsPane, &FieldsPane::openManager);

    // Only the browser tabs grow and shrink with the window; the side panes keep their widths.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setStretchFactor(2, 0);
    // After a bar moves, the least window size follows the new side pane widths.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> widths = m_splitter->sizes();
        applyMinimumSize(widths.value(0), widths.value(2));
    });
    // findChild searches all descendants and takes the first stack it finds; without one, no
    // filter is installed.
    if (auto *stack = m_browserTabs->findChild<QStackedWidget *>())
        keepAllPagesSized(stack);
    setCentralWidget(m_splitter);
}

// Opens the modal engines manager, marking each engine with its health verdict. Afterwards the
// tree, the active tab's controls and the engine count are refreshed, and a check requested inside
// the manager runs last.
void frmMain::openSearchEnginesManager()
{
    frmSearchEngines manager(m_context.catalogue(), this);
    manager.setMarkText([this](qint64 id) {
        const HealthResult *result = m_healthStore->result(qint32(id));
        return result ? HealthVerdictText(result->verdict) : QString();
    });
    // The manager is modal: a check asked for there starts once it is closed,
    // so its window can be used.
    QList<qint64> toCheck;
    // The manager is the connection's context, so the connection ends with it. toCheck is a local
    // that the lambda fills by reference.
    connect(&manager, &frmSearchEngines::healthCheckRequested, &manager, [&manager, &toCheck](QList<qint64> ids) {
        toCheck = std::move(ids);
        manager.close();
    });
    manager.exec();
    m_enginesPane->RebuildEngineTree();
    // Also refreshes the login list.
    m_browserTabs->RefreshTabControls(m_browserTabs->activePosition());
    m_engineCount->setText(QStringLiteral("%1 search engines").arg(m_context.catalogue().count()));
    if (!toCheck.isEmpty())
        checkEngineAddresses(toCheck);
}

void frmMain::checkEngineAddresses(const QList<qint64> &engineIds)
{
    // The check window is made once and kept. Its parent is this window, and the Qt::Window flag
    // still makes it a separate window. Later calls only start a new check.
    if (!m_healthCheck) {
        m_healthCheck = new frmHealthCheck(m_context, *m_healthStore, nullptr, {}, this);
        m_healthCheck->setWindowFlag(Qt::Window);
        connect(m_healthCheck, &frmHealthCheck::catalogueChanged, m_enginesPane, &EnginesPane::RebuildEngineTree);
    }
    m_healthCheck->startCheck(engineIds);
}

// The second panel takes the spare width; the engine count stays at the right as a permanent
// widget.
void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    m_statusPanel1 = new QLabel(QStringLiteral("Status"), bar);
    m_statusPanel1->setObjectName(QStringLiteral("sbPanel1"));
    m_statusPanel1->setMinimumWidth(120);
    m_statusPanel2 = new QLabel(bar);
    m_statusPanel2->setObjectName(QStringLiteral("sbPanel2"));
    m_statusPanel2->setTextFormat(Qt::PlainText); // hints show field values and page texts
    m_engineCount = new QLabel(bar);
    m_engineCount->setObjectName(QStringLiteral("sbEngineCount"));
    bar->addWidget(m_statusPanel1);
    bar->addWidget(m_statusPanel2, 1);
    bar->addPermanentWidget(m_engineCount);
}

// The window is placed before layoutPanes, which sizes the panes from its width. The timers start
// only after the project and the view settings are in place. A missing installation ID is made
// from the settings and the clock.
void frmMain::Load(const ProgressFn &progress, EnginesState engines)
{
    progress(QStringLiteral("Initializing..."));
    m_helpFile = HelpLinks::helpIndexPath(m_context.programFolder());
    RefreshRecentFilesMenu();
    progress(QStringLiteral("Creating browser tabs..."));
    createStartTab();
    m_installationId = GetInstallationID(m_context.settings());
    if (m_installationId.isEmpty())
        m_installationId = NewInstallationID(m_context.settings(), m_context.clock());
    placeWindow();
    progress(QStringLiteral("Loading search engines data..."));
    loadEngines(engines == ReadEngines);
    progress(QStringLiteral("Loading project..."));
    reopenLastProject();
    layoutPanes();
    progress(QStringLiteral("Almost done..."));
    ApplyViewSettings();
    m_timer1->start();
    m_online->startNewsTimer();
}

void frmMain::createStartTab()
{
    m_browserTabs->createStartTab();
}

// Every engine's status is reset, even when the file is not read.
void frmMain::loadEngines(bool readFile)
{
    if (readFile)
        m_context.catalogue().LoadEngines();
    // The start-up project was made before there were engines: they take its
    // reset now, Unknown dated today, as in any new project.
    resetEngineStatuses(m_context.catalogue(), m_context.clock().today());
    m_engineCount->setText(QStringLiteral("%1 search engines").arg(m_context.catalogue().count()));
}

void frmMain::reopenLastProject()
{
    ProjectCommands(m_context).reopenLastProject();
}

// View settings are applied only when the command reports success. The recent-files menu and the
// caption are refreshed in every case, e.g. after a cancelled Open.
void frmMain::runProjectCommand(const std::function<bool(ProjectCommands &)> &command)
{
    ProjectCommands commands(m_context);
    if (command(commands))
        ApplyViewSettings();
    RefreshRecentFilesMenu();
    updateCaption();
}

void frmMain::bringToFront(const QString &projectPath)
{
    // An open dialog keeps the front, and no project is opened beneath it.
    QWidget *front = QApplication::activeModalWidget();
    // A minimised window is restored first, so raising it shows it.
    if (isMinimized())
        showNormal();
    (front ? front : this)->raise();
    (front ? front : this)->activateWindow();
    // The path opens only when no modal dialog is up and a path was given.
    if (!front && !projectPath.isEmpty())
        runProjectCommand([&projectPath](ProjectCommands &c) { return c.fileOpenPath(projectPath); });
}

// Sets each pane's minimum from the layout, then the design widths for the current window width,
// then the least window size from the side widths just set.
void frmMain::layoutPanes()
{
    const MainLayout layout(logicalDpiX());
    m_splitter->setHandleWidth(layout.splitterWidth());
    m_enginesPane->setMinimumWidth(layout.enginesMinimum());
    m_browserTabs->setMinimumWidth(layout.browserMinimum());
    m_fieldsPane->setMinimumWidth(layout.fieldsMinimum());
    const QList<int> widths = layout.designWidths(width());
    m_splitter->setSizes(widths);
    applyMinimumSize(widths.value(0), widths.value(2));
}

void frmMain::applyMinimumSize(int enginesWidth, int fieldsWidth)
{
    if (!MainLayout::applies(isMinimized(), size()))
        return;
    const MainLayout layout(logicalDpiX());
    // The toolbar's size hint is the unit of the least height.
    setMinimumSize(layout.minimumWindowSize(enginesWidth, fieldsWidth, m_toolbar->sizeHint().height()));
}

void frmMain::showHelpContents()
{
    // An empty path or a missing file shows a message instead.
    if (m_helpFile.isEmpty() || !QFileInfo::exists(m_helpFile)) {
        m_context.prompts().message(
            QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
            windowTitle(), Prompts::Icon::Information);
        return;
    }
    // The help window is made once; later calls call showContents on it before showing it.
    if (!m_help)
        m_help = new frmHelp(m_helpFile, this);
    else
        m_help->showContents();
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void frmMain::ApplyViewSettings()
{
    m_enginesPane->ApplyViewSettings();
    m_fieldsPane->ApplyViewSettings();
    if (m_autoFill)
        m_autoFill->RefreshLoginList();
}

void frmMain::RefreshRecentFilesMenu()
{
    const QStringList files = recentFiles(m_context.settings());
    for (int i = 0; i < m_menus.mnuFileMRU.size(); ++i) {
        QAction *item = m_menus.mnuFileMRU.at(i);
        // value(i) gives an empty string past the list's end, and that hides the item: with two
        // recent files, items 3 and 4 stay hidden.
        const QString path = files.value(i);
        item->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))); // "&" is no mnemonic here
        item->setVisible(!path.isEmpty());
    }
}

namespace {
// DPI and the primary area are filled only when there is a primary screen; the available areas
// cover every screen.
ScreenLayout currentScreens()
{
    ScreenLayout layout;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        layout.dpiX = primary->logicalDotsPerInchX();
        layout.dpiY = primary->logicalDotsPerInchY();
        layout.primary = primary->availableGeometry();
    }
    for (const QScreen *screen : QGuiApplication::screens())
        layout.available << screen->availableGeometry();
    return layout;
}
} // namespace

void frmMain::placeWindow()
{
    // The rectangle computed from the settings and the screens is applied as a move, then a
    // resize.
    const QRect placed = mainWindowPlacement(m_context.settings(), currentScreens());
    move(placed.topLeft());
    resize(placed.size());
}

void frmMain::storeGeometry()
{
    // The geometry is stored in twips against the current screens and synced at once, since
    // closing follows.
    writeMainGeometryTwips(m_context.settings(), mainWindowTwips(QRect(pos(), size()), currentScreens()));
    m_context.settings().sync();
}

// Runs every 100 ms once Load has started the timer.
void frmMain::onTimer1()
{
    updateCaption();
    runTabMonitor();
    findAutoFillMacro();
}

void frmMain::updateCaption()
{
    const QString caption = mainWindowCaption(m_context.project());
    // The title is set only when it differs, so a tick with no change touches nothing.
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void frmMain::runTabMonitor()
{
    const QString pageState = m_browserTabs->runTabMonitor();
    // An empty page state leaves the panel as it was.
    if (!pageState.isEmpty() && m_statusPanel1->text() != pageState)
        m_statusPanel1->setText(pageState);
}

void frmMain::findAutoFillMacro()
{
    if (m_autoFill)
        m_autoFill->FindAutoFillMacro();
}

void frmMain::connectAutoFill()
{
    m_autoFill = new AutoFillController(m_context, *m_browserTabs, *m_fieldsPane, this);
    connect(m_autoFill, &AutoFillController::hintChanged, m_statusPanel2, &QLabel::setText);
    // Not kept in a member: its parent is the toolbar, which owns it. Status panel 2 is shared by
    // the fields pane's hints, the auto-fill hints and this command.
    new DoneNextCommand(m_context, *m_browserTabs, *m_enginesPane, m_toolbar, m_statusPanel2);
}

bool frmMain::queryClose()
{
    // False means the user cancelled, and the close is refused.
    return ProjectCommands(m_context).savePrompt();
}

void frmMain::unloadOtherWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Closes every other visible top-level window, starting from the end of the list.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (*it != this && (*it)->isVisible())
            (*it)->close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Once unloaded, a further close is accepted without asking again.
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!queryClose()) {
        event->ignore();
        return;
    }
    m_timer1->stop();
    unloadOtherWindows();
    // A minimised window's geometry is not stored, so the last stored placement stays.
    if (!isMinimized())
        storeGeometry();
    m_unloaded = true;
    event->accept();
}
