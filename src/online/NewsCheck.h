#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class AppEnvironment;
class DownloadJob;
class HttpClient;
class Prompts;
struct DownloadResult;

inline const QString NewsFileName = QStringLiteral("\\data\\news.ini");

// Whether the news check runs today, given the day of the last download
// (100: never) and today's day of the month: about once a week.
bool newsDayRuleAllows(int lastNewsDay, int today);

// The first section of a stored news file.
struct NewsItem {
    qint64 id = 0;                       // 0 when missing or not a whole number
    QString title = QStringLiteral("Title");
    QString text = QStringLiteral("Text");
    QString url;                         // "" when the file names none
};

// Reads `fileName` through the data file engine; nothing when it cannot be
// opened (missing, or a coded file that fails its checksum: reported through
// `prompts` when given, refused silently when null) or has no section.
std::optional<NewsItem> readNewsFile(const QString &programFolder, const QString &fileName, Prompts *prompts);

// The news check: asks the service once, stores the answer as the news file
// and announces an item the user has not seen yet.
class NewsCheck : public QObject
{
    Q_OBJECT
public:
    NewsCheck(AppEnvironment &environment, HttpClient &client, QObject *parent = nullptr);

    // Runs the check for this installation, unless the day rule or a missing
    // service address says no; returns whether a request went out.
    bool run(const QString &installationId);

Q_SIGNALS:
    // A new item is stored and its number recorded: show it now.
    void newsToShow();
    // The check is over (also when nothing was asked or nothing arrived).
    void finished();

private:
    void store(const DownloadResult &result);

    AppEnvironment &m_environment;
    HttpClient &m_client;
    QPointer<DownloadJob> m_job;
};
