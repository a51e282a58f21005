#pragma once

#include <QString>

// One key of the settings store: its section, its name and what a missing key reads as.
struct SettingKey {
    QString section;
    QString name;
    QString defaultValue;
};

// Every key of the store is declared once here (or, for a subsystem's own keys, once in
// that subsystem's header) and used through its declaration, so a mistyped key cannot compile.
namespace SettingsKeys {

inline const QString Settings = QStringLiteral("Settings");
inline const QString RecentFiles = QStringLiteral("RecentFiles");
inline const QString Global = QStringLiteral("Global");

inline SettingKey setting(const char *name, const char *defaultValue)
{
    return {Settings, QString::fromLatin1(name), QString::fromLatin1(defaultValue)};
}

// Main window geometry, in twips.
inline const SettingKey MainLeft = setting("MainLeft", "1000");
inline const SettingKey MainTop = setting("MainTop", "1000");
inline const SettingKey MainWidth = setting("MainWidth", "6500");
inline const SettingKey MainHeight = setting("MainHeight", "6500");

// Options.
inline const SettingKey OpenLastFile = setting("OpenLastFile", "0");
inline const SettingKey BackupDatafiles = setting("BackupDatafiles", "1");
inline const SettingKey BackupProject = setting("BackupProject", "1");
inline const SettingKey DisplaySETooltips = setting("DisplaySETooltips", "1");
inline const SettingKey BrowserTabsQueryClose = setting("BrowserTabsQueryClose", "1");
inline const SettingKey SearchQuickOpen = setting("SearchQuickOpen", "1");
inline const SettingKey NewMacroName = setting("NewMacroName", "New form");
inline constexpr int kQuickOpenOrderCount = 5;
// "SearchQuickOpenOrder1" .. "SearchQuickOpenOrder5"; `position` counts from 1.
SettingKey SearchQuickOpenOrder(int position);

// News.
inline const SettingKey LastNews = setting("LastNews", "100");
inline const SettingKey LastNewsID = setting("LastNewsID", "0");

// Our own: the embedded browser's preferences.
inline const SettingKey BrowserJavaScript = setting("BrowserJavaScript", "1");
inline const SettingKey BrowserImages = setting("BrowserImages", "1");

// Section "Global".
inline const SettingKey LastEngineID{Global, QStringLiteral("LastEngineID"), QString()};
inline const SettingKey InstallationID{Global, QStringLiteral("ID"), QString()};

// Section "RecentFiles": the last file opened and the numbered list.
inline const SettingKey RecentFile{RecentFiles, QStringLiteral("RecentFile"), QString()};
// "File1" .. "File4"; `position` counts from 1.
SettingKey RecentFileEntry(int position);

} // namespace SettingsKeys
