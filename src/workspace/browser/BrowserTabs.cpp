/*
 * Manages the browser tab strip. Each tab pairs a TabState in m_tabs with a tab in m_tabBar at the
 * same zero-based index and a BrowserHost page in m_stack, while the public interface addresses
 * tabs by 1-based position, with 0 for none. Opening an engine either selects its existing tab,
 * converts the Welcome start tab, or appends a new tab with the next free browser index; pages may
 * also open pop-up tabs, up to a limit. The bar's selection decides which page the stack shows and
 * what the URL box, tab toolbar and close button show, and the URL box text is saved into the tab
 * being left. Each call to runTabMonitor copies page addresses into the URL box and switches tab
 * icons between idle and loading.
 */
#include "BrowserTabs.h"

#include "workspace/browser/BrowserHost.h"
#include "workspace/browser/BrowserHostProfile.h"
#include "workspace/browser/BrowserTabToolbar.h"
#include "workspace/browser/BrowserTabsRules.h"
#include "catalogue/EngineCatalogue.h"
#include "core/PictureFile.h"
#include "catalogue/clsSearchEngine.h"
#include "project/AppContext.h"
#include "workspace/browser/frmBrowserPreferences.h"
#include "workspace/browser/frmCloseTab.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineProfile>

namespace {

// Tab captions show "&" literally, not as a mnemonic.
QString tabCaption(const QString &text)
{
    // Each ampersand is doubled so QTabBar shows it instead of treating it as a shortcut marker;
    // for example "Q&A" becomes "Q&&A" and displays as Q&A.
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The profile is created in the initializer list because every BrowserHost made later takes it by
// pointer; the saved preferences are applied to it before any page exists.
BrowserTabs::BrowserTabs(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_profile(BrowserHostProfile::create(context.browserStorage()))
{
    setObjectName(QStringLiteral("browserTabs"));
    BrowserHostProfile::applyPreferences(*m_profile, BrowserHostProfile::readPreferences(context.settings()));
    // m_images[0] is the idle icon and m_images[1] the loading icon; setTabImage maps tab image
    // state 2 to index 1 and any other state to index 0.
    m_images[0] = pictureOr(context.filePath(QStringLiteral("\\data\\images\\tab-idle.png")));
    m_images[1] = pictureOr(context.filePath(QStringLiteral("\\data\\images\\tab-loading.png")));
    buildControls();
    // There are no tabs yet, so position 0 clears and disables the URL box, the tab toolbar and
    // the close button.
    RefreshTabControls(0);
}

BrowserTabs::~BrowserTabs()
{
    // Every page must be gone before the profile.
    m_shownIndex = -1;
    // Members are destroyed before the QWidget base deletes its children, so pages left to the
    // stack would outlive m_profile; they are deleted here instead. Clearing m_shownIndex first
    // keeps onCurrentChanged from indexing m_tabs while it is emptied.
    for (TabState &tab : m_tabs)
        delete tab.browser;
    m_tabs.clear();
}

void BrowserTabs::buildControls()
{
    // The tab bar holds only captions, icons and each tab's browser index as tab data; every other
    // per-tab value lives in m_tabs at the same index.
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBrowsers"));
    m_tabBar->setExpanding(false);
    m_tabBar->setElideMode(Qt::ElideRight);
    m_tabBar->setDocumentMode(true);
    m_tabBar->setUsesScrollButtons(true);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frmBrowser"));
    m_frame->setFrameShape(QFrame::NoFrame);

    // Every request from the tab toolbar acts on the selected tab, through the same handlers that
    // the URL box and close button use.
    m_toolbarTab = new BrowserTabToolbar(m_context.filePath(QStringLiteral("\\data\\images")), m_frame);
    connect(m_toolbarTab, &BrowserTabToolbar::goRequested, this, &BrowserTabs::goToURLBox);
    connect(m_toolbarTab, &BrowserTabToolbar::pageRequested, this, &BrowserTabs::openActiveEnginePage);
    connect(m_toolbarTab, &BrowserTabToolbar::editRequested, this, &BrowserTabs::EditActiveTabEngine);
    connect(m_toolbarTab, &BrowserTabToolbar::urlAsPageRequested, this, &BrowserTabs::setActiveEngineUrlAsPage);
    connect(m_toolbarTab, &BrowserTabToolbar::statusRequested, this, &BrowserTabs::SetActiveTabStatus);

    m_url = new QLineEdit(m_frame);
    m_url->setObjectName(QStringLiteral("txtPostwrightURL"));
    m_url->setAccessibleName(QStringLiteral("Address"));
    m_url->setToolTip(QStringLiteral("URL of the actual page"));
    m_url->setClearButtonEnabled(false);
    // The filter lets eventFilter select the whole address when the box gains focus.
    m_url->installEventFilter(this);

    // Enter in the URL box acts through this button, as a default button would.
    m_defaultGo = new QPushButton(QStringLiteral("Go"), m_frame);
    m_defaultGo->setObjectName(QStringLiteral("btnDefaultURLGo"));
    // The button stays hidden but still receives click() from returnPressed, so Enter in the box
    // reaches goToURLBox.
    m_defaultGo->setVisible(false);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("btnCloseTab"));
    m_close->setAccessibleName(QStringLiteral("Close tab"));
    m_close->setToolTip(QStringLiteral("Closes actual browser tab"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setAutoRaise(true);

    m_stack = new QStackedWidget(m_frame);
    m_stack->setObjectName(QStringLiteral("browsers"));

    // The close button sits at the end of the tab strip; the URL box gets the
    // room the tab toolbar leaves.
    m_url->setMinimumWidth(160);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(m_toolbarTab);
    bar->addWidget(m_url, 1);
    bar->addWidget(m_defaultGo);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addLayout(bar);
    frameLayout->addWidget(m_stack, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 2, 0);
    strip->addWidget(m_tabBar, 1);
    strip->addWidget(m_close);
    layout->addLayout(strip);
    layout->addWidget(m_frame, 1);

    // currentChanged is how a tab click, and each setCurrentIndex call that changes the selection,
    // updates the shown page and the controls.
    connect(m_tabBar, &QTabBar::currentChanged, this, &BrowserTabs::onCurrentChanged);
    connect(m_url, &QLineEdit::returnPressed, m_defaultGo, &QPushButton::click);
    connect(m_defaultGo, &QPushButton::clicked, this, &BrowserTabs::goToURLBox);
    connect(m_close, &QToolButton::clicked, this, &BrowserTabs::closeActiveTab);
}

void BrowserTabs::addToolbar1Buttons(QToolBar *toolbar)
{
    struct Command {
        WebAction action;
        const char *caption;
        const char *name;
        const char *toolTip;
        QStyle::StandardPixmap icon;
    };
    // Each action captures its WebAction by value, so a click calls trigger with that command; the
    // object names become "Toolbar1_back", "Toolbar1_forward" and so on.
    const Command commands[] = {
        {WebAction::Back, "Back", "back", "Browser go back", QStyle::SP_ArrowBack},
        {WebAction::Forward, "Forward", "forward", "Browser go forward", QStyle::SP_ArrowForward},
        {WebAction::Stop, "Stop", "stop", "Cancels loading the actual page", QStyle::SP_BrowserStop},
        {WebAction::Reload, "Reload", "reload", "Reloads actual page", QStyle::SP_BrowserReload},
        {WebAction::Home, "Home", "home", "Browser go home", QStyle::SP_DirHomeIcon},
        {WebAction::Preferences, "Browser preferences...", "msiesetup", "Browser preferences dialog", QStyle::SP_ComputerIcon},
        {WebAction::Feedback, "Feedback", "feedback", "Send feedback dialog", QStyle::SP_MessageBoxInformation}};
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const Command &command : commands) {
        QAction *action = toolbar->addAction(style()->standardIcon(command.icon), QString::fromLatin1(command.caption));
        action->setObjectName(QStringLiteral("Toolbar1_") + QString::fromLatin1(command.name));
        action->setToolTip(QString::fromLatin1(command.toolTip));
        const WebAction webAction = command.action;
        connect(action, &QAction::triggered, this, [this, webAction] { trigger(webAction); });
    }
}

// ---- tabs ---------------------------------------------------------------------

QString BrowserTabs::homePage() const
{
    // The same local start page is the home URL of every browser and the first page of the Welcome
    // tab.
    return m_context.filePath(QStringLiteral("\\data\\startup.htm"));
}

BrowserHost *BrowserTabs::createBrowser(int index)
{
    // The index identifies this page in BeforeNavigate2 and in the tab bar's tab data. It stays
    // fixed for the page's life, unlike the tab's position, which shifts when tabs before it
    // close.
    auto *host = new BrowserHost(m_profile.get(), index, m_stack);
    host->setHomeUrl(BrowserHost::addressToUrl(homePage()));
    // Window requests from the page come back here as pop-up tabs; when openPopup returns null
    // because the limit is reached, no window is created.
    host->setNewWindowFactory([this] { return openPopup(); });
    connect(host, &BrowserHost::BeforeNavigate2, this,
            [this](BrowserHost *browser) { Q_EMIT BeforeNavigate2(browser->index()); });
    // Adding the page to the stack does not show it; afterSelectionChanged makes it current.
    m_stack->addWidget(host);
    return host;
}

int BrowserTabs::appendTab(const QString &caption, BrowserHost *browser, TabKind kind, qint32 engineId,
                           const QString &url)
{
    // The state is stored before the tab is added because adding the first tab to an empty QTabBar
    // makes that tab current and emits currentChanged at once, and afterSelectionChanged must then
    // find a matching entry in m_tabs.
    TabState tab;
    tab.browser = browser;
    tab.kind = kind;
    tab.engineId = engineId;
    tab.url = url;
    m_tabs.push_back(std::move(tab));
    const int tabIndex = m_tabBar->addTab(tabCaption(caption));
    // The browser index is kept as tab data so that TabBrowserIndex and positionOfBrowser can map
    // between pages and positions.
    m_tabBar->setTabData(tabIndex, browser->index());
    return tabIndex;
}

void BrowserTabs::createStartTab()
{
    // Only an empty strip gets a start tab, so a second call does nothing.
    if (!m_tabs.empty())
        return;
    // Browser index 1 is free because no other page exists yet; later tabs get one above the
    // largest index in use.
    BrowserHost *browser = createBrowser(1);
    const int tabIndex = appendTab(QStringLiteral("Welcome"), browser, TabKind::Start, 0, QString());
    m_tabBar->setCurrentIndex(tabIndex); // the bar's currentChanged shows the tab
    // Image state 1 is the idle icon; the monitor switches the icon while the page loads.
    setTabImage(tabIndex, 1);
    browser->Navigate(homePage());
}

BrowserHost *BrowserTabs::openPopup()
{
    // Pages may open windows without a click (submission flows do), so the
    // browser's own pop-up blocker is off; a page that opens window after
    // window is refused once this many of them are open.
    constexpr int kMaxPopupTabs = 20;
    // Pop-ups are counted over all tabs, and the indices of all pages feed the next browser index;
    // for pages with indices 1, 2 and 5 the new page gets 6.
    QVector<int> indices;
    int popups = 0;
    for (const TabState &tab : m_tabs) {
        indices.append(tab.browser->index());
        popups += tab.kind == TabKind::Popup;
    }
    // With 20 pop-up tabs open, the 21st request gets null and popupRefused is emitted instead of
    // a new tab.
    if (popups >= kMaxPopupTabs) {
        Q_EMIT popupRefused();
        return nullptr;
    }
    BrowserHost *browser = createBrowser(BrowserTabsRules::nextBrowserIndex(indices));
    const int tabIndex = appendTab(QStringLiteral("New window"), browser, TabKind::Popup, 0, QString());
    // The tab is looked up by its browser index rather than a stored position, because closing
    // earlier tabs shifts positions; an empty title keeps the previous caption.
    connect(browser, &BrowserHost::titleChanged, this, [this, browser](const QString &title) {
        const int position = positionOfBrowser(browser->index());
        if (position > 0 && !title.isEmpty())
            m_tabBar->setTabText(position - 1, tabCaption(title));
    });
    setTabImage(tabIndex, 1);
    // The pop-up tab is selected at once; its remembered URL is empty, so the URL box stays empty
    // until the monitor copies the page's address.
    m_tabBar->setCurrentIndex(tabIndex);
    return browser;
}

void BrowserTabs::openEngineById(qint32 id)
{
    // An id the catalogue does not know opens nothing.
    if (clsSearchEngine *engine = m_context.catalogue().FindEngineById(id))
        openEngine(*engine);
}

void BrowserTabs::openEngine(clsSearchEngine &engine)
{
    const qint32 id = engine.id();
    // An engine already open in a tab is only selected, and the first matching position wins.
    // RefreshTabControls runs explicitly because setCurrentIndex emits nothing when that tab is
    // already selected.
    for (int position = 1; position <= count(); ++position) {
        const TabState &tab = m_tabs[size_t(position - 1)];
        if (tab.kind == TabKind::Engine && tab.engineId == id) {
            m_tabBar->setCurrentIndex(position - 1);
            RefreshTabControls(position);
            return;
        }
    }

    // The chosen page is what the tab remembers as its URL. The address actually loaded is the
    // no-load page when quick open is off, and the URL box still shows the engine's chosen page.
    const QString chosen = BrowserTabsRules::chosenPageURL(m_context.settings(), engine);
    const QString address = BrowserTabsRules::addressToLoad(m_context.settings(), chosen,
                                                            m_context.filePath(QStringLiteral("\\data\\noload.htm")));
    // A Welcome tab at position 1 becomes this engine's tab instead of a second tab being opened,
    // so its browser and index are reused; its recorder is reset before the engine's page loads.
    if (isStartTab(1)) {
        TabState &start = m_tabs.front();
        start.recorder->Reset();
        m_tabBar->setCurrentIndex(0);
        m_tabBar->setTabText(0, tabCaption(engine.Name()));
        setTabImage(0, 1);
        start.browser->Navigate(address);
        // The kind changes only after setCurrentIndex, so a selection signal from that call still
        // sees a start tab; RefreshTabControls(1) then shows the tab as an engine tab.
        start.kind = TabKind::Engine;
        start.engineId = id;
        start.url = chosen;
        RefreshTabControls(1);
        return;
    }

    QVector<int> indices;
    for (const TabState &tab : m_tabs)
        indices.append(tab.browser->index());
    BrowserHost *host = createBrowser(BrowserTabsRules::nextBrowserIndex(indices));
    const int tabIndex = appendTab(engine.Name(), host, TabKind::Engine, id, chosen);
    m_tabBar->setCurrentIndex(tabIndex); // the bar's currentChanged shows the tab
    setTabImage(tabIndex, 1);
    host->Navigate(address);
    // This refresh covers the case where the new tab was already current after addTab, as the
    // first tab of an empty strip is, so that setCurrentIndex emitted nothing.
    RefreshTabControls(tabIndex + 1);
}

void BrowserTabs::onCurrentChanged(int index)
{
    // The URL box text belongs to the tab being left.
    if (m_shownIndex >= 0 && m_shownIndex < count() && m_shownIndex != index)
        m_tabs[size_t(m_shownIndex)].url = m_url->text();
    // m_shownIndex, not the bar, tells which tab was on screen, because the bar already reports
    // the new index here. removeTab sets m_shownIndex to -1 so a closed tab's text is not saved
    // into whichever entry now has its index.
    afterSelectionChanged();
}

void BrowserTabs::afterSelectionChanged()
{
    // The bar's current index is read here rather than taken from a signal, so removeTab can call
    // this directly; an index with no entry in m_tabs, such as -1 for an empty bar, clears the
    // controls.
    const int index = m_tabBar->currentIndex();
    if (index < 0 || index >= count()) {
        m_shownIndex = -1;
        RefreshTabControls(0);
        return;
    }
    m_shownIndex = index;
    m_stack->setCurrentWidget(m_tabs[size_t(index)].browser);
    RefreshTabControls(index + 1);
}

void BrowserTabs::closeActiveTab()
{
    // The Welcome tab at position 1 cannot be closed, and with no tab there is nothing to close.
    const int position = activePosition();
    if (position == 0 || isStartTab(position))
        return;
    clsSearchEngine *engine = nullptr;
    // Only a tab whose engine the catalogue knows has a submit status to ask about; pop-up tabs
    // close without a question.
    if (GetActiveTabEngine(engine)) {
        const int current = engine->SubmitStatus();
        int chosen = current;
        // Whether to ask depends on the setting and the current status; cancelling the dialog
        // keeps the tab open.
        if (BrowserTabsRules::closeAsks(m_context.settings().value(SettingsKeys::BrowserTabsQueryClose), current)) {
            frmCloseTab dialog(engine->Name(), current, this);
            if (dialog.exec() != QDialog::Accepted)
                return;
            chosen = dialog.status();
        }
        // A status is written, and the tree told to rebuild, only when the chosen status differs
        // from the current one.
        if (chosen != current) {
            engine->SetSubmitStatus(qint16(chosen));
            Q_EMIT engineTreeChanged();
        }
    }
    removeTab(position);
}

void BrowserTabs::closeActiveTabQuietly()
{
    const int position = activePosition();
    if (position == 0 || isStartTab(position))
        return;
    removeTab(position);
}

void BrowserTabs::removeTab(int position)
{
    // The order matters: m_tabs loses the entry and m_shownIndex is cleared before the bar removes
    // its tab. That removal can emit currentChanged, and onCurrentChanged would otherwise save the
    // URL box into the wrong entry.
    const int tabIndex = position - 1;
    BrowserHost *closing = m_tabs[size_t(tabIndex)].browser;
    m_tabs.erase(m_tabs.begin() + tabIndex);
    m_shownIndex = -1;
    m_stack->removeWidget(closing);
    // removeWidget leaves the page parented to the stack, so it is deleted here.
    delete closing;
    m_tabBar->removeTab(tabIndex);
    // This call runs even if the bar signalled, so the stack and controls follow the bar's new
    // selection in either case.
    afterSelectionChanged();
}

// ---- lookups ------------------------------------------------------------------

int BrowserTabs::activePosition() const
{
    // For example, with three tabs and the second selected the bar reports 1 and this returns 2;
    // the -1 of an empty bar gives 0.
    const int index = m_tabBar->currentIndex();
    return index >= 0 && index < count() ? index + 1 : 0;
}

TabState *BrowserTabs::state(int position)
{
    // Position 1 maps to m_tabs[0]; 0, negative numbers and positions past the last tab give null.
    return position >= 1 && position <= count() ? &m_tabs[size_t(position - 1)] : nullptr;
}

const TabState *BrowserTabs::state(int position) const
{
    return position >= 1 && position <= count() ? &m_tabs[size_t(position - 1)] : nullptr;
}

BrowserHost *BrowserTabs::browser(int position) const
{
    const TabState *tab = state(position);
    return tab ? tab->browser : nullptr;
}

int BrowserTabs::TabBrowserIndex(int position) const
{
    // The check uses the bar's own count because the index comes from the bar's tab data; a
    // missing or non-integer value gives -1.
    if (position < 1 || position > m_tabBar->count())
        return -1;
    bool ok = false;
    const int index = m_tabBar->tabData(position - 1).toInt(&ok);
    return ok ? index : -1;
}

int BrowserTabs::positionOfBrowser(int browserIndex) const
{
    // This is a linear scan; browser indices are unique among open tabs because each new index is
    // above all those in use.
    for (int position = 1; position <= count(); ++position)
        if (TabBrowserIndex(position) == browserIndex)
            return position;
    return 0;
}

TabRecorder *BrowserTabs::recorder(int position) const
{
    const TabState *tab = state(position);
    return tab ? tab->recorder.get() : nullptr;
}

QStringList BrowserTabs::TabURLs() const
{
    // The list is in position order. url is each tab's remembered URL box text, while TabLocations
    // gives the addresses last copied by the monitor or by goHome.
    QStringList urls;
    for (const TabState &tab : m_tabs)
        urls << tab.url;
    return urls;
}

QStringList BrowserTabs::TabLocations() const
{
    QStringList locations;
    for (const TabState &tab : m_tabs)
        locations << tab.location;
    return locations;
}

bool BrowserTabs::isStartTab(int position) const
{
    // Only position 1 is checked, since the start tab is only ever created as the first tab of an
    // empty strip.
    return position == 1 && count() >= 1 && m_tabs.front().kind == TabKind::Start;
}

TabKind BrowserTabs::kind(int position) const
{
    const TabState *tab = state(position);
    // A position without a tab reports Start, so callers treat it like the Welcome page.
    return tab ? tab->kind : TabKind::Start;
}

bool BrowserTabs::GetActiveTabEngine(clsSearchEngine *&engine) const
{
    return GetTabEngine(activePosition(), engine);
}

bool BrowserTabs::GetTabEngine(int position, clsSearchEngine *&engine) const
{
    const TabState *tab = state(position);
    if (!tab || tab->kind != TabKind::Engine)
        return false;
    // This also returns false when the catalogue no longer has the tab's engine id.
    return m_context.catalogue().FindEngineById(tab->engineId, engine);
}

// ---- controls -----------------------------------------------------------------

void BrowserTabs::RefreshTabControls(int position)
{
    // The signal is emitted before the controls change, on every refresh including position 0.
    // There are three cases: a pop-up tab, an engine tab, and everything else (the start tab or no
    // tab), which clears and disables all the controls.
    Q_EMIT tabControlsRefreshed();
    const TabState *tab = state(position);
    if (tab && tab->kind == TabKind::Popup) {
        // A pop-up a page opened: its address and close button, no engine actions.
        m_url->setEnabled(true);
        m_url->setText(tab->url);
        m_toolbarTab->setEnabled(false);
        m_close->setEnabled(true);
        m_toolbarTab->showEngine(nullptr);
        return;
    }
    if (tab && tab->kind == TabKind::Engine) {
        m_url->setEnabled(true);
        m_toolbarTab->setEnabled(true);
        m_close->setEnabled(true);
        m_url->setText(tab->url);
        // The toolbar gets null when the engine id is no longer in the catalogue.
        m_toolbarTab->showEngine(m_context.catalogue().FindEngineById(tab->engineId));
        return;
    }
    m_url->clear();
    m_url->setEnabled(false);
    m_toolbarTab->setEnabled(false);
    m_close->setEnabled(false);
    m_toolbarTab->showEngine(nullptr);
}

void BrowserTabs::openActiveEnginePage(PageKind page)
{
    clsSearchEngine *engine = nullptr;
    if (!GetActiveTabEngine(engine))
        return;
    // The URL box shows the requested address at once instead of waiting for the monitor to copy
    // it.
    const QString url = engine->PageURL(page);
    activeBrowser()->Navigate2(url);
    m_url->setText(url);
}

void BrowserTabs::setActiveEngineUrlAsPage(PageKind page)
{
    clsSearchEngine *engine = nullptr;
    if (GetActiveTabEngine(engine))
        SetActualURLAsPage(*engine, page);
}

void BrowserTabs::trigger(WebAction action)
{
    // Preferences and Feedback need no page, so they work even with no tab; the other commands are
    // dropped when no browser is selected.
    if (action == WebAction::Preferences) {
        showBrowserPreferences();
        return;
    }
    if (action == WebAction::Feedback) {
        Q_EMIT feedbackRequested();
        return;
    }
    BrowserHost *host = activeBrowser();
    if (!host)
        return;
    switch (action) {
    case WebAction::Back: host->GoBack(); break;
    case WebAction::Forward: host->GoForward(); break;
    case WebAction::Stop: host->Stop(); break;
    case WebAction::Reload: host->Refresh(); break;
    case WebAction::Home: goHome(*host); break;
    // These enumerators are listed so the switch covers all of them; both were handled above.
    case WebAction::Preferences:
    case WebAction::Feedback: break;
    }
}

void BrowserTabs::goHome(BrowserHost &host)
{
    host.GoHome();
    // The monitor does not copy local addresses into the box; the box shows
    // the page shown all the same, and the monitor takes it as copied.
    const QString home = BrowserHost::addressToUrl(homePage()).toString();
    // addressToUrl turns the local start page path into a URL string, and the same string is
    // stored as the tab's location.
    m_url->setText(home);
    if (TabState *tab = state(activePosition()))
        tab->location = home;
}

void BrowserTabs::goToURLBox()
{
    // This navigates to the box's text as typed; the monitor later replaces it with the page's
    // actual address.
    if (BrowserHost *host = activeBrowser())
        host->Navigate2(m_url->text());
}

void BrowserTabs::showBrowserPreferences()
{
    // The dialog works on the shared profile, so its changes reach every tab's page.
    frmBrowserPreferences dialog(*m_profile, m_context.settings(), this);
    dialog.exec();
}

void BrowserTabs::SetActiveTabStatus(int status)
{
    clsSearchEngine *engine = nullptr;
    // Only statuses 0 to 3 are accepted; any other value, or a tab without a known engine, changes
    // nothing. A change rebuilds the tree and saves the catalogue at once.
    if (status >= 0 && status <= 3 && GetActiveTabEngine(engine)) {
        engine->SetSubmitStatus(qint16(status));
        refreshActiveTabKeepingUrlBox();
        Q_EMIT engineTreeChanged();
        m_context.catalogue().SaveEngines();
        return;
    }
    // Nothing changed: the buttons go back to what they showed.
    refreshActiveTabKeepingUrlBox();
}

void BrowserTabs::refreshActiveTabKeepingUrlBox()
{
    // Refreshing puts the tab's remembered text into the URL box; what the box
    // shows now (the page's address, or what the user typed) is newer.
    if (TabState *tab = state(activePosition()))
        tab->url = m_url->text();
    RefreshTabControls(activePosition());
}

void BrowserTabs::EditActiveTabEngine()
{
    clsSearchEngine *engine = nullptr;
    if (GetActiveTabEngine(engine))
        Q_EMIT editEngineRequested(engine->id());
}

void BrowserTabs::SetActualURLAsPage(clsSearchEngine &engine, PageKind page)
{
    const QString newURL = m_url->text();
    // Nothing is asked when the box is empty or already holds the engine's address for this page.
    if (newURL.isEmpty())
        return;
    const QString currentURL = engine.PageURL(page);
    if (currentURL == newURL)
        return;
    const BrowserTabsRules::Question question =
        BrowserTabsRules::actualUrlQuestion(page, currentURL, newURL, engine.Name());
    // Yes is the default button; any other answer leaves the engine unchanged.
    if (m_context.prompts().question(question.text, question.title, Prompts::Icon::Question,
                                     Prompts::Yes | Prompts::No, Prompts::Yes)
        != Prompts::Yes)
        return;
    // The change is saved immediately; the refresh keeps the box text, which now equals the page's
    // address.
    engine.SetPageURL(page, newURL);
    m_context.catalogue().SaveEngines();
    refreshActiveTabKeepingUrlBox();
}

// ---- monitor ------------------------------------------------------------------

void BrowserTabs::setTabImage(int tabIndex, int image)
{
    // Image 1 means idle and 2 means loading. The icon is set only when the state changes, so a
    // monitor tick that finds nothing new touches no icons; tab indices out of range are ignored.
    if (tabIndex < 0 || tabIndex >= count() || m_tabs[size_t(tabIndex)].image == image)
        return;
    m_tabs[size_t(tabIndex)].image = image;
    m_tabBar->setTabIcon(tabIndex, m_images[image == 2 ? 1 : 0]);
}

QString BrowserTabs::runTabMonitor()
{
    QString pageState;
    if (TabState *tab = state(activePosition())) {
        const QUrl url = tab->browser->url();
        // The box is written only when the browser's URL differs from the one seen on the previous
        // tick, so text the user types is not overwritten on every tick. For example, when a page
        // moves once from a search form to a results URL, the box follows once.
        if (url != tab->monitoredUrl) {
            tab->monitoredUrl = url;
            const QString location = url.toString();
            // Local file addresses and the location already copied are skipped, so the start page
            // and the no-load page leave the box as it is.
            if (BrowserTabsRules::copiesLocation(location, tab->location)) {
                m_url->setText(location);
                tab->location = location;
            }
        }
        // Only the selected tab sets the status text, but every tab's icon is updated.
        pageState = tab->browser->Busy() ? QStringLiteral("Loading page...") : QStringLiteral("OK");
    }
    for (int i = 0; i < count(); ++i)
        setTabImage(i, m_tabs[size_t(i)].browser->Busy() ? 2 : 1);
    return pageState;
}

bool BrowserTabs::eventFilter(QObject *watched, QEvent *event)
{
    // The URL box selects all its text when it gets the focus (after the
    // click that gave it, which would otherwise place the cursor).
    if (watched == m_url && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_url, &QLineEdit::selectAll);
    // The event is passed on unchanged, so the box still takes the focus as usual.
    return QWidget::eventFilter(watched, event);
}
