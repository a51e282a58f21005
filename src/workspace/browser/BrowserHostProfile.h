#pragma once

#include <QString>
#include <memory>

class QWebEngineProfile;
class SettingsStore;

// The one browser profile all tabs share. With a storage folder it is the
// named, persistent profile (cookies and logins survive a restart); without
// one it is off the record, which is what tests and throw-away runs use.
// Pages must be deleted before their profile.
namespace BrowserHostProfile {

std::unique_ptr<QWebEngineProfile> create(const QString &storageFolder);

// The browser preferences the user can change, kept in the settings store.
struct Preferences {
    bool javaScript = true;
    bool images = true;
};
Preferences readPreferences(const SettingsStore &settings);
void writePreferences(SettingsStore &settings, const Preferences &preferences);
void applyPreferences(QWebEngineProfile &profile, const Preferences &preferences);

} // namespace BrowserHostProfile
