#pragma once

#include "workspace/autofill/AutoFillMacroFinder.h"
#include "catalogue/clsMacro.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <memory>

class AppContext;
class BrowserHost;
class BrowserTabs;
class DocumentSnapshot;
class QListWidget;
class QPushButton;
class QWidget;
class clsSearchEngine;
struct PlannedFill;

// Auto fill and macro recording in the main window: names the fitting macro
// on the auto-fill button, fills the selected tab's page by macro or field by
// field, hands every written value to the tab's recorder, and offers a newly
// filled form as a macro when the tab's page is left.
//
// Pages answer asynchronously: a read is asked for and the work continues
// when the answer arrives, so the window never waits on a page.
class AutoFillController : public QObject
{
    Q_OBJECT
public:
    // The controls of the submit fields pane that auto fill drives.
    struct Controls {
        QPushButton *btnAutoFill = nullptr;
        QListWidget *lstLogin = nullptr;
        // Each item's data (at fieldIndexRole) is the submit field's 1-based position.
        QListWidget *lstFields = nullptr;
        int fieldIndexRole = Qt::UserRole;
    };

    // Save offers are shown over `dialogParent`.
    AutoFillController(AppContext &context, BrowserTabs &tabs, const Controls &controls, QWidget *dialogParent);
    ~AutoFillController() override;

    // One tick of the auto-fill check on the selected tab (one page read at a time).
    void FindAutoFillMacro();
    // Names the macro at `position` on the button, or disables it for 0.
    void ShowAutoFillMacro(int position, const QString &name);
    // The login list follows the selected tab's engine.
    void RefreshLoginList();
    // The auto-fill button: fills the page with the named macro.
    void AutoFill();
    // Writes `text` into the page's focused text entry (or its first one).
    void InsertIntoActiveField(const QString &text, const QString &valueName);
    // The navigation of the tab with this browser: what its recorder holds is
    // taken now and offered from the event loop.
    void OfferRecordedMacro(int browserIndex);

    // The name of the page element filled last, in any tab.
    const QString &LastFilledName() const { return m_lastFilledName; }

Q_SIGNALS:
    // The hint for status bar panel 2.
    void hintChanged(const QString &hint);
    // Every write of one fill or insert has been answered; `written` succeeded.
    void fillFinished(int written);
    // A macro save offer was answered (saved or not).
    void offerFinished(bool saved);
    // A tab's navigation was judged for an offer: `queued` when one will be shown.
    void offerDecided(bool queued);

private:
    struct Offer {
        qint32 engineId = 0;
        clsMacro recorded;
    };

    bool activeEngine(clsSearchEngine *&engine) const;
    void onMacroCheckAnswer(BrowserHost *browser, qint32 engineId, quint64 request, const QString &reply);
    void write(BrowserHost *browser, std::shared_ptr<const DocumentSnapshot> page, const QVector<PlannedFill> &fills);
    void fieldDoubleClicked();
    void loginClicked();
    void loginDoubleClicked();
    void showNextOffer();

    AppContext &m_context;
    BrowserTabs &m_tabs;
    Controls m_controls;
    QPointer<QWidget> m_dialogParent;
    AutoFillMacroFinder m_finder;
    QString m_lastFilledName;
    int m_shownPosition = 0;

    // The page read of the auto-fill check now under way, if any.
    QPointer<BrowserHost> m_checkBrowser;
    quint64 m_checkRequest = 0;
    quint64 m_checkPageChanges = 0;
    // The last page answer, while its page tells of changes: checked again
    // without reading the page until the page changes.
    QPointer<BrowserHost> m_answeredBrowser;
    quint64 m_answeredPageChanges = 0;
    QString m_answer;
    int m_checkTicks = 0;
    static constexpr int kCheckPatienceTicks = 20;
    int m_checkPatience = kCheckPatienceTicks;

    QQueue<Offer> m_offers;
    bool m_offerShown = false;
};
