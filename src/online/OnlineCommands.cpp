/*
 * Owns the window's HTTP client and news check. A one-shot timer starts the news check, and the
 * check's newsToShow signal opens the news dialog. The feedback dialog shares the same client.
 */
#include "OnlineCommands.h"

#include "core/AppEnvironment.h"
#include "core/InstallationId.h"
#include "core/ProgramInfo.h"
#include "online/frmFeedback.h"
#include "online/frmNews.h"

#include <QTimer>
#include <QWidget>

OnlineCommands::OnlineCommands(AppEnvironment &environment, QWidget *window)
    : QObject(window), m_environment(environment), m_window(window), m_news(environment, m_client)
{
    setObjectName(QStringLiteral("onlineCommands"));
    m_tmrNews = new QTimer(this);
    m_tmrNews->setObjectName(QStringLiteral("tmrNews"));
    m_tmrNews->setSingleShot(true);
    m_tmrNews->setInterval(1000);
    connect(m_tmrNews, &QTimer::timeout, this,
            [this] { m_news.run(GetInstallationID(m_environment.settings())); });
    // Shown once the download is done with, never from inside it.
    connect(&m_news, &NewsCheck::newsToShow, this, &OnlineCommands::showNews, Qt::QueuedConnection);
}

void OnlineCommands::startNewsTimer()
{
    m_tmrNews->start();
}

void OnlineCommands::showNews()
{
    frmNews news(m_environment, programHomePage(), m_window);
    news.exec();
}

void OnlineCommands::showFeedback()
{
    // The dialog is modal; exec returns only when the user closes it.
    frmFeedback feedback(m_environment, m_client, GetInstallationID(m_environment.settings()), m_window);
    feedback.exec();
}
