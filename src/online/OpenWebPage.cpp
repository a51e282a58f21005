#include "OpenWebPage.h"

#include <QDesktopServices>

void openWebPage(const QUrl &url)
{
    if (url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}
