#pragma once

#include "workspace/browser/clsMacroRecorder.h"

#include <QString>
#include <QUrl>
#include <memory>

class BrowserHost;

using TabRecorder = clsMacroRecorder;

// What a tab shows: the start page, an engine of the catalogue, or a window
// a page opened.
enum class TabKind { Start, Engine, Popup };

// What a browser tab owns besides its page: kept in one record per tab so the
// remembered texts and the recorder are added and removed with the tab.
struct TabState {
    BrowserHost *browser = nullptr;
    TabKind kind = TabKind::Start;
    // The engine an engine tab shows (its id in the catalogue).
    qint32 engineId = 0;
    // The URL box text of the tab, saved when the user leaves it.
    QString url;
    // The location the tab monitor last copied into the URL box.
    QString location;
    // The page address the tab monitor last looked at: an unchanged page costs
    // the monitor's tick no text.
    QUrl monitoredUrl;
    // The tab image shown: 0 none yet, 1 idle, 2 loading.
    int image = 0;
    std::unique_ptr<TabRecorder> recorder = std::make_unique<TabRecorder>();
};
