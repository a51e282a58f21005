#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The four most recent project files ("File1" oldest ... "File4") and the
// last one loaded or saved ("RecentFile"), in section "RecentFiles".
constexpr int kRecentFilesCount = 4;

// Records `path` as the last project and adds it to the list unless it is there.
void AddRecentFile(SettingsStore &settings, const QString &path);
// "File1" .. "File4"; empty texts for empty entries.
QStringList recentFiles(const SettingsStore &settings);
QString lastRecentFile(const SettingsStore &settings);
