/*
 * Runs a report from the command line. isReportCommandLine spots the option. runReportCommandLine
 * starts a core application and gathers the places the program folder may be. runReportCommand
 * checks the arguments, loads the catalogue and the project into a context with throwaway
 * settings, and writes the report. Every failure prints one prefixed line to the error stream and
 * returns its status; success prints the report's path.
 */
#include "ReportCommandLine.h"

#include "reports/ReportCommand.h"

#include "project/AppContext.h"
#include "project/ProjectPaths.h"
#include "project/clsProject.h"
#include "catalogue/EngineCatalogue.h"
#include "core/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>

namespace {

const QString kOption = QStringLiteral("--report");

// Blank lines and line breaks become single spaces: "a\n\nb\nc" prints as "a b c". The status
// defaults to 1.
int fail(QTextStream &err, const QString &message, int status = 1)
{
    // One line, whatever the message holds.
    QString line = message;
    line.replace(QLatin1String("\n\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    err << "quillmark: " << line << Qt::endl;
    return status;
}

} // namespace

bool isReportCommandLine(int argc, char **argv)
{
    // Both "--report kind" and "--report=kind" count; "--reports" does not.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0)
            return true;
    return false;
}

int runReportCommandLine(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // These names decide where QStandardPaths places the user's data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmark"));
    ProgramFolderInputs inputs;
    inputs.homeEnvironment = qEnvironmentVariable("QUILLMARK_HOME");
    inputs.executableFolder = QCoreApplication::applicationDirPath();
    inputs.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    inputs.installedData = installedDataFolder(inputs.executableFolder, QStringLiteral(QUILLMARK_DATA_FROM_BIN),
                                               QStringLiteral(QUILLMARK_INSTALL_DATA));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runReportCommand(QCoreApplication::arguments(), inputs, out, err);
}

int runReportCommand(const QStringList &arguments, ProgramFolderInputs inputs, QTextStream &out, QTextStream &err)
{
    const QString kindName = argumentValue(arguments, kOption);
    const std::optional<ReportKind> kind = reportKindByName(kindName);
    // An unknown or empty kind ends the run with status 2 before any file is read.
    if (!kind)
        return fail(err, QStringLiteral("--report needs one of submission, statistics, logins"), 2);
    const QString projectFile = argumentValue(arguments, QStringLiteral("--project"));
    if (projectFile.isEmpty())
        return fail(err, QStringLiteral("--report needs --project FILE"), 2);
    const QString projectPath = QFileInfo(projectFile).absoluteFilePath();
    // A folder or a missing path fails here with status 1.
    if (!QFileInfo(projectPath).isFile())
        return fail(err, QStringLiteral("no project file \"%1\"").arg(QDir::toNativeSeparators(projectPath)));

    inputs.homeArgument = argumentValue(arguments, QStringLiteral("--home"));
    // The folder is resolved only now, once the --home value is in the inputs.
    const QString programFolder = resolveProgramFolder(inputs);

    // A settings store of the run's own: a report reads the user's files and
    // writes only itself (no recent-files entry, no backup copy).
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(err, QStringLiteral("no room for a temporary folder"));
    // The scratch folder outlives the context declared after it and is removed when the run
    // returns.
    auto settings = std::make_unique<SettingsStore>(scratch.filePath(QStringLiteral("settings.ini")));
    settings->setOn(SettingsKeys::BackupProject, false);
    AppContext context(programFolder, std::move(settings), std::make_unique<ScriptedPrompts>(),
                       std::make_unique<SystemClock>());

    const QString enginesFile = context.filePath(EngineCatalogue::EnginesFile());
    // A failed load counts only when the engines file exists; with no file the run goes on.
    if (!context.catalogue().LoadEngines() && QFileInfo::exists(enginesFile))
        return fail(err, QStringLiteral("the search engine catalogue \"%1\" could not be read")
                             .arg(QDir::toNativeSeparators(enginesFile)));
    clsProject &project = context.replaceProject();
    if (!project.Load(projectPath, projectShortName(projectPath)))
        return fail(err, QStringLiteral("\"%1\" could not be loaded as a project")
                             .arg(QDir::toNativeSeparators(projectPath)));

    const QString output = argumentValue(arguments, QStringLiteral("--output"));
    // Without --output the report goes to defaultReportPath. A relative path is made absolute
    // against the working folder.
    const QString target = QFileInfo(output.isEmpty() ? defaultReportPath(context) : output).absoluteFilePath();
    const QString error = writeProjectReport(context, *kind, target);
    // writeProjectReport returns an empty string on success, otherwise the message.
    if (!error.isEmpty())
        return fail(err, error);
    out << QDir::toNativeSeparators(target) << Qt::endl;
    return 0;
}
