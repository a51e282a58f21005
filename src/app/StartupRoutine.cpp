/*
 * Shows the splash and loads the catalogue, backing it up first when that setting is on. It then
 * builds and loads the main window while the splash shows progress, keeps the progress texts,
 * closes the splash and shows the window.
 */
#include "StartupRoutine.h"

#include "project/AppContext.h"
#include "catalogue/CatalogueStartupCheck.h"
#include "core/SettingsKeys.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"

#include <QApplication>

std::unique_ptr<frmMain> StartupRoutine::run()
{
    frmSplash splash(m_context.filePath(QStringLiteral("\\data\\startup.bmp")));
    splash.show();
    splash.repaint();
    // Lets the splash paint before the blocking load.
    QApplication::processEvents();

    const bool backups = m_context.settings().isOn(SettingsKeys::BackupDatafiles);
    if (backups)
        splash.setProgress(QStringLiteral("Backing up data files..."));
    loadCatalogueAtStartup(m_context.catalogue(), m_context, backups);

    auto window = std::make_unique<frmMain>(m_context);
    // EnginesLoaded, because the catalogue was already loaded above and must not be read again.
    window->Load([&splash](const QString &text) { splash.setProgress(text); }, frmMain::EnginesLoaded);
    m_progress = splash.progressHistory();
    splash.close();
    window->show();
    return window;
}
