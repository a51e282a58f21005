#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class AppEnvironment;
class QLabel;
class QPushButton;

// Hands an address to the desktop's browser (through the safe opener).
using AddressOpener = std::function<void(const QUrl &)>;

// The stored news item: title and text shown as plain text (they come from a
// server), "More info" for its web page, else the program's home page.
class frmNews : public QDialog
{
    Q_OBJECT
public:
    frmNews(AppEnvironment &environment, const QString &homePage, AddressOpener opener, QWidget *parent = nullptr);

    // The address "More info" opens; empty when there is none to open.
    QUrl moreInfoAddress() const { return m_address; }

private:
    void loadNews(AppEnvironment &environment, const QString &homePage);

    AddressOpener m_opener;
    QUrl m_address;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_moreInfo = nullptr;
};
