#include "SettingsStore.h"

#include "core/SettingsKeys.h"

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

QString SettingsStore::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QVariant value = m_settings->value(fullKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(fullKey(section, key), value);
}

QString SettingsStore::ReadSetting(const QString &key, const QString &defaultValue) const
{
    return read(SettingsKeys::Settings, key, defaultValue);
}

void SettingsStore::WriteSetting(const QString &key, const QString &value)
{
    write(SettingsKeys::Settings, key, value);
}

QString SettingsStore::setting(const QString &key) const
{
    return ReadSetting(key, SettingsKeys::defaultValue(key));
}

void SettingsStore::sync()
{
    m_settings->sync();
}
