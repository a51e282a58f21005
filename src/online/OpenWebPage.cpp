/*
 * Opens a web address in the desktop browser only when isWebAddress accepts it.
 */
#include "OpenWebPage.h"

#include "HttpClient.h"

#include <QDesktopServices>

void openWebPage(const QUrl &url)
{
    if (isWebAddress(url))
        QDesktopServices::openUrl(url);
}
