#pragma once

// A throw-away program folder for the fuzz targets: its own settings file,
// scripted prompts and a fixed clock, made once per run.
#include "core/ScriptedPrompts.h"
#include "core/SettingsStore.h"
#include "core/clsInifile.h"
#include "project/AppContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

inline void fuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class FuzzHome
{
public:
    FuzzHome()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quillmark-fuzz-XXXXXX")
                                                            : QDir::tempPath() + QStringLiteral("/quillmark-fuzz-XXXXXX"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        QDir(m_dir.path()).mkpath(QStringLiteral("projects"));
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        m_context = std::make_unique<AppContext>(
            m_dir.path(), std::make_unique<SettingsStore>(m_dir.path() + QStringLiteral("/settings.ini")),
            std::move(prompts), std::make_unique<FixedClock>(QDate(2026, 12, 13)));
    }

    AppContext &context() { return *m_context; }
    ScriptedPrompts &prompts() { return *m_prompts; }
    QString path(const QString &relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    bool write(const QString &relative, const QByteArray &bytes) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // The input's lines as a data file written by the engine itself, so a
    // coded file passes its checksum and the reader behind it is reached.
    bool writeLines(const QString &relative, const QByteArray &bytes, bool coded) const
    {
        clsInifile ini(m_dir.path(), nullptr);
        if (!ini.OpenFileWrite(path(relative), coded))
            return false;
        for (const QByteArray &line : bytes.split('\n'))
            ini.WriteLine(QString::fromUtf8(line));
        return ini.CloseFile();
    }

private:
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    std::unique_ptr<AppContext> m_context;
};
