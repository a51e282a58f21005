#pragma once

#include "catalogue/PageKind.h"

#include <QToolBar>
#include <QVector>
#include <utility>

class QButtonGroup;
class QMenu;
class QToolButton;
class clsSearchEngine;

// The tab toolbar ("ToolbarTab") beside the URL box: Go with its page menu,
// Edit with the "set actual URL as" menu, and the four submission status
// buttons. It only asks, by its signals; the tabs act on the selected tab.
class BrowserTabToolbar : public QToolBar
{
    Q_OBJECT
public:
    // The status buttons show the pictures of `imagesFolder` when it has them.
    explicit BrowserTabToolbar(const QString &imagesFolder, QWidget *parent = nullptr);

    // Checks the engine's status button and enables the page entries it has
    // addresses for; without an engine no status is checked.
    void showEngine(const clsSearchEngine *engine);

Q_SIGNALS:
    // Go, or its "Go" entry: the URL box's address.
    void goRequested();
    void pageRequested(PageKind kind);
    void editRequested();
    void urlAsPageRequested(PageKind kind);
    void statusRequested(int status);

private:
    QToolButton *addButton(const QString &name, const QString &toolTip, QMenu *menu = nullptr);
    QAction *addEntry(QMenu *menu, const QString &text, const QString &name);
    void releaseStatusButtons();

    // The Go menu's page entries, enabled by the engine's addresses.
    QVector<std::pair<QAction *, PageKind>> m_pageEntries;
    QButtonGroup *m_statusGroup = nullptr;
    QToolButton *m_status[4] = {};
};
