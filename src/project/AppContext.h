#pragma once

#include "core/AppEnvironment.h"

#include <memory>

class CatalogueProjectEngines;
class EngineCatalogue;
class clsProject;

// The run's environment plus the engine catalogue and the one open project.
// Nothing is global: tests build their own context on temporary folders.
class AppContext : public AppEnvironment
{
public:
    AppContext(QString programFolder, std::unique_ptr<SettingsStore> settings, std::unique_ptr<Prompts> prompts,
               std::unique_ptr<Clock> clock);
    ~AppContext() override;

    EngineCatalogue &catalogue() { return *m_catalogue; }
    const EngineCatalogue &catalogue() const { return *m_catalogue; }
    // The one open project; replaced on New, Open and after a failed load.
    clsProject &project() { return *m_project; }
    const clsProject &project() const { return *m_project; }
    // Puts a fresh, empty project in place of the open one and returns it.
    clsProject &replaceProject();

private:
    std::unique_ptr<EngineCatalogue> m_catalogue;
    // What the project sees of the catalogue.
    std::unique_ptr<CatalogueProjectEngines> m_projectEngines;
    std::unique_ptr<clsProject> m_project;
};
