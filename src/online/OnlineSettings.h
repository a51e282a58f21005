#pragma once

#include "core/SettingsKeys.h"

#include <QString>

class SettingsStore;

// The settings of the online services, in section "Settings".
namespace OnlineSettings {

// Our own: the address of the news and feedback service. Empty by default
// (a build may preset it), and then nothing is ever sent.
extern const SettingKey ServiceBaseURL;

QString serviceBaseAddress(const SettingsStore &settings);
void setServiceBaseAddress(SettingsStore &settings, const QString &address);

// Day of the month of the last successful news download; 100 when never
// (also for anything stored that is not a day of the month).
int lastNewsDay(const SettingsStore &settings);
void setLastNewsDay(SettingsStore &settings, int day);

// Number of the last news item shown; 0 when none.
qint64 lastNewsId(const SettingsStore &settings);
void setLastNewsId(SettingsStore &settings, qint64 id);

} // namespace OnlineSettings
