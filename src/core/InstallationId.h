#pragma once

#include <QString>

class Clock;
class SettingsStore;

// The identifier of this installation ("ID" in section "Global"), sent with
// news and feedback requests. Empty when none is stored.
QString GetInstallationID(const SettingsStore &settings);
// Makes a new identifier of decimal digits, stores it and returns it.
QString NewInstallationID(SettingsStore &settings, const Clock &clock);
