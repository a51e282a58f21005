/*
 * Builds the main window's menu bar: File, Tools and Help, plus a hidden ContextMenus menu that
 * holds the pop-up menus the panes use. Every menu and item is returned in one MainMenus value.
 * The two helpers give each object its objectName, and give items that have a shortcut a
 * window-wide shortcut context. The window owns the menus, and each menu owns its items.
 */
#include "MainMenus.h"

#include "catalogue/SubmitStatuses.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// An empty shortcut, the default, leaves the item without one. Otherwise the shortcut works
// anywhere in the window, not only while the menu is open.
QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

// With no parent menu, the caller adds the menu to the bar itself; the window owns it either way.
QMenu *addMenu(QWidget *owner, QMenu *parent, const char *name, const QString &caption)
{
    QMenu *menu = new QMenu(caption, owner);
    menu->setObjectName(QString::fromLatin1(name));
    if (parent)
        parent->addMenu(menu);
    return menu;
}

} // namespace

MainMenus MainMenus::build(QMainWindow *window)
{
    MainMenus m;
    QMenuBar *bar = window->menuBar();

    m.mnuFile = addMenu(window, nullptr, "mnuFile", QStringLiteral("&File"));
    bar->addMenu(m.mnuFile);
    m.mnuFileNew = addItem(m.mnuFile, "mnuFileNew", QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
    m.mnuFileOpen = addItem(m.mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(QStringLiteral("Ctrl+O")));
    m.mnuFileSaveAs = addItem(m.mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."), QKeySequence(QStringLiteral("Ctrl+S")));
    m.mnuFile->addSeparator();
    m.mnuFileImport = addMenu(window, m.mnuFile, "mnuFileImport", QStringLiteral("&Import"));
    m.mnuFileImportCSV = addItem(m.mnuFileImport, "mnuFileImportCSV", QStringLiteral("Submit fields from &CSV file..."));
    m.mnuFileImportPAD = addItem(m.mnuFileImport, "mnuFileImportPAD", QStringLiteral("Submit fields from &PAD file..."));
    m.munFileExport = addMenu(window, m.mnuFile, "munFileExport", QStringLiteral("&Export"));
    m.mnuFileExportCSV = addItem(m.munFileExport, "mnuFileExportCSV", QStringLiteral("&Submit fields to CSV File..."));
    m.mnuFile->addSeparator();
    m.mnuFileReports = addMenu(window, m.mnuFile, "mnuFileReports", QStringLiteral("&Reports"));
    m.mnuFileReportsSubmission = addItem(m.mnuFileReports, "mnuFileReportsSubmission", QStringLiteral("&Submission report"));
    m.mnuFileReportsSubmitstat = addItem(m.mnuFileReports, "mnuFileReportsSubmitstat", QStringLiteral("Submission s&tatistics"));
    m.mnuFileReportUsernames = addItem(m.mnuFileReports, "mnuFileReportUsernames", QStringLiteral("&User names and passwords"));
    m.mnuFile->addSeparator();
    // Four placeholders for recent files, with no text and hidden until RefreshRecentFilesMenu
    // fills them.
    for (int i = 1; i <= 4; ++i) {
        QAction *item = m.mnuFile->addAction(QString());
        item->setObjectName(QStringLiteral("mnuFileMRU(%1)").arg(i));
        item->setVisible(false);
        m.mnuFileMRU << item;
    }
    // The separator after the recent files also starts hidden; its objectName lets it be found
    // later.
    m.mnuFileBar3 = m.mnuFile->addSeparator();
    m.mnuFileBar3->setObjectName(QStringLiteral("mnuFileBar3"));
    m.mnuFileBar3->setVisible(false);
    m.mnuFileExit = addItem(m.mnuFile, "mnuFileExit", QStringLiteral("E&xit"));

    m.mnuTools = addMenu(window, nullptr, "mnuTools", QStringLiteral("&Tools"));
    bar->addMenu(m.mnuTools);
    m.mnuToolsManager = addItem(m.mnuTools, "mnuToolsManager", QStringLiteral("Search &engines manager..."),
                                QKeySequence(QStringLiteral("Ctrl+E")));
    m.mnuToolsFieldsManager = addItem(m.mnuTools, "mnuToolsFieldsManager", QStringLiteral("S&ubmit fields manager..."),
                                      QKeySequence(QStringLiteral("Ctrl+U")));
    m.mnuTools->addSeparator();
    m.mnuToolsOptions = addItem(m.mnuTools, "mnuToolsOptions", QStringLiteral("&Options..."));

    m.mnuHelp = addMenu(window, nullptr, "mnuHelp", QStringLiteral("&Help"));
    bar->addMenu(m.mnuHelp);
    m.mnuHelpContents = addItem(m.mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"), QKeySequence(Qt::Key_F1));
    m.mnuHelpNews = addItem(m.mnuHelp, "mnuHelpNews", QStringLiteral("&Last news..."));
    m.mnuHelpHomepage = addItem(m.mnuHelp, "mnuHelpHomepage", QStringLiteral("&Home page"));
    m.mnuHelpFeedback = addItem(m.mnuHelp, "mnuHelpFeedback", QStringLiteral("&Feedback..."));
    m.mnuHelp->addSeparator();
    m.mnuHelpAbout = addItem(m.mnuHelp, "mnuHelpAbout", QStringLiteral("&About "));

    // The bar entry is hidden, so the pop-up menus stay in the menu tree without being shown.
    m.mnuContext = addMenu(window, nullptr, "mnuContext", QStringLiteral("ContextMenus"));
    bar->addMenu(m.mnuContext)->setVisible(false);
    m.mnuContextSE = addMenu(window, m.mnuContext, "mnuContextSE", QStringLiteral("Search engines context menu"));
    m.mnuContextSEEdit = addItem(m.mnuContextSE, "mnuContextSEEdit", QStringLiteral("&Edit..."));
    m.mnuContextSEStatus = addMenu(window, m.mnuContextSE, "mnuContextSEStatus", QStringLiteral("&Set submit status"));
    // The status value is the index into these field pointers: 0 fills mnuContextSEStatusUnknown,
    // 1 OK, 2 Later and 3 Failed. Every status in kSubmitStatuses must therefore lie in 0..3.
    QAction **statusItems[] = {&m.mnuContextSEStatusUnknown, &m.mnuContextSEStatusOK, &m.mnuContextSEStatusLater,
                               &m.mnuContextSEStatusFailed};
    for (const SubmitStatusInfo &info : kSubmitStatuses) {
        // Name and caption come from the status's name; the leading "&" makes its first letter the
        // mnemonic.
        const QByteArray name = "mnuContextSEStatus" + info.name.toLatin1();
        QAction *item = addItem(m.mnuContextSEStatus, name.constData(), QLatin1Char('&') + info.name.toString());
        // Checkable, so an item can show a check mark.
        item->setCheckable(true);
        *statusItems[info.status] = item;
    }
    m.mnuContextSFL = addMenu(window, m.mnuContext, "mnuContextSFL", QStringLiteral("Submit fields list hide"));
    m.mnuContextSFLhide = addItem(m.mnuContextSFL, "mnuContextSFLhide", QStringLiteral("&Hide field"));
    m.mnuContextSFLS = addMenu(window, m.mnuContext, "mnuContextSFLS", QStringLiteral("Submit Fields List Show"));
    m.mnuContextSFLSshow = addItem(m.mnuContextSFLS, "mnuContextSFLSshow", QStringLiteral("&Show field"));
    return m;
}
