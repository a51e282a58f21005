/*
 * Wraps a QSettings object in INI format and reads and writes values addressed by SettingKey,
 * joined as "section/name". The default constructor uses the per-user settings location; the other
 * constructor uses the given file.
 */
#include "SettingsStore.h"

namespace {
QString fullKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Quillmark"), QStringLiteral("Quillmark")))
{
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

// A key absent from the store reads as its default, while a stored empty text stays empty.
QString SettingsStore::value(const SettingKey &key) const
{
    const QVariant stored = m_settings->value(fullKey(key.section, key.name));
    return stored.isValid() ? stored.toString() : key.defaultValue;
}

bool SettingsStore::contains(const SettingKey &key) const
{
    return m_settings->contains(fullKey(key.section, key.name));
}

void SettingsStore::setValue(const SettingKey &key, const QString &value)
{
    m_settings->setValue(fullKey(key.section, key.name), value);
}

// Writes pending changes now instead of waiting for QSettings to write them on its own.
void SettingsStore::sync()
{
    m_settings->sync();
}
