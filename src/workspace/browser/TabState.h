#pragma once

#include "workspace/browser/clsMacroRecorder.h"

#include <QString>
#include <memory>

class BrowserHost;

using TabRecorder = clsMacroRecorder;

// What a browser tab owns besides its page: kept in one record per tab so the
// remembered texts and the recorder are added and removed with the tab.
struct TabState {
    BrowserHost *browser = nullptr;
    // The URL box text of the tab, saved when the user leaves it.
    QString url;
    // The location the tab monitor last copied into the URL box.
    QString location;
    // The tab image shown: 0 none yet, 1 idle, 2 loading.
    int image = 0;
    std::unique_ptr<TabRecorder> recorder = std::make_unique<TabRecorder>();
};
