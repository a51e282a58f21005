#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The program's help in a window of its own: local pages only, nothing is
// fetched from the network; web links go to the desktop's browser.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    // `indexPath` is the help's first page; its folder holds every other page.
    explicit frmHelp(const QString &indexPath, QWidget *parent = nullptr);

    // Shows the first page again.
    void showContents();

private:
    void followLink(const QUrl &link);

    QString m_indexPath;
    QString m_folder;
    QTextBrowser *m_pages = nullptr;
    QPushButton *m_back = nullptr;
};
