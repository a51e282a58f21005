#pragma once

#include "online/HttpClient.h"
#include "online/NewsCheck.h"

#include <QObject>
#include <QString>

class AppEnvironment;
class QTimer;
class QWidget;

// The main window's online services: the news check one second after start,
// "&Last news..." and "&Feedback...", all on one HTTP client.
class OnlineCommands : public QObject
{
    Q_OBJECT
public:
    // `window` owns this object and the windows it shows.
    OnlineCommands(AppEnvironment &environment, QWidget *window);

    // Starts the one-shot news timer `tmrNews` (1000 ms).
    void startNewsTimer();

    void showNews();
    void showFeedback();

    HttpClient &client() { return m_client; }

private:
    AppEnvironment &m_environment;
    QWidget *m_window;
    HttpClient m_client;
    NewsCheck m_news;
    QTimer *m_tmrNews = nullptr;
};
