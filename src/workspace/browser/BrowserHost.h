#pragma once

#include "workspace/browser/DocumentSnapshot.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QWebEngineProfile;
class QWebEngineView;
class BrowserHostPage;
class PageWatch;

// One tab's browser: a web view and its page in the shared profile, with the
// members the tabs, auto fill and recording use. Every page access may fail
// (no document yet, another site's frame): a failure reaches the callback as
// a miss, never as an error. Callbacks do not run once the browser is closing.
class BrowserHost : public QWidget
{
    Q_OBJECT
public:
    using SnapshotCallback = std::function<void(std::optional<DocumentSnapshot>)>;
    using ResultCallback = std::function<void(bool)>;
    // Makes the browser that shows a pop-up of this one, or returns null to refuse it.
    using NewWindowFactory = std::function<BrowserHost *()>;

    BrowserHost(QWebEngineProfile *profile, int index, QWidget *parent = nullptr);
    ~BrowserHost() override;

    // The element index in the tabs' browser array.
    int index() const { return m_index; }
    void setHomeUrl(const QUrl &url) { m_home = url; }
    void setNewWindowFactory(NewWindowFactory factory) { m_newWindow = std::move(factory); }

    // A URL or an absolute local path; an empty text shows an empty page.
    void Navigate(const QString &address);
    void Navigate2(const QString &address) { Navigate(address); }
    void GoBack();
    void GoForward();
    void GoHome();
    void Stop();
    void Refresh();
    QString LocationURL() const;
    QUrl url() const;
    bool Busy() const { return m_busy; }
    QString title() const;

    // Reads the page: the top document and its frames.
    void Document(SnapshotCallback callback);
    // The same read as the page script's answer text ("" on a failure), for
    // callers that keep it to see whether the page changed since the last read.
    void DocumentReply(std::function<void(const QString &)> callback);
    // Writes `value` into a control of a snapshot, fires "input" and "change",
    // then focuses `focusRef` of the same document when given; `mark`
    // outlines the element on the page.
    void WriteValue(const QString &documentPath, const QString &ref, const QString &value,
                    const QString &focusRef, ResultCallback callback, bool mark = false);
    void Focus(const QString &documentPath, const QString &ref, ResultCallback callback);

    // Counts the events that may have changed the forms of the page shown:
    // loads, address changes and the page's own notices. While the page
    // watches itself (watchesPage), an unchanged count means unchanged forms.
    quint64 pageChanges() const { return m_pageChanges; }
    bool watchesPage() const { return m_watched; }

    QWebEngineView *view() const { return m_view; }
    static QUrl addressToUrl(const QString &address);

Q_SIGNALS:
    // Before every navigation of this browser, its frames included. Raised
    // from inside the browser's decision: receivers take what they need and
    // queue the rest; nothing may block, navigate or open a dialog here.
    void BeforeNavigate2(BrowserHost *browser);
    void titleChanged(const QString &title);

private:
    friend class BrowserHostPage;
    void runRequest(const QJsonObject &request, std::function<void(const QVariant &)> done);
    BrowserHost *createPopup();
    void pageMayHaveChanged() { ++m_pageChanges; }

    int m_index;
    QUrl m_home;
    bool m_busy = false;
    bool m_closing = false;
    NewWindowFactory m_newWindow;
    QWebEngineView *m_view = nullptr;
    BrowserHostPage *m_page = nullptr;
    PageWatch *m_watch = nullptr;
    quint64 m_pageChanges = 0;
    bool m_watched = false;
};
