#pragma once

#include <QDialog>

class QListWidget;

// "Confirm browser tab close": offers to change the engine's submission
// status while its tab closes.
class frmCloseTab : public QDialog
{
    Q_OBJECT
public:
    frmCloseTab(const QString &engineName, int status, QWidget *parent = nullptr);

    // The selected status (0 to 3); the given one when nothing is selected.
    int status() const { return m_status; }

private:
    void confirm();

    QListWidget *m_list = nullptr;
    int m_status = 0;
};
