/*
 * Builds the shared web profile, either off the record or stored in a folder, and sets the
 * content-access settings that never change. The two user preferences travel from the settings
 * store into a Preferences value and from there into the profile. Calling readPreferences and then
 * applyPreferences puts the stored choices into effect.
 */
#include "BrowserHostProfile.h"

#include "core/SettingsStore.h"

#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace BrowserHostProfile {


std::unique_ptr<QWebEngineProfile> create(const QString &storageFolder)
{
    std::unique_ptr<QWebEngineProfile> profile;
    if (storageFolder.isEmpty()) {
        profile = std::make_unique<QWebEngineProfile>();
    } else {
        // The folder is created first; mkpath also succeeds when the folder already exists.
        QDir().mkpath(storageFolder);
        // The storage name makes this a named, disk-backed profile. Its cache sits in a "cache"
        // subfolder of the storage folder.
        profile = std::make_unique<QWebEngineProfile>(QStringLiteral("Quillmark"));
        profile->setPersistentStoragePath(storageFolder);
        profile->setCachePath(storageFolder + QStringLiteral("/cache"));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    QWebEngineSettings *settings = profile->settings();
    // Local pages (start page, no-load page) may not pull remote content, and
    // remote pages never reach local files (the engine refuses file: for them).
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Pages may open windows, which reach the page's createWindow and, from there, the host's
    // pop-up factory.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // A navigation does not pull keyboard focus into the view.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    return profile;
}

Preferences readPreferences(const SettingsStore &settings)
{
    Preferences preferences;
    preferences.javaScript = settings.isOn(SettingsKeys::BrowserJavaScript);
    preferences.images = settings.isOn(SettingsKeys::BrowserImages);
    return preferences;
}

void writePreferences(SettingsStore &settings, const Preferences &preferences)
{
    settings.setOn(SettingsKeys::BrowserJavaScript, preferences.javaScript);
    settings.setOn(SettingsKeys::BrowserImages, preferences.images);
}

void applyPreferences(QWebEngineProfile &profile, const Preferences &preferences)
{
    profile.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, preferences.javaScript);
    profile.settings()->setAttribute(QWebEngineSettings::AutoLoadImages, preferences.images);
}

} // namespace BrowserHostProfile
