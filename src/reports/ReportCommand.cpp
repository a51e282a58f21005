/*
 * Ties the report writer to the application. writeProjectReport makes any path absolute, creates
 * its folder and returns a message for the user on failure. runReportCommand writes to the default
 * path, then opens the page through SafeOpener, telling the user through the prompts when either
 * step fails.
 */
#include "ReportCommand.h"

#include "project/AppContext.h"
#include "core/FileReplace.h"
#include "project/clsProject.h"
#include "core/SafeOpener.h"

#include <QDir>
#include <QFileInfo>

QString defaultReportPath(const AppContext &context)
{
    return context.filePath(reportFileName());
}

QString writeProjectReport(AppContext &context, ReportKind kind, const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    QDir().mkpath(QFileInfo(target).absolutePath());
    bool created = false;
    if (writeReport(kind, context.catalogue(), context.project().FilenameShort(), context.programFolder(), target,
                    &created))
        return QString();
    return QStringLiteral("The report could not be written to \"%1\".\n\n%2")
        .arg(QDir::toNativeSeparators(target), saveFailureReason(target));
}

bool runReportCommand(AppContext &context, ReportKind kind)
{
    const QString path = defaultReportPath(context);
    const QString error = writeProjectReport(context, kind, path);
    // A write failure ends the command before any page is opened.
    if (!error.isEmpty()) {
        context.prompts().message(error, QString(), Prompts::Icon::Warning);
        return false;
    }
    if (SafeOpener::openProgramDocument(path, context.programFolder()))
        return true;
    context.prompts().message(QStringLiteral("The report was written to \"%1\", but no program to show it "
                                             "could be started. Please open the file in a web browser.")
                                  .arg(QDir::toNativeSeparators(path)),
                              QString(), Prompts::Icon::Warning);
    // False both when nothing was written and when the written page could not be shown.
    return false;
}
