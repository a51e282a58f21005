#pragma once

#include "project/AppContext.h"
#include "core/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <memory>

// A throw-away program folder (data/, reports/, projects/), its own settings
// file, scripted prompts and a fixed clock: what every test runs against, so no
// test touches the user's settings or files.
class TestHome
{
public:
    explicit TestHome(QDate today = QDate(2026, 12, 13));

    AppContext &context() { return *m_context; }
    ScriptedPrompts &prompts() { return *m_prompts; }
    FixedClock &clock() { return *m_clock; }
    QString path() const { return m_dir.path(); }
    QString dataPath(const QString &name) const { return m_dir.path() + QStringLiteral("/data/") + name; }

    // Copies tests/fixtures/<name> into data/<target> (target defaults to the same name).
    bool addFixture(const QString &name, const QString &target = QString());
    // Writes raw bytes to a file below the program folder.
    bool writeFile(const QString &relativePath, const QByteArray &bytes);
    QByteArray readFile(const QString &relativePath) const;

    static QString fixturePath(const QString &name);

private:
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    FixedClock *m_clock = nullptr;
    std::unique_ptr<AppContext> m_context;
};
