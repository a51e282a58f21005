/*
 * Builds a dialog that shows the stored JavaScript and image preferences as check boxes and offers
 * buttons that delete every cookie or clear the HTTP cache of the given profile. The check boxes
 * only take effect through store, which OK triggers: it writes the choices to the settings store,
 * applies them to the profile and then accepts. The clearing buttons act on the profile as soon as
 * they are pressed and report in one shared label, so Cancel does not undo them. The dialog keeps
 * references to the profile and the settings store, so both must outlive it.
 */
#include "frmBrowserPreferences.h"

#include "core/FixedDialog.h"
#include "core/DialogButtons.h"

#include "workspace/browser/BrowserHostProfile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

frmBrowserPreferences::frmBrowserPreferences(QWebEngineProfile &profile, SettingsStore &settings, QWidget *parent)
    : QDialog(parent, fixedDialogFlags()),
      m_profile(profile), m_settings(settings)
{
    setObjectName(QStringLiteral("frmBrowserPreferences"));
    setWindowTitle(QStringLiteral("Browser preferences"));

    // The check boxes start from what the settings store holds, not from the profile's current
    // attributes.
    const BrowserHostProfile::Preferences current = BrowserHostProfile::readPreferences(settings);
    auto *content = new QGroupBox(QStringLiteral("Web content"), this);
    m_javaScript = new QCheckBox(QStringLiteral("Enable &JavaScript"), content);
    m_javaScript->setObjectName(QStringLiteral("chJavaScript"));
    m_javaScript->setChecked(current.javaScript);
    m_images = new QCheckBox(QStringLiteral("Load &images"), content);
    m_images->setObjectName(QStringLiteral("chImages"));
    m_images->setChecked(current.images);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(m_javaScript);
    contentLayout->addWidget(m_images);

    auto *privacy = new QGroupBox(QStringLiteral("Privacy"), this);
    auto *clearCookies = new QPushButton(QStringLiteral("Delete all &cookies"), privacy);
    clearCookies->setObjectName(QStringLiteral("cmdClearCookies"));
    clearCookies->setToolTip(QStringLiteral("Logs you out of every site"));
    auto *clearCache = new QPushButton(QStringLiteral("Clear the c&ache"), privacy);
    clearCache->setObjectName(QStringLiteral("cmdClearCache"));
    // Empty until a clearing button is pressed; each press replaces its text with that action's
    // result.
    m_done = new QLabel(privacy);
    m_done->setObjectName(QStringLiteral("lblDone"));
    auto *privacyLayout = new QVBoxLayout(privacy);
    privacyLayout->addWidget(clearCookies);
    privacyLayout->addWidget(clearCache);
    privacyLayout->addWidget(m_done);

    const auto [buttons, ok, cancel] = makeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(content);
    layout->addWidget(privacy);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(layout, this);

    // Clearing acts at once: there is nothing to undo with Cancel.
    connect(clearCookies, &QPushButton::clicked, this, [this] {
        m_profile.cookieStore()->deleteAllCookies();
        m_done->setText(QStringLiteral("Cookies deleted."));
    });
    connect(clearCache, &QPushButton::clicked, this, [this] {
        m_profile.clearHttpCache();
        m_done->setText(QStringLiteral("Cache cleared."));
    });
    // OK goes through store so the choices are saved and applied before the dialog closes; Cancel
    // leaves both the settings and the profile untouched.
    connect(ok, &QPushButton::clicked, this, &frmBrowserPreferences::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmBrowserPreferences::store()
{
    // Only the two check boxes are read into a default-constructed record, so any other field the
    // record holds is written with its default value.
    BrowserHostProfile::Preferences preferences;
    preferences.javaScript = m_javaScript->isChecked();
    preferences.images = m_images->isChecked();
    // The settings store keeps the choice for later reads through readPreferences;
    // applyPreferences puts the same values into the live profile.
    BrowserHostProfile::writePreferences(m_settings, preferences);
    BrowserHostProfile::applyPreferences(m_profile, preferences);
    accept();
}
