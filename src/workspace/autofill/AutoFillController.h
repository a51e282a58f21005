#pragma once

#include "workspace/autofill/AutoFillMacroFinder.h"
#include "workspace/autofill/FittingValues.h"
#include "workspace/autofill/GuessVocabulary.h"
#include "workspace/browser/PageReadPacer.h"
#include "catalogue/clsMacro.h"
#include "project/FieldsPane.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <memory>
#include <optional>

class AppContext;
class BrowserHost;
class BrowserTabs;
class DocumentSnapshot;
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
//
// The fields pane is driven by its signals and its one setter for what auto
// fill shows; no control of it is held here.
class AutoFillController : public QObject
{
    Q_OBJECT
public:
    // Save offers are shown over `dialogParent`.
    AutoFillController(AppContext &context, BrowserTabs &tabs, FieldsPane &pane, QWidget *dialogParent);
    ~AutoFillController() override;

    // One tick of the auto-fill check on the selected tab (one page read at a time).
    void FindAutoFillMacro();
    // Names the macro at `position` on the button, or disables it for 0.
    void ShowAutoFillMacro(int position, const QString &name);
    // Offers the guess fill of `count` fields on the button (disabled for 0).
    // `changedMacro` names a stored macro whose address fits the page but
    // whose form is not on it any more.
    void ShowAutoFillGuess(int count, const QString &changedMacro);
    // The login list follows the selected tab's engine.
    void RefreshLoginList();
    // The auto-fill button: fills the page with the named macro, or with the guess.
    void AutoFill();
    // Fills the selected tab's form with the guess and marks what it filled.
    void GuessFill();
    // Writes `text` into the page's focused text entry (or its first one).
    void InsertIntoActiveField(const QString &text, const QString &valueName);
    // The submit field at this 1-based position goes into the page.
    void InsertField(int index);
    // The login list's row 0 (user name) or 1 (password): its hint, or its insert.
    void ShowLoginHint(int row);
    void InsertLogin(int row);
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
    // What the fields pane shows changed.
    void viewChanged(const AutoFillView &view);

private:
    struct Offer {
        qint32 engineId = 0;
        clsMacro recorded;
        // The stored macro the recorded form was guessed in place of.
        QString replaces;
    };

    // The guess for a page answer, kept while the page stays the same.
    struct GuessCheck {
        QString reply;
        // The project's values the guess was made with: a value typed since
        // changes which fields it can fill.
        size_t valuesKey = 0;
        qint32 engineId = 0;
        int macroPosition = 0;
        int count = 0;
        bool macroChanged = false;
    };

    bool activeEngine(clsSearchEngine *&engine) const;
    void onMacroCheckAnswer(BrowserHost *browser, qint32 engineId, quint64 request, const QString &reply);
    // `readPage`: the answer as just read, when it was new.
    void finishMacroCheck(BrowserHost *browser, qint32 engineId, const QString &reply,
                          std::optional<std::shared_ptr<const DocumentSnapshot>> readPage = std::nullopt);
    const GuessCheck &checkGuess(const QString &reply, const clsSearchEngine &engine, int macroPosition);
    // Shows the macro that fits the page answer, else the guess fill when one applies.
    void showCheckResult(const QString &reply, const clsSearchEngine &engine);
    ValueLookup projectLookup() const;
    size_t projectValuesKey() const;
    QString fillReport(const DocumentSnapshot &page, const QVector<PlannedFill> &fills) const;
    void write(BrowserHost *browser, std::shared_ptr<const DocumentSnapshot> page, const QVector<PlannedFill> &fills,
               const QString &doneHint = QString());
    void showNextOffer();
    void setView(const AutoFillView &view);

    AppContext &m_context;
    BrowserTabs &m_tabs;
    AutoFillView m_view;
    QPointer<QWidget> m_dialogParent;
    AutoFillMacroFinder m_finder;
    GuessVocabulary m_vocabulary;
    GuessCheck m_guess;
    // The latest reading of the selected tab's page, for the choices made by
    // hand in it when it is left.
    std::shared_ptr<const DocumentSnapshot> m_lastPage;
    int m_lastPageBrowser = -1;
    PageReadPacer m_readPacer;
    // The answer m_lastPage was read from.
    QString m_lastPageReply;
    QString m_lastFilledName;
    // The macro named on the button; kGuessPosition while it offers the guess.
    static constexpr int kGuessPosition = -1;
    int m_shownPosition = 0;
    QString m_changedMacroHint;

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

    // Per browser: the stored macro whose changed form a guess fill stood in
    // for, until the page is left; saving that fill replaces the macro.
    QHash<int, QString> m_guessReplaces;

    QQueue<Offer> m_offers;
    bool m_offerShown = false;
};
