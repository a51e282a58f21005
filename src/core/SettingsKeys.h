#pragma once

#include <QString>

// Every key of the settings store with its section and the value a missing key reads as.
namespace SettingsKeys {

inline const QString Settings = QStringLiteral("Settings");
inline const QString RecentFiles = QStringLiteral("RecentFiles");
inline const QString Global = QStringLiteral("Global");

// The default of a key of section "Settings" ("" for an unknown key).
QString defaultValue(const QString &name);

} // namespace SettingsKeys
