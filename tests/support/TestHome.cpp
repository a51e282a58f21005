/*
 * Builds a temporary program folder for one test. It creates data/, reports/ and projects/, then
 * an AppContext with its own settings.ini, scripted prompts and a fixed clock. It also offers
 * helpers that copy fixtures into data/ and read or write raw files below the folder.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestHome::TestHome(QDate today)
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("reports"));
    root.mkpath(QStringLiteral("projects"));
    auto prompts = std::make_unique<ScriptedPrompts>();
    auto clock = std::make_unique<FixedClock>(today);
    // The raw pointers are taken before ownership moves into AppContext. They stay valid as long
    // as m_context lives.
    m_prompts = prompts.get();
    m_clock = clock.get();
    m_context = std::make_unique<AppContext>(
        m_dir.path(), std::make_unique<SettingsStore>(m_dir.path() + QStringLiteral("/settings.ini")),
        std::move(prompts), std::move(clock));
}

QString TestHome::fixturePath(const QString &name)
{
    return QStringLiteral(QUILLMARK_FIXTURES) + QLatin1Char('/') + name;
}

bool TestHome::addFixture(const QString &name, const QString &target)
{
    const QString destination = dataPath(target.isEmpty() ? name : target);
    // QFile::copy fails when the destination exists, so any earlier copy is removed first.
    QFile::remove(destination);
    // The owner gets write permission, so a copy of a read-only fixture can be rewritten by the
    // program.
    return QFile::copy(fixturePath(name), destination) &&
           QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

bool TestHome::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    const QString full = m_dir.path() + QLatin1Char('/') + relativePath;
    // Missing parent folders are created, so "data/x/y.htm" works even when data/x does not exist
    // yet.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TestHome::readFile(const QString &relativePath) const
{
    QFile file(m_dir.path() + QLatin1Char('/') + relativePath);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
