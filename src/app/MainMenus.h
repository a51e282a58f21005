#pragma once

#include <QList>

class QAction;
class QMainWindow;
class QMenu;

// The main window's menu bar and its hidden pop-up menus. Every menu and item
// carries its objectName; the recent-file items are "mnuFileMRU(1)".."mnuFileMRU(4)".
struct MainMenus {
    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileSaveAs = nullptr;
    QMenu *mnuFileImport = nullptr;
    QAction *mnuFileImportCSV = nullptr;
    QAction *mnuFileImportPAD = nullptr;
    QMenu *munFileExport = nullptr;
    QAction *mnuFileExportCSV = nullptr;
    QMenu *mnuFileReports = nullptr;
    QAction *mnuFileReportsSubmission = nullptr;
    QAction *mnuFileReportsSubmitstat = nullptr;
    QAction *mnuFileReportUsernames = nullptr;
    QList<QAction *> mnuFileMRU; // items 1..4 at positions 0..3
    QAction *mnuFileBar3 = nullptr;
    QAction *mnuFileExit = nullptr;

    QMenu *mnuTools = nullptr;
    QAction *mnuToolsManager = nullptr;
    QAction *mnuToolsFieldsManager = nullptr;
    QAction *mnuToolsOptions = nullptr;

    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpNews = nullptr;
    QAction *mnuHelpHomepage = nullptr;
    QAction *mnuHelpFeedback = nullptr;
    QAction *mnuHelpAbout = nullptr;

    // Never shown in the menu bar; holds the pop-up menus.
    QMenu *mnuContext = nullptr;
    QMenu *mnuContextSE = nullptr;
    QAction *mnuContextSEEdit = nullptr;
    QMenu *mnuContextSEStatus = nullptr;
    QAction *mnuContextSEStatusUnknown = nullptr;
    QAction *mnuContextSEStatusOK = nullptr;
    QAction *mnuContextSEStatusLater = nullptr;
    QAction *mnuContextSEStatusFailed = nullptr;
    QMenu *mnuContextSFL = nullptr;
    QAction *mnuContextSFLhide = nullptr;
    QMenu *mnuContextSFLS = nullptr;
    QAction *mnuContextSFLSshow = nullptr;

    static MainMenus build(QMainWindow *window);
};
