#include "BrowserHostProfile.h"

#include "core/SettingsStore.h"

#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace BrowserHostProfile {

static const QString kJavaScriptKey = QStringLiteral("BrowserJavaScript");
static const QString kImagesKey = QStringLiteral("BrowserImages");

std::unique_ptr<QWebEngineProfile> create(const QString &storageFolder)
{
    std::unique_ptr<QWebEngineProfile> profile;
    if (storageFolder.isEmpty()) {
        profile = std::make_unique<QWebEngineProfile>();
    } else {
        QDir().mkpath(storageFolder);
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
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    return profile;
}

Preferences readPreferences(const SettingsStore &settings)
{
    Preferences preferences;
    preferences.javaScript = settings.settingIsOn(kJavaScriptKey);
    preferences.images = settings.settingIsOn(kImagesKey);
    return preferences;
}

void writePreferences(SettingsStore &settings, const Preferences &preferences)
{
    settings.WriteSetting(kJavaScriptKey, preferences.javaScript ? QStringLiteral("1") : QStringLiteral("0"));
    settings.WriteSetting(kImagesKey, preferences.images ? QStringLiteral("1") : QStringLiteral("0"));
}

void applyPreferences(QWebEngineProfile &profile, const Preferences &preferences)
{
    profile.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, preferences.javaScript);
    profile.settings()->setAttribute(QWebEngineSettings::AutoLoadImages, preferences.images);
}

} // namespace BrowserHostProfile
