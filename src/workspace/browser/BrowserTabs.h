#pragma once

#include "catalogue/PageKind.h"
#include "workspace/browser/TabState.h"

#include <QIcon>
#include <QWidget>
#include <memory>
#include <vector>

class AppContext;
class BrowserHost;
class BrowserTabToolbar;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QWebEngineProfile;
class clsSearchEngine;

// The middle pane of the main window: the strip of browser tabs (the start
// tab and one tab per opened engine), the URL box, the tab toolbar and the
// close button, with one browser per tab in the shared profile.
// Tab positions in the interface are 1-based; 0 means "no tab".
class BrowserTabs : public QWidget
{
    Q_OBJECT
public:
    // The browser commands of the main toolbar, acting on the selected tab.
    enum class WebAction { Back, Forward, Stop, Reload, Home, Preferences, Feedback };

    // The browser profile keeps its data in the context's browser storage
    // (off the record when there is none).
    explicit BrowserTabs(AppContext &context, QWidget *parent = nullptr);
    ~BrowserTabs() override;

    // Tab 1 "Welcome" on the start page.
    void createStartTab();

    int count() const { return int(m_tabs.size()); }
    // The selected tab's position, 0 when there is none.
    int activePosition() const;
    BrowserHost *browser(int position) const;
    BrowserHost *activeBrowser() const { return browser(activePosition()); }
    // The browser element index of the tab; -1 when there is no such tab.
    int TabBrowserIndex(int position) const;
    // The position of the tab whose browser has this index, 0 when none.
    int positionOfBrowser(int browserIndex) const;
    TabRecorder *recorder(int position) const;
    QStringList TabURLs() const;
    QStringList TabLocations() const;
    bool isStartTab(int position) const;
    // What the tab shows; the start page for a position without a tab.
    TabKind kind(int position) const;

    // True and the engine when the selected tab is an engine tab of a known engine.
    bool GetActiveTabEngine(clsSearchEngine *&engine) const;
    // True and the engine when the tab at `position` is an engine tab of a known engine.
    bool GetTabEngine(int position, clsSearchEngine *&engine) const;
    void RefreshTabControls(int position);
    void SetActiveTabStatus(int status);
    void EditActiveTabEngine();
    void SetActualURLAsPage(clsSearchEngine &engine, PageKind page);

    // One tick of the tab monitor: URL box, tab images; returns the page
    // state for the status bar ("Loading page...", "OK"), empty without a tab.
    QString runTabMonitor();
    // Adds the browser commands to the main toolbar (actions "Toolbar1_back" ...).
    void addToolbar1Buttons(QToolBar *toolbar);
    void trigger(WebAction action);

    QWebEngineProfile &profile() const { return *m_profile; }

public Q_SLOTS:
    // Shows the engine in its own tab (Open, or a double click in the tree).
    void openEngine(clsSearchEngine &engine);
    void openEngineById(qint32 id);
    // btnCloseTab: closes the selected tab, asking for the status as set up.
    void closeActiveTab();
    // Closes the selected engine tab without the close question.
    void closeActiveTabQuietly();
    // btnDefaultURLGo: the selected tab goes to the URL box's address.
    void goToURLBox();
    void showBrowserPreferences();

Q_SIGNALS:
    // Before every navigation of any tab's browser, frames included, with that
    // browser's index. Raised inside the browser's decision: receivers must not
    // block, navigate or open dialogs there (queue that instead).
    void BeforeNavigate2(int browserIndex);
    // RefreshTabControls ran: the login list follows the selected tab.
    void tabControlsRefreshed();
    // An engine's status changed here: the tree must be rebuilt.
    void engineTreeChanged();
    void editEngineRequested(qint32 id);
    void feedbackRequested();
    // A page asked for one window too many: no tab was opened for it.
    void popupRefused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    BrowserHost *createBrowser(int index);
    BrowserHost *openPopup();
    int appendTab(const QString &caption, BrowserHost *browser, TabKind kind, qint32 engineId, const QString &url);
    void removeTab(int position);
    void onCurrentChanged(int index);
    void afterSelectionChanged();
    void openActiveEnginePage(PageKind page);
    void setActiveEngineUrlAsPage(PageKind page);
    void refreshActiveTabKeepingUrlBox();
    void setTabImage(int tabIndex, int image);
    QString homePage() const;
    void goHome(BrowserHost &host);
    TabState *state(int position);
    const TabState *state(int position) const;

    AppContext &m_context;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::vector<TabState> m_tabs;
    int m_shownIndex = -1;
    QIcon m_images[2];

    QTabBar *m_tabBar = nullptr;
    QFrame *m_frame = nullptr;
    QLineEdit *m_url = nullptr;
    BrowserTabToolbar *m_toolbarTab = nullptr;
    QToolButton *m_close = nullptr;
    QPushButton *m_defaultGo = nullptr;
    QStackedWidget *m_stack = nullptr;
};
