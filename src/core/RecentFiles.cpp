/*
 * Keeps the last-used project path and a fixed list of kRecentFilesCount numbered slots in the
 * settings store.
 */
#include "RecentFiles.h"

#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

QStringList recentFiles(const SettingsStore &settings)
{
    QStringList files;
    for (int i = 1; i <= kRecentFilesCount; ++i)
        files << settings.value(SettingsKeys::RecentFileEntry(i));
    return files;
}

QString lastRecentFile(const SettingsStore &settings)
{
    return settings.value(SettingsKeys::RecentFile);
}

// The last-file key is written even when the path is already listed. A new path fills the first
// empty slot. When every slot is full, the entries shift down one, File1 is dropped and the path
// goes into the last slot: A,B,C,D plus E gives B,C,D,E.
void AddRecentFile(SettingsStore &settings, const QString &path)
{
    settings.setValue(SettingsKeys::RecentFile, path);
    const QStringList files = recentFiles(settings);
    if (files.contains(path)) // exact, letter case counts
        return;
    const qsizetype empty = files.indexOf(QString());
    if (empty >= 0) {
        settings.setValue(SettingsKeys::RecentFileEntry(int(empty) + 1), path);
        return;
    }
    for (int i = 1; i < kRecentFilesCount; ++i)
        settings.setValue(SettingsKeys::RecentFileEntry(i), files.at(i));
    settings.setValue(SettingsKeys::RecentFileEntry(kRecentFilesCount), path);
}
