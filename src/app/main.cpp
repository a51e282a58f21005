#include "project/AppContext.h"
#include "core/DesktopOpener.h"
#include "core/GuiPrompts.h"
#include "core/ProgramFolder.h"
#include "app/StartupRoutine.h"
#include "app/frmMain.h"
#include "app/ReportCommandLine.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    // Reports for scripts run before any window exists: they need no display.
    if (isReportCommandLine(argc, argv))
        return runReportCommandLine(argc, argv);

    // The embedded browser shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
    auto settings = settingsFile.isEmpty() ? std::make_unique<SettingsStore>()
                                           : std::make_unique<SettingsStore>(settingsFile);
    AppContext context(resolveProgramFolder(inputs), std::move(settings), std::make_unique<GuiPrompts>(),
                       std::make_unique<SystemClock>());

    context.setBrowserStorage(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                              + QStringLiteral("/browser"));

    StartupRoutine startup(context);
    const std::unique_ptr<frmMain> window = startup.run();
    return app.exec();
}
