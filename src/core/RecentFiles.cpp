#include "RecentFiles.h"

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

namespace {
QString entryKey(int index)
{
    return QStringLiteral("File%1").arg(index);
}
} // namespace

QStringList recentFiles(const SettingsStore &settings)
{
    QStringList files;
    for (int i = 1; i <= kRecentFilesCount; ++i)
        files << settings.read(SettingsKeys::RecentFiles, entryKey(i), QString());
    return files;
}

QString lastRecentFile(const SettingsStore &settings)
{
    return settings.read(SettingsKeys::RecentFiles, QStringLiteral("RecentFile"), QString());
}

void AddRecentFile(SettingsStore &settings, const QString &path)
{
    settings.write(SettingsKeys::RecentFiles, QStringLiteral("RecentFile"), path);
    const QStringList files = recentFiles(settings);
    if (files.contains(path)) // exact, letter case counts
        return;
    const qsizetype empty = files.indexOf(QString());
    if (empty >= 0) {
        settings.write(SettingsKeys::RecentFiles, entryKey(int(empty) + 1), path);
        return;
    }
    for (int i = 1; i < kRecentFilesCount; ++i)
        settings.write(SettingsKeys::RecentFiles, entryKey(i), files.at(i));
    settings.write(SettingsKeys::RecentFiles, entryKey(kRecentFilesCount), path);
}
