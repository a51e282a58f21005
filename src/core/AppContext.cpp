/*
 * Holds the run-wide services and builds the catalogue and the project from itself. They are
 * declared after the services, so they are constructed after them and destroyed before them.
 */
#include "AppContext.h"

#include "ProgramFolder.h"
#include "catalogue/EngineCatalogue.h"
#include "project/clsProject.h"

AppContext::AppContext(QString programFolder, std::unique_ptr<SettingsStore> settings,
                       std::unique_ptr<Prompts> prompts, std::unique_ptr<Clock> clock)
    : m_programFolder(std::move(programFolder)),
      m_settings(std::move(settings)),
      m_prompts(std::move(prompts)),
      m_clock(std::move(clock)),
      m_catalogue(std::make_unique<EngineCatalogue>(*this)),
      m_project(std::make_unique<clsProject>(*this))
{
}

clsProject &AppContext::replaceProject()
{
    // Destroys the old project, so any reference taken earlier from project() must not be used
    // afterwards.
    m_project = std::make_unique<clsProject>(*this);
    return *m_project;
}

AppContext::~AppContext() = default;

QString AppContext::filePath(const QString &name) const
{
    return resolveDataFileName(m_programFolder, name);
}
