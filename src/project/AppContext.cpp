/*
 * Builds the environment, the engine catalogue, the project's view of that catalogue and the open
 * project, each made from the one before, so the members' declaration order is also their
 * construction order.
 */
#include "AppContext.h"

#include "catalogue/EngineCatalogue.h"
#include "project/EngineProjectData.h"
#include "project/clsProject.h"

AppContext::AppContext(QString programFolder, std::unique_ptr<SettingsStore> settings,
                       std::unique_ptr<Prompts> prompts, std::unique_ptr<Clock> clock)
    : AppEnvironment(std::move(programFolder), std::move(settings), std::move(prompts), std::move(clock)),
      m_catalogue(std::make_unique<EngineCatalogue>(*this)),
      m_projectEngines(std::make_unique<CatalogueProjectEngines>(*m_catalogue, AppEnvironment::clock())),
      m_project(std::make_unique<clsProject>(*this, *m_projectEngines))
{
    // The handler reads m_project on each call, so it saves whichever project replaceProject last
    // put in place.
    setProjectChangeHandler([this] { m_project->EnsureSave(false); });
}

clsProject &AppContext::replaceProject()
{
    m_project = std::make_unique<clsProject>(*this, *m_projectEngines);
    return *m_project;
}

AppContext::~AppContext() = default;
