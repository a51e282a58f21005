#pragma once

#include "online/ServiceRequests.h"

#include <QDialog>

class AppEnvironment;
class HttpClient;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
struct DownloadResult;

// Rating, bug report and other feedback, each sent as one request to the
// feedback service. Sending never blocks the window; only a message that was
// sent clears its page, a failed one stays for another try.
class frmFeedback : public QDialog
{
    Q_OBJECT
public:
    frmFeedback(AppEnvironment &environment, HttpClient &client, QString installationId, QWidget *parent = nullptr);

    // Shows Frames(index), 2 to 4.
    void ShowFeedbackFrame(int index);

private:
    enum Page { Rating = 0, Bug = 1, Other = 2 };

    QWidget *buildRatingPage();
    QWidget *buildBugPage();
    QWidget *buildOtherPage();
    QPushButton *sendButton(QWidget *page, const char *name, Page kind);
    void updateSendButtons();
    bool hasMessage(Page page) const;
    QueryItems message(Page page) const;
    void SendFeedback(Page page);
    void sent(Page page, const DownloadResult &result);
    void clearPage(Page page);

    AppEnvironment &m_environment;
    HttpClient &m_client;
    QString m_installationId;
    QUrl m_serviceBase;

    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_frames = nullptr;
    QLabel *m_serviceNote = nullptr;
    QComboBox *m_userInterface = nullptr;
    QComboBox *m_postwright = nullptr;
    QLineEdit *m_rating1 = nullptr;
    QLineEdit *m_rating2 = nullptr;
    QPlainTextEdit *m_rating3 = nullptr;
    QLineEdit *m_bugEmail = nullptr;
    QPlainTextEdit *m_bugMessage = nullptr;
    QLineEdit *m_otherEmail = nullptr;
    QPlainTextEdit *m_otherMessage = nullptr;
    QPushButton *m_send[3] = {};
    bool m_sending[3] = {};
    QTimer *m_timer = nullptr;
};
