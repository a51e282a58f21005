#pragma once

#include <QUrl>

// Hands a web page (http or https only) to the desktop's browser.
void openWebPage(const QUrl &url);
