/*
 * Helper functions for the browser tabs that read settings and strings but no widgets. They decide
 * which engine page Open chooses and loads, whether closing asks for a status, the text of the
 * question before a page address is replaced, whether the monitor copies an address, and the next
 * browser index. Each takes its inputs as arguments and keeps no state.
 */
#include "BrowserTabsRules.h"

#include "catalogue/clsSearchEngine.h"
#include "core/SettingsStore.h"

#include <algorithm>

namespace BrowserTabsRules {

QString chosenPageURL(const SettingsStore &settings, const clsSearchEngine &engine)
{
    // The settings give page display names in order of preference; for example, if order 1 names a
    // page the engine has no URL for and order 2 names one it has, order 2's URL is returned.
    for (int k = 1; k <= SettingsKeys::kQuickOpenOrderCount; ++k) {
        const QString pageName = settings.value(SettingsKeys::SearchQuickOpenOrder(k));
        const QString url = engine.PageURLByDisplayName(pageName);
        if (!url.isEmpty())
            return url;
    }
    return QString();
}

QString addressToLoad(const SettingsStore &settings, const QString &chosenURL, const QString &noLoadPage)
{
    // Only the quick-open switch decides; with it off, every engine opens on the same local
    // no-load page.
    return settings.isOn(SettingsKeys::SearchQuickOpen) ? chosenURL : noLoadPage;
}

bool closeAsks(const QString &queryCloseSetting, int submitStatus)
{
    // For example, setting "2" asks when the status is Unknown and closes silently for any other
    // status; an empty or unexpected setting asks.
    if (queryCloseSetting == QLatin1String("0"))
        return false;
    if (queryCloseSetting == QLatin1String("2"))
        return submitStatus == clsSearchEngine::StatusUnknown;
    return true;
}

Question actualUrlQuestion(PageKind page, const QString &currentURL, const QString &newURL,
                           const QString &engineName)
{
    // "home page" ... "search page".
    const QString pageWord = PageKindInfoOf(page).displayName.toLower();
    // The lines are joined with CRLF, and the replace form lists both addresses, indented.
    const QString crlf = QStringLiteral("\r\n");
    if (!currentURL.isEmpty())
        return {QStringLiteral("Confirm replace"),
                QStringLiteral("Do you really want to replace ") + pageWord + QStringLiteral(" URL") + crlf
                    + QStringLiteral("  ") + currentURL + crlf + QStringLiteral("    with") + crlf
                    + QStringLiteral("  ") + newURL + crlf + QStringLiteral("in search engine ") + engineName
                    + QStringLiteral("?")};
    return {QStringLiteral("Confirm"),
            QStringLiteral("Do you really want to set ") + pageWord + QStringLiteral(" URL to") + crlf
                + QStringLiteral("  ") + newURL + crlf + QStringLiteral("in search engine ") + engineName
                + QStringLiteral("?")};
}

bool copiesLocation(const QString &location, const QString &lastCopied)
{
    return location != lastCopied && !location.toLower().startsWith(QLatin1String("file:"));
}

int nextBrowserIndex(const QVector<int> &indicesInUse)
{
    // For example, {1, 3} gives 4 and an empty list gives 1; a largest index below 0 counts as 0,
    // which also gives 1.
    const int largest = indicesInUse.isEmpty() ? 0 : *std::max_element(indicesInUse.begin(), indicesInUse.end());
    return 1 + std::max(largest, 0);
}

} // namespace BrowserTabsRules
