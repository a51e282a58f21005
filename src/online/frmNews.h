#pragma once

#include <QDialog>
#include <QUrl>

class AppEnvironment;
class QLabel;
class QPushButton;

// The stored news item: title and text shown as plain text (they come from a
// server), "More info" for its web page, else the program's home page, opened
// through the safe opener.
class frmNews : public QDialog
{
    Q_OBJECT
public:
    frmNews(AppEnvironment &environment, const QString &homePage, QWidget *parent = nullptr);

    // The address "More info" opens; empty when there is none to open.
    QUrl moreInfoAddress() const { return m_address; }

private:
    void loadNews(AppEnvironment &environment, const QString &homePage);

    QUrl m_address;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_moreInfo = nullptr;
};
