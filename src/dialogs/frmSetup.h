#pragma once

#include "dialogs/SetupOptions.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SettingsStore;

// The options dialog: three pages over the program-wide options. Built from
// the store at each opening; OK writes every option, Cancel nothing.
class frmSetup : public QDialog
{
    Q_OBJECT
public:
    explicit frmSetup(SettingsStore &settings, QWidget *parent = nullptr);

    // Shows page 0..2.
    void ShowOptionsPage(int page);
private:
    QWidget *buildSearchPage();
    QWidget *buildTabsPage();
    QWidget *buildMiscPage();
    void fillControls(const SetupOptions &options);
    SetupOptions readControls() const;
    void applyQuickOpenRule();
    void moveSelected(int (*move)(QStringList &, int));
    void onOK();

    SettingsStore &m_settings;
    QTabWidget *m_tab = nullptr;
    QCheckBox *m_quickOpen = nullptr;
    QListWidget *m_order = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QList<QRadioButton *> m_askClose;
    QCheckBox *m_openLastFile = nullptr;
    QCheckBox *m_tooltips = nullptr;
    QCheckBox *m_backupDatafiles = nullptr;
    QCheckBox *m_backupProject = nullptr;
    QLineEdit *m_newMacro = nullptr;
};
