#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// The start-up window: the program's picture with a progress text and the version.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(const QString &picturePath, QWidget *parent = nullptr);

    // Shows the text at once (the event loop is not running yet during start-up).
    void setProgress(const QString &text);
    // Every progress text shown so far, in order.
    const QStringList &progressHistory() const { return m_history; }

private:
    QLabel *m_progress;
    QStringList m_history;
};
