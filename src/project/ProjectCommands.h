#pragma once

#include <QString>

class AppContext;

// The project commands of the File menu, without windows: the main window
// calls them from its menu items and applies its view settings whenever a
// command returns true. Questions and file dialogs go through the context's
// prompts.
class ProjectCommands
{
public:
    explicit ProjectCommands(AppContext &context);

    // Asks whether to save a changed project (Yes, No, Cancel). True when the
    // caller may replace or drop the open project; false when the user
    // cancelled or the save failed. Also the main window's close request.
    bool savePrompt();

    // "&New": a fresh project in place of the open one.
    bool fileNew();
    // "&Open...": a fresh project, then the chosen file loaded into it. The
    // project that was open is gone even when the dialog is cancelled.
    bool fileOpen();
    // "Save &As...": false when cancelled or the save failed.
    bool fileSaveAs();
    // Recent-files item `index` (1 to 4).
    bool fileOpenRecent(int index);
    // A project file handed to the program from outside (its command line):
    // asks to save a changed project first, as "&Open..." does.
    bool fileOpenPath(const QString &path);
    // Start-up: reloads the last project when "OpenLastFile" is on.
    bool reopenLastProject();

private:
    // Loads `path` into a fresh project; a failed load is reported and
    // leaves another fresh project open.
    void openPath(const QString &path);
    void reportLoadError(const QString &path, const QString &reason);

    AppContext &m_context;
};
