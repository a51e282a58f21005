/*
 * Reads and writes the online settings through SettingsStore, turning stored text into checked
 * numbers.
 */
#include "OnlineSettings.h"

#include "core/SettingsStore.h"

namespace OnlineSettings {

// The default comes from the build macro QUILLMARK_SERVICE_BASE_URL.
const SettingKey ServiceBaseURL{SettingsKeys::Settings, QStringLiteral("ServiceBaseURL"),
                                QStringLiteral(QUILLMARK_SERVICE_BASE_URL)};

QString serviceBaseAddress(const SettingsStore &settings)
{
    return settings.value(ServiceBaseURL);
}

void setServiceBaseAddress(SettingsStore &settings, const QString &address)
{
    settings.setValue(ServiceBaseURL, address);
}

int lastNewsDay(const SettingsStore &settings)
{
    bool ok = false;
    const int day = settings.value(SettingsKeys::LastNews).trimmed().toInt(&ok);
    // "0", "32" or "abc" all read as 100, which newsDayRuleAllows treats as never, so the next
    // check runs.
    return ok && day >= 1 && day <= 31 ? day : 100;
}

void setLastNewsDay(SettingsStore &settings, int day)
{
    settings.setValue(SettingsKeys::LastNews, QString::number(day));
}

qint64 lastNewsId(const SettingsStore &settings)
{
    // Text that is not a number converts to 0, the same as no item shown.
    return settings.value(SettingsKeys::LastNewsID).trimmed().toLongLong();
}

void setLastNewsId(SettingsStore &settings, qint64 id)
{
    settings.setValue(SettingsKeys::LastNewsID, QString::number(id));
}

} // namespace OnlineSettings
