#pragma once

#include "catalogue/PageKind.h"

#include <QString>
#include <QVector>
#include <optional>

class SettingsStore;
class clsSearchEngine;

// The rules of the browser tabs that need no window: which page Open shows,
// when closing asks, what the tab monitor copies and the texts of questions.
namespace BrowserTabsRules {

// The first non-empty page address in the order "SearchQuickOpenOrder1..5";
// empty when the engine has none of them.
QString chosenPageURL(const SettingsStore &settings, const clsSearchEngine &engine);
// What Open loads: the chosen address when "SearchQuickOpen" is "1", else the
// local no-load page.
QString addressToLoad(const SettingsStore &settings, const QString &chosenURL, const QString &noLoadPage);

// "BrowserTabsQueryClose": "0" never asks, "2" asks for an engine in state
// Unknown only, anything else always asks.
bool closeAsks(const QString &queryCloseSetting, int submitStatus);

struct Question {
    QString title;
    QString text;
};
// The question before a page address of an engine is set or replaced.
Question actualUrlQuestion(PageKind page, const QString &currentURL, const QString &newURL,
                           const QString &engineName);

// The tab monitor copies a browser's location into the URL box when it changed
// since the last copy and is not a local file (start page, no-load page).
bool copiesLocation(const QString &location, const QString &lastCopied);

// A new tab's browser index: one above the largest in use (1 when none).
int nextBrowserIndex(const QVector<int> &indicesInUse);

} // namespace BrowserTabsRules
