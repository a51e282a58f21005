/*
 * Holds the run-wide services, without a catalogue or project. File names resolve against the
 * program folder through resolveDataFileName.
 */
#include "AppEnvironment.h"

#include "core/ProgramFolder.h"

AppEnvironment::AppEnvironment(QString programFolder, std::unique_ptr<SettingsStore> settings,
                               std::unique_ptr<Prompts> prompts, std::unique_ptr<Clock> clock)
    : m_programFolder(std::move(programFolder)),
      m_settings(std::move(settings)),
      m_prompts(std::move(prompts)),
      m_clock(std::move(clock))
{
}

// The virtual destructor is defined here, where SettingsStore, Prompts and Clock are complete.
AppEnvironment::~AppEnvironment() = default;

QString AppEnvironment::filePath(const QString &name) const
{
    return resolveDataFileName(m_programFolder, name);
}
