/*
 * Reads the stored installation identifier and makes new ones. A new identifier is the digits of
 * the clock's tick count followed by five random numbers, and it is written to the settings store
 * before it is returned.
 */
#include "InstallationId.h"

#include "core/Clock.h"
#include "core/SettingsKeys.h"
#include "core/SettingsStore.h"

#include <QDateTime>
#include <QRandomGenerator>

QString GetInstallationID(const SettingsStore &settings)
{
    return settings.value(SettingsKeys::InstallationID);
}

QString NewInstallationID(SettingsStore &settings, const Clock &clock)
{
    const qint64 ticks = clock.tickCount();
    QRandomGenerator random(quint32(ticks ^ QDateTime::currentMSecsSinceEpoch()));
    QString id = QString::number(ticks < 0 ? -ticks : ticks);
    // Each number lies in 1..20000 because bounded's upper limit is exclusive, so identifiers vary
    // in length: ticks 42 followed by 7, 19999, 300, 1 and 20000 gives "42719999300120000".
    for (int i = 0; i < 5; ++i)
        id += QString::number(random.bounded(1, 20001));
    settings.setValue(SettingsKeys::InstallationID, id);
    return id;
}
