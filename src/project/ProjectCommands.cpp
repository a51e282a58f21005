/*
 * Carries out the File menu's project commands on the context's open project and asks its
 * questions through the context's prompts. Every menu command that would drop a changed project
 * passes savePrompt first, and every load goes through openPath.
 */
#include "ProjectCommands.h"

#include "project/ProjectPaths.h"
#include "project/clsProject.h"

#include "project/AppContext.h"
#include "core/RecentFiles.h"

ProjectCommands::ProjectCommands(AppContext &context) : m_context(context) {}

bool ProjectCommands::savePrompt()
{
    clsProject &project = m_context.project();
    // An unchanged project is let go without asking.
    if (project.IsSaved())
        return true;
    const Prompts::Button answer = m_context.prompts().question(
        QStringLiteral("Project \"%1\" has been changed. Do you want to save changes?").arg(project.FilenameShort()),
        QStringLiteral("Confirm"), Prompts::Icon::Question, Prompts::Yes | Prompts::No | Prompts::Cancel,
        Prompts::Yes);
    switch (answer) {
    case Prompts::Yes:
        return project.Save(false, false);
    case Prompts::No:
        return true;
    // Cancel and any other answer keep the open project.
    default:
        return false;
    }
}

bool ProjectCommands::fileNew()
{
    if (!savePrompt())
        return false;
    m_context.replaceProject();
    return true;
}

bool ProjectCommands::fileOpen()
{
    if (!savePrompt())
        return false;
    m_context.replaceProject();
    const QString path =
        m_context.prompts().openFile(QStringLiteral("Open"), projectsFolder(m_context), kProjectFileFilter);
    // An empty path, as from a cancelled dialog, leaves the fresh project open and still returns
    // true.
    if (!path.isEmpty())
        openPath(path);
    return true;
}

bool ProjectCommands::fileSaveAs()
{
    return m_context.project().Save(true, false);
}

bool ProjectCommands::fileOpenRecent(int index)
{
    const QStringList files = recentFiles(m_context.settings());
    // The list is 1-based; an index past its end gives an empty path and returns false before any
    // question is asked.
    const QString path = files.value(index - 1);
    if (path.isEmpty())
        return false;
    if (!savePrompt())
        return false;
    m_context.replaceProject();
    // A recent entry without a path separator is reported as a load error without any attempt to
    // load it.
    if (hasPathSeparator(path))
        openPath(path);
    else
        reportLoadError();
    return true;
}

bool ProjectCommands::reopenLastProject()
{
    if (!m_context.settings().isOn(SettingsKeys::OpenLastFile))
        return false;
    const QString path = lastRecentFile(m_context.settings());
    if (!hasPathSeparator(path))
        return false;
    // Unlike the menu commands, this asks no save question first.
    m_context.replaceProject();
    openPath(path);
    return true;
}

void ProjectCommands::openPath(const QString &path)
{
    if (m_context.project().Load(path, projectShortName(path)))
        return;
    reportLoadError();
    // The project that the failed load was given is replaced with a fresh one.
    m_context.replaceProject();
}

void ProjectCommands::reportLoadError()
{
    m_context.prompts().message(QStringLiteral("File load error"), QStringLiteral("Loading file"),
                                Prompts::Icon::Critical);
}
