/*
 * Starts the program. A report command line runs with no display and returns before any
 * QApplication exists. Otherwise it resolves the program folder from --home, the environment, the
 * executable's folder and the data folders, and opens the settings store. It then lets only the
 * first copy for that folder go on. The first copy builds the context, runs the start-up routine
 * to get the main window, routes later starts' activation requests to that window, and enters the
 * event loop.
 */
#include "project/AppContext.h"
#include "core/DesktopOpener.h"
#include "core/GuiPrompts.h"
#include "core/ProgramFolder.h"
#include "core/SingleInstance.h"
#include "app/ConsoleOutput.h"
#include "app/StartupRoutine.h"
#include "app/frmMain.h"
#include "app/ReportCommandLine.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

// A second start has handed its request to the running copy, or could not.
static int tellOtherCopy(SingleInstance::Outcome outcome, const QString &programFolder)
{
    // HandedOver means the running copy took the request, so this start quietly exits with 0. Any
    // other outcome that is not First shows a warning and exits with 1.
    if (outcome == SingleInstance::Outcome::HandedOver)
        return 0;
    GuiPrompts().message(QStringLiteral("Quillmark is already running with the program folder \"%1\", but it does "
                                        "not answer. Please close it, or end it if it hangs, and start again.")
                             .arg(QDir::toNativeSeparators(programFolder)),
                         QStringLiteral("Quillmark"), Prompts::Icon::Warning);
    return 1;
}

int main(int argc, char *argv[])
{
    // Reports for scripts run before any window exists: they need no display.
    if (isReportCommandLine(argc, argv))
        return runReportCommandLine(argc, argv);

    // The embedded browser shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The raw arguments are gathered from argv before QApplication is constructed, because console
    // output is set up ahead of it.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    setUpConsoleOutput(rawArguments);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARK_VERSION));
    installDesktopOpener();

    const QStringList arguments = QApplication::arguments();
    ProgramFolderInputs inputs;
    inputs.homeArgument = argumentValue(arguments, QStringLiteral("--home"));
    inputs.homeEnvironment = qEnvironmentVariable("QUILLMARK_HOME");
    inputs.executableFolder = QApplication::applicationDirPath();
    inputs.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    inputs.installedData = installedDataFolder(inputs.executableFolder, QStringLiteral(QUILLMARK_DATA_FROM_BIN),
                                               QStringLiteral(QUILLMARK_INSTALL_DATA));

    const QString settingsFile = argumentValue(arguments, QStringLiteral("--settings"));
    // Without --settings the store is default-constructed; with it, the store is opened on the
    // named file.
    auto settings = settingsFile.isEmpty() ? std::make_unique<SettingsStore>()
                                           : std::make_unique<SettingsStore>(settingsFile);
    const QString programFolder = resolveProgramFolder(inputs);
    const QString projectFile = projectFileArgument(arguments);
    // The single-instance check is tied to the resolved program folder. The project file is handed
    // to start so that a running copy can be given it.
    SingleInstance instance(programFolder);
    const SingleInstance::Outcome outcome = instance.start(projectFile);
    if (outcome != SingleInstance::Outcome::First)
        return tellOtherCopy(outcome, programFolder);

    AppContext context(programFolder, std::move(settings), std::make_unique<GuiPrompts>(),
                       std::make_unique<SystemClock>());

    context.setBrowserStorage(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                              + QStringLiteral("/browser"));

    StartupRoutine startup(context);
    const std::unique_ptr<frmMain> window = startup.run();
    QObject::connect(&instance, &SingleInstance::activationRequested, window.get(), &frmMain::bringToFront);
    // A project named on this start's command line goes through the same bringToFront path as one
    // handed over by a later start.
    if (!projectFile.isEmpty())
        window->bringToFront(projectFile);
    return app.exec();
}
