#pragma once

#include "Clock.h"
#include "Prompts.h"
#include "SettingsStore.h"

#include <QString>
#include <memory>

class EngineCatalogue;
class clsProject;

// Owns what lives for the whole run: program folder, settings store, prompts
// and clock (and, as they are built, the catalogue and the open project).
// Nothing is global: tests build their own context on temporary folders.
class AppContext
{
public:
    AppContext(QString programFolder, std::unique_ptr<SettingsStore> settings, std::unique_ptr<Prompts> prompts,
               std::unique_ptr<Clock> clock);
    ~AppContext();

    const QString &programFolder() const { return m_programFolder; }
    // "\data\engines.ini" -> absolute path below the program folder.
    QString filePath(const QString &name) const;

    SettingsStore &settings() { return *m_settings; }
    const SettingsStore &settings() const { return *m_settings; }
    Prompts &prompts() const { return *m_prompts; }
    const Clock &clock() const { return *m_clock; }

    EngineCatalogue &catalogue() { return *m_catalogue; }
    const EngineCatalogue &catalogue() const { return *m_catalogue; }
    // The one open project; replaced on New, Open and after a failed load.
    clsProject &project() { return *m_project; }
    const clsProject &project() const { return *m_project; }
    // Puts a fresh, empty project in place of the open one and returns it.
    clsProject &replaceProject();

    // Where the embedded browser keeps cookies and cache; empty (the default,
    // and what tests keep) gives an off-the-record browser that stores nothing.
    const QString &browserStorage() const { return m_browserStorage; }
    void setBrowserStorage(const QString &folder) { m_browserStorage = folder; }

private:
    QString m_programFolder;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<EngineCatalogue> m_catalogue;
    std::unique_ptr<clsProject> m_project;
    QString m_browserStorage;
};
