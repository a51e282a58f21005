#pragma once

#include "project/AppContext.h"
#include "core/Clock.h"
#include "core/ScriptedPrompts.h"
#include "core/SettingsStore.h"

#include <QDir>

#include <memory>

// A context of a benchmark's own in `folder`: its settings file there,
// scripted prompts (handed out through `prompts` when asked for) and a fixed date.
inline std::unique_ptr<AppContext> makeBenchContext(const QString &folder, ScriptedPrompts **prompts = nullptr)
{
    auto scripted = std::make_unique<ScriptedPrompts>();
    if (prompts)
        *prompts = scripted.get();
    return std::make_unique<AppContext>(
        folder, std::make_unique<SettingsStore>(QDir(folder).filePath(QStringLiteral("settings.ini"))),
        std::move(scripted), std::make_unique<FixedClock>(QDate(2026, 1, 1)));
}
