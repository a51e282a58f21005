/*
 * Decides once a day whether to fetch news, downloads it and keeps the answer only if it reads
 * back as a news file. After a successful store it records the day, so the next attempt waits for
 * the day rule. It announces the item only when its number is new.
 */
#include "NewsCheck.h"

#include "HttpClient.h"
#include "OnlineSettings.h"
#include "ServiceRequests.h"
#include "core/AppEnvironment.h"
#include "core/ProgramFolder.h"
#include "core/clsInifile.h"

#include <QFile>
#include <cstdio>

bool newsDayRuleAllows(int lastNewsDay, int today)
{
    // Example: with last 5, today 12 gives 7 > 6 and allows; today 10 gives neither 5 > 6 nor 10 >
    // 29 and refuses; with last 20, today 15 passes 15 > 14; with last 100 (never), any day 1 to
    // 31 passes.
    const int d = today;
    const int l = lastNewsDay;
    return d != l && (d - l > 6 || d > 34 - l);
}

std::optional<NewsItem> readNewsFile(const QString &programFolder, const QString &fileName, Prompts *prompts)
{
    clsInifile file(programFolder, prompts);
    if (!file.OpenFile(fileName, true))
        return std::nullopt;
    QString header;
    if (!file.ReadNextHeader(header)) {
        file.CloseFile();
        return std::nullopt;
    }
    NewsItem item;
    bool whole = false;
    // A number that does not parse whole, such as "12x", leaves id at 0, which never triggers
    // newsToShow.
    const qint64 id = file.ReadValue(QStringLiteral("ID"), QStringLiteral("0")).trimmed().toLongLong(&whole);
    item.id = whole ? id : 0;
    item.title = file.ReadValue(QStringLiteral("Title"), item.title);
    item.text = file.ReadValue(QStringLiteral("Text"), item.text);
    item.url = file.ReadValue(QStringLiteral("URL"), QString()).trimmed();
    file.CloseFile();
    return item;
}

NewsCheck::NewsCheck(AppEnvironment &environment, HttpClient &client, QObject *parent)
    : QObject(parent), m_environment(environment), m_client(client)
{
}

bool NewsCheck::run(const QString &installationId)
{
    const SettingsStore &settings = m_environment.settings();
    const QUrl request =
        newsRequestUrl(serviceBaseUrl(OnlineSettings::serviceBaseAddress(settings)), installationId);
    // A job still running refuses a second request; the QPointer turns null once the job deletes
    // itself.
    if (m_job || request.isEmpty()
        || !newsDayRuleAllows(OnlineSettings::lastNewsDay(settings), m_environment.clock().today().day())) {
        // Emitted even when nothing is asked, so a waiter is always released.
        Q_EMIT finished();
        return false;
    }
    m_job = m_client.DownloadURL(request, this);
    connect(m_job, &DownloadJob::finished, this, [this](const DownloadResult &result) {
        store(result);
        Q_EMIT finished();
    });
    return true;
}

void NewsCheck::store(const DownloadResult &result)
{
    const QString body = result.text();
    if (body.isEmpty())
        return;
    // The answer goes to a file beside the news file first and replaces it only
    // when it reads back as a news file, so a damaged answer never costs the
    // stored item, never asks the user anything, and is fetched again next time.
    const QString pending = NewsFileName + QStringLiteral(".new");
    const QString folder = m_environment.programFolder();
    clsInifile out(folder, nullptr);
    if (!out.OpenFileWrite(pending, false))
        return;
    const bool written = out.WriteDirect(body);
    if (!out.CloseFile() || !written)
        return;
    const std::optional<NewsItem> item = readNewsFile(folder, pending, nullptr);
    const QString pendingPath = resolveDataFileName(folder, pending);
    if (!item || std::rename(QFile::encodeName(pendingPath).constData(),
                             QFile::encodeName(resolveDataFileName(folder, NewsFileName)).constData()) != 0) {
        QFile::remove(pendingPath);
        return;
    }
    SettingsStore &settings = m_environment.settings();
    // The day is recorded only after a stored answer, so a failed download is tried again on the
    // next run.
    OnlineSettings::setLastNewsDay(settings, m_environment.clock().today().day());
    // An item with the same number as the last one shown is stored silently.
    if (item->id != 0 && item->id != OnlineSettings::lastNewsId(settings)) {
        OnlineSettings::setLastNewsId(settings, item->id);
        Q_EMIT newsToShow();
    }
}
