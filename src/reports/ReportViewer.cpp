#include "ReportViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool openReportFile(const QString &path)
{
    // Only a local file that exists is handed over; the path is never a command.
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
