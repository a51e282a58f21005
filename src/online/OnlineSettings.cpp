#include "OnlineSettings.h"

#include "core/SettingsStore.h"

namespace OnlineSettings {

namespace {
const QString ServiceBaseURL = QStringLiteral("ServiceBaseURL");
const QString LastNews = QStringLiteral("LastNews");
const QString LastNewsID = QStringLiteral("LastNewsID");
} // namespace

QString serviceBaseAddress(const SettingsStore &settings)
{
    return settings.ReadSetting(ServiceBaseURL, QStringLiteral(QUILLMARK_SERVICE_BASE_URL));
}

void setServiceBaseAddress(SettingsStore &settings, const QString &address)
{
    settings.WriteSetting(ServiceBaseURL, address);
}

int lastNewsDay(const SettingsStore &settings)
{
    // Anything but a day of the month counts as "never": the check runs.
    bool ok = false;
    const int day = settings.ReadSetting(LastNews, QStringLiteral("100")).trimmed().toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day : 100;
}

void setLastNewsDay(SettingsStore &settings, int day)
{
    settings.WriteSetting(LastNews, QString::number(day));
}

qint64 lastNewsId(const SettingsStore &settings)
{
    return settings.ReadSetting(LastNewsID, QStringLiteral("0")).trimmed().toLongLong();
}

void setLastNewsId(SettingsStore &settings, qint64 id)
{
    settings.WriteSetting(LastNewsID, QString::number(id));
}

} // namespace OnlineSettings
