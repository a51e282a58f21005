#pragma once

#include "core/SettingsKeys.h"

#include <QSettings>
#include <QString>
#include <memory>

// The per-user store of options, geometry, recent files and counters:
// QSettings in INI format with the sections "Settings", "RecentFiles" and "Global".
class SettingsStore
{
public:
    // The user's own store (application name "Quillmark").
    SettingsStore();
    // A store kept in the given INI file; tests use their own.
    explicit SettingsStore(const QString &iniFile);

    QString fileName() const;

    // The stored value, or the key's default when the key is missing.
    QString value(const SettingKey &key) const;
    bool isOn(const SettingKey &key) const { return value(key) == QLatin1String("1"); }
    bool contains(const SettingKey &key) const;
    void setValue(const SettingKey &key, const QString &value);
    void setOn(const SettingKey &key, bool on) { setValue(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // Writes pending changes to disk now.
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
