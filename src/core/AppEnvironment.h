#pragma once

#include "core/Clock.h"
#include "core/Prompts.h"
#include "core/SettingsStore.h"

#include <QString>
#include <functional>
#include <memory>

// What lives for the whole run below the catalogue: program folder, settings
// store, prompts and clock. The catalogue reaches only this; the context one
// layer up adds the catalogue and the open project.
class AppEnvironment
{
public:
    AppEnvironment(QString programFolder, std::unique_ptr<SettingsStore> settings, std::unique_ptr<Prompts> prompts,
                   std::unique_ptr<Clock> clock);
    virtual ~AppEnvironment();
    AppEnvironment(const AppEnvironment &) = delete;
    AppEnvironment &operator=(const AppEnvironment &) = delete;

    const QString &programFolder() const { return m_programFolder; }
    // "\data\engines.ini" -> absolute path below the program folder.
    QString filePath(const QString &name) const;

    SettingsStore &settings() { return *m_settings; }
    const SettingsStore &settings() const { return *m_settings; }
    Prompts &prompts() const { return *m_prompts; }
    const Clock &clock() const { return *m_clock; }

    // An engine's per-project values changed: whoever owns the open project
    // saves it by its own rule. Lower layers report, they do not know the project.
    void setProjectChangeHandler(std::function<void()> handler) { m_projectChanged = std::move(handler); }
    void reportProjectChange() const
    {
        if (m_projectChanged)
            m_projectChanged();
    }

    // Where the embedded browser keeps cookies and cache; empty (the default,
    // and what tests keep) gives an off-the-record browser that stores nothing.
    const QString &browserStorage() const { return m_browserStorage; }
    void setBrowserStorage(const QString &folder) { m_browserStorage = folder; }

private:
    QString m_programFolder;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Prompts> m_prompts;
    std::unique_ptr<Clock> m_clock;
    std::function<void()> m_projectChanged;
    QString m_browserStorage;
};
