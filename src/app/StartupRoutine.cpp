#include "StartupRoutine.h"

#include "project/AppContext.h"
#include "core/DataFileBackup.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"

#include <QApplication>

std::unique_ptr<frmMain> StartupRoutine::run()
{
    frmSplash splash(m_context.filePath(QStringLiteral("\\data\\startup.bmp")));
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    if (m_context.settings().isOn(SettingsKeys::BackupDatafiles)) {
        splash.setProgress(QStringLiteral("Backing up data files..."));
        backupDataFiles(m_context);
    }

    auto window = std::make_unique<frmMain>(m_context);
    window->Load([&splash](const QString &text) { splash.setProgress(text); });
    m_progress = splash.progressHistory();
    splash.close();
    window->show();
    return window;
}
