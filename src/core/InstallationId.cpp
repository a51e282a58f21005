#include "InstallationId.h"

#include "core/Clock.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

#include <QDateTime>
#include <QRandomGenerator>

QString GetInstallationID(const SettingsStore &settings)
{
    return settings.read(SettingsKeys::Global, QStringLiteral("ID"), QString());
}

QString NewInstallationID(SettingsStore &settings, const Clock &clock)
{
    const qint64 ticks = clock.tickCount();
    QRandomGenerator random(quint32(ticks ^ QDateTime::currentMSecsSinceEpoch()));
    QString id = QString::number(ticks < 0 ? -ticks : ticks);
    for (int i = 0; i < 5; ++i)
        id += QString::number(random.bounded(1, 20001));
    settings.write(SettingsKeys::Global, QStringLiteral("ID"), id);
    return id;
}
