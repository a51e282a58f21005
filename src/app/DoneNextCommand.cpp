/*
 * Builds the "Done, next" toolbar button with its Ctrl+Return action, a menu of the other
 * statuses, and a Ctrl+Shift+Return action that opens that menu. Both actions are enabled only
 * while the active tab has an engine, and that state is refreshed on
 * BrowserTabs::tabControlsRefreshed. run() sets the chosen status on the active tab and closes the
 * tab quietly. It then selects and opens the next engine with status Unknown in the tree's shown
 * order, and reports the outcome in the status panel.
 */
#include "DoneNextCommand.h"

#include "workspace/browser/BrowserTabs.h"
#include "workspace/tree/EngineTree.h"
#include "workspace/tree/EnginesPane.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/SubmitStatuses.h"
#include "project/AppContext.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// The command is a child of the toolbar. Its actions are children of the window, so their
// window-wide shortcuts work wherever the focus is in it.
DoneNextCommand::DoneNextCommand(AppContext &context, BrowserTabs &tabs, EnginesPane &engines, QToolBar *toolbar,
                                 QLabel *statusPanel)
    : QObject(toolbar), m_context(context), m_tabs(tabs), m_engines(engines), m_statusPanel(statusPanel)
{
    QWidget *window = toolbar->window();
    m_action = new QAction(QStringLiteral("Done, next"), window);
    m_action->setObjectName(QStringLiteral("mnuDoneNext"));
    m_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Return")));
    m_action->setShortcutContext(Qt::WindowShortcut);
    m_action->setToolTip(QStringLiteral("Sets the status OK, closes the tab and opens the next engine with status "
                                        "Unknown (Ctrl+Return; Ctrl+Shift+Return for another status)"));
    window->addAction(m_action);
    connect(m_action, &QAction::triggered, this, [this] { run(clsSearchEngine::StatusOK); });

    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("mnuDoneNextStatus"));
    // Every status a submission can end in: all but Unknown.
    for (const SubmitStatusInfo &item : kSubmitStatuses) {
        if (item.status == clsSearchEngine::StatusUnknown)
            continue;
        QAction *entry = menu->addAction(QStringLiteral("&%1, next").arg(item.name));
        entry->setObjectName(QStringLiteral("mnuDoneNext") + item.name.toString());
        // Copied out so each entry's lambda holds its own status value.
        const int status = item.status;
        connect(entry, &QAction::triggered, this, [this, status] { run(status); });
    }

    auto *button = new QToolButton(toolbar);
    button->setObjectName(QStringLiteral("btnDoneNext"));
    button->setDefaultAction(m_action);
    button->setMenu(menu);
    // MenuButtonPopup: a click on the button runs m_action, and its arrow opens the status menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addSeparator();
    toolbar->addWidget(button);

    // The other statuses by keyboard: the key opens the menu, a letter picks.
    m_chooseStatus = new QAction(QStringLiteral("Done, next with status..."), window);
    m_chooseStatus->setObjectName(QStringLiteral("mnuDoneNextChoose"));
    m_chooseStatus->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Return")));
    m_chooseStatus->setShortcutContext(Qt::WindowShortcut);
    window->addAction(m_chooseStatus);
    connect(m_chooseStatus, &QAction::triggered, button, &QToolButton::showMenu);

    connect(&tabs, &BrowserTabs::tabControlsRefreshed, this, &DoneNextCommand::refreshEnabled);
    // Sets the starting state before any tab refresh arrives.
    refreshEnabled();
}

void DoneNextCommand::refreshEnabled()
{
    clsSearchEngine *engine = nullptr;
    const bool enabled = m_tabs.GetActiveTabEngine(engine);
    m_action->setEnabled(enabled);
    m_chooseStatus->setEnabled(enabled);
}

void DoneNextCommand::run(int status)
{
    clsSearchEngine *engine = nullptr;
    // Nothing happens when the active tab has no engine.
    if (!m_tabs.GetActiveTabEngine(engine))
        return;
    const qint32 current = engine->id();
    // The order is taken before the status changes the tree.
    const QList<qint32> order = m_engines.shownEngineOrder();
    EngineCatalogue &catalogue = m_context.catalogue();
    // NextUnknownEngine picks an id from the shown order, relative to the current one, that the
    // predicate accepts. An id the catalogue no longer holds is rejected. A result of 0 means
    // there is none.
    const qint32 next = NextUnknownEngine(order, current, [&catalogue](qint32 id) {
        const clsSearchEngine *candidate = catalogue.FindEngineById(id);
        return candidate && candidate->SubmitStatus() == clsSearchEngine::StatusUnknown;
    });

    // The status is set and the tab closed even when no next engine was found.
    m_tabs.SetActiveTabStatus(status);
    m_tabs.closeActiveTabQuietly();
    if (next == 0) {
        m_statusPanel->setText(QStringLiteral("No more engines with status Unknown in the list."));
        return;
    }
    // An id missing from the catalogue opens nothing and leaves the panel's text as it was.
    if (clsSearchEngine *nextEngine = catalogue.FindEngineById(next)) {
        m_engines.selectEngine(next);
        m_tabs.openEngine(*nextEngine);
        m_statusPanel->setText(QStringLiteral("Next: ") + nextEngine->Name());
    }
}
