#pragma once

#include <QObject>

class AppContext;
class BrowserTabs;
class EnginesPane;
class QAction;
class QLabel;
class QToolBar;

// "Done, next": sets the status of the selected tab's engine (OK, or Later or
// Failed from the button's menu), closes its tab without the close question,
// and opens the next engine the tree shows with status Unknown, so a whole
// folder can be worked through with the keyboard alone.
class DoneNextCommand : public QObject
{
    Q_OBJECT
public:
    // Adds the command's button to `toolbar`; its shortcut works in the whole window.
    DoneNextCommand(AppContext &context, BrowserTabs &tabs, EnginesPane &engines, QToolBar *toolbar,
                    QLabel *statusPanel);

    QAction *action() const { return m_action; }
    void run(int status);

private:
    void refreshEnabled();

    AppContext &m_context;
    BrowserTabs &m_tabs;
    EnginesPane &m_engines;
    QLabel *m_statusPanel;
    QAction *m_action = nullptr;
    QAction *m_chooseStatus = nullptr;
};
