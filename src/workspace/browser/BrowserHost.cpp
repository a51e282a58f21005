/*
 * Hosts one tab's web view and passes every page read or write through a script that runs in the
 * isolated application world. runRequest sends a short call; when the document lacks the
 * registered script, it sends the whole script again together with the call. Document and
 * DocumentReply read snapshots, while WriteValue and Focus act on elements. Callbacks are dropped
 * once m_closing is set or the host is gone. Load, address and page-watch signals raise
 * m_pageChanges, and m_watched records whether the page watch has attached since the last load
 * started.
 */
#include "BrowserHost.h"

#include "workspace/browser/HiddenViewRest.h"
#include "workspace/browser/PageAnswerParser.h"
#include "workspace/browser/PageScript.h"
#include "workspace/browser/PageWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

// The page: reports navigations and hands pop-ups to a new browser.
class BrowserHostPage : public QWebEnginePage
{
public:
    // The host is the page's QObject parent. Its destructor deletes the page explicitly, before
    // the view is destroyed.
    BrowserHostPage(QWebEngineProfile *profile, BrowserHost *host) : QWebEnginePage(profile, host), m_host(host) {}

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType, bool) override
    {
        // Never cancels: the recorder's content is taken by the receivers and
        // anything else they do runs later from the event loop.
        Q_EMIT m_host->BeforeNavigate2(m_host);
        return true;
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        // Returning null refuses the pop-up. Otherwise the new host's page receives the new
        // window.
        BrowserHost *popup = m_host->createPopup();
        return popup ? popup->m_page : nullptr;
    }

private:
    BrowserHost *m_host;
};

static QString resourceText(const QString &name)
{
    QFile file(name);
    // A missing or unreadable resource yields an empty string. For the page script, that turns
    // every page access into a miss.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

static const QString &pageScriptSource()
{
    // The script is read once and kept for the whole run, shared by every host.
    static const QString source = resourceText(QStringLiteral(":/workspace/pagescript.js"));
    return source;
}

// The page script is given to every new document of the profile once, in the
// isolated world, with the web channel's client before it; calls then send a
// short statement instead of the whole script.
static void registerPageScript(QWebEngineProfile *profile)
{
    const QString name = QStringLiteral("quillmark-page");
    // The script is registered once per profile: a later host on the same profile finds it by name
    // and adds nothing. Without a page script, nothing is registered.
    if (!profile->scripts()->find(name).isEmpty() || pageScriptSource().isEmpty())
        return;
    const QString channelClient = resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QWebEngineScript script;
    script.setName(name);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // Subframes do not get their own copy of the script.
    script.setRunsOnSubFrames(false);
    // The separator ends the channel client's last statement before the page script starts.
    script.setSourceCode(channelClient + QStringLiteral("\n;\n") + pageScriptSource());
    profile->scripts()->insert(script);
}

BrowserHost::BrowserHost(QWebEngineProfile *profile, int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("Browser%1").arg(index));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    m_page = new BrowserHostPage(profile, this);
    m_view->setPage(m_page);
    layout->addWidget(m_view);
    new HiddenViewRest(m_view);

    registerPageScript(profile);
    m_watch = new PageWatch(this);
    auto *channel = new QWebChannel(this);
    // The watch is published in the same world as the script, so the page script can reach it by
    // its channel name.
    channel->registerObject(PageWatch::channelName(), m_watch);
    m_page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    connect(m_watch, &PageWatch::watchAttached, this, [this] {
        m_watched = true;
        pageMayHaveChanged();
    });
    connect(m_watch, &PageWatch::formsChanged, this, &BrowserHost::pageMayHaveChanged);
    connect(m_page, &QWebEnginePage::urlChanged, this, &BrowserHost::pageMayHaveChanged);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        // A new document watches itself again once its script has attached.
        m_watched = false;
        pageMayHaveChanged();
        m_busy = true;
    });
    // The load counts as over whether it succeeded or not.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        pageMayHaveChanged();
        m_busy = false;
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &BrowserHost::titleChanged);
}

