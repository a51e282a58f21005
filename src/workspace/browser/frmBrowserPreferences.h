#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QWebEngineProfile;
class SettingsStore;

// The embedded browser's own preferences: JavaScript and images on or off
// (kept in the settings store), and clearing cookies and the cache.
class frmBrowserPreferences : public QDialog
{
    Q_OBJECT
public:
    frmBrowserPreferences(QWebEngineProfile &profile, SettingsStore &settings, QWidget *parent = nullptr);

private:
    void store();

    QWebEngineProfile &m_profile;
    SettingsStore &m_settings;
    QCheckBox *m_javaScript = nullptr;
    QCheckBox *m_images = nullptr;
    QLabel *m_done = nullptr;
};
