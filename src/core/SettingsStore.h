#pragma once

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

    QString read(const QString &section, const QString &key, const QString &defaultValue) const;
    void write(const QString &section, const QString &key, const QString &value);

    // Section "Settings".
    QString ReadSetting(const QString &key, const QString &defaultValue) const;
    void WriteSetting(const QString &key, const QString &value);
    // A key of section "Settings" read with its default from the table of keys.
    QString setting(const QString &key) const;
    bool settingIsOn(const QString &key) const { return setting(key) == QLatin1String("1"); }

    // Writes pending changes to disk now.
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