BrowserHost::~BrowserHost()
{
    // The page goes before the view and long before the profile.
    m_closing = true;
    // Detaching the page first means the view never holds a deleted page.
    m_view->setPage(nullptr);
    delete m_page;
    m_page = nullptr;
}

QUrl BrowserHost::addressToUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    // An absolute path becomes a file URL, except a path starting with "//", which is left to
    // fromUserInput. For example, "/tmp/x.html" loads that file.
    if (QFileInfo(trimmed).isAbsolute() && !trimmed.startsWith(QLatin1String("//")))
        return QUrl::fromLocalFile(trimmed);
    return QUrl::fromUserInput(trimmed);
}

void BrowserHost::Navigate(const QString &address)
{
    m_page->load(addressToUrl(address));
}

void BrowserHost::GoBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void BrowserHost::GoForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void BrowserHost::GoHome()
{
    // Without a valid home address, GoHome does nothing.
    if (m_home.isValid())
        m_page->load(m_home);
}

void BrowserHost::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void BrowserHost::Refresh()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

QString BrowserHost::LocationURL() const
{
    return url().toString();
}

QUrl BrowserHost::url() const
{
    return m_page->url();
}

QString BrowserHost::title() const
{
    return m_page->title();
}

void BrowserHost::runRequest(const QJsonObject &request, std::function<void(const QVariant &)> done)
{
    // Without the page script there is nothing to send, so the callback receives an empty QVariant
    // at once.
    if (pageScriptSource().isEmpty()) {
        done(QVariant());
        return;
    }
    // The guard turns null when the host is deleted before the answer arrives.
    QPointer<BrowserHost> guard(this);
    m_page->runJavaScript(
        PageScript::call(request), QWebEngineScript::ApplicationWorld,
        [guard, request, done = std::move(done)](const QVariant &result) mutable {
            if (!guard || guard->m_closing)
                return;
            // Any answer other than the missing-script marker is final. The answer to the resend
            // is passed on without a second check.
            if (!PageScript::scriptMissing(result)) {
                done(result);
                return;
            }
            // A document the registered script did not reach (one made before
            // it, or an empty page): the script comes with the call this once.
            guard->m_page->runJavaScript(pageScriptSource() + PageScript::invocation(request),
                                         QWebEngineScript::ApplicationWorld,
                                         [guard, done = std::move(done)](const QVariant &again) {
                                             if (guard && !guard->m_closing)
                                                 done(again);
                                         });
        });
}

void BrowserHost::Document(SnapshotCallback callback)
{
    runRequest(PageScript::snapshotRequest(), [this, callback = std::move(callback)](const QVariant &reply) {
        // A non-string answer is a miss. A string is parsed, possibly later, and the result is
        // dropped if the host has started closing in the meantime.
        if (reply.typeId() != QMetaType::QString) {
            callback(std::nullopt);
            return;
        }
        PageAnswerParser::parse(this, reply.toString(), [this, callback](std::optional<DocumentSnapshot> page) {
            if (!m_closing)
                callback(std::move(page));
        });
    });
}

void BrowserHost::DocumentReply(std::function<void(const QString &)> callback)
{
    runRequest(PageScript::snapshotRequest(), [callback = std::move(callback)](const QVariant &reply) {
        // Any non-string answer becomes an empty string, so a failed read is compared with a kept
        // answer like any other.
        callback(reply.typeId() == QMetaType::QString ? reply.toString() : QString());
    });
}

void BrowserHost::WriteValue(const QString &documentPath, const QString &ref, const QString &value,
                             const QString &focusRef, ResultCallback callback, bool mark)
{
    runRequest(PageScript::writeRequest(documentPath, ref, value, focusRef, mark),
               [callback = std::move(callback)](const QVariant &reply) { callback(PageScript::okReply(reply)); });
}

void BrowserHost::Focus(const QString &documentPath, const QString &ref, ResultCallback callback)
{
    runRequest(PageScript::focusRequest(documentPath, ref),
               [callback = std::move(callback)](const QVariant &reply) { callback(PageScript::okReply(reply)); });
}

BrowserHost *BrowserHost::createPopup()
{
    // Without a factory, every pop-up is refused.
    return m_newWindow ? m_newWindow() : nullptr;
}
