/*
 * Installs a handler that passes the safe opener's URLs to QDesktopServices::openUrl.
 */
#include "DesktopOpener.h"

#include "core/SafeOpener.h"

#include <QDesktopServices>

void installDesktopOpener()
{
    SafeOpener::setHandler([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
