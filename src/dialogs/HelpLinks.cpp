/*
 * Decides which clicked help links are followed and which resources the help window may load,
 * comparing canonical paths so that "..", or a symbolic link, is judged by where it really leads.
 */
#include "HelpLinks.h"

#include "core/SafeOpener.h"

#include <QFileInfo>

namespace HelpLinks {
namespace {

bool isInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing file or folder is
    // refused; the added "/" keeps a sibling folder such as "help2" from matching "help".
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/')) && QFileInfo(file).isFile();
}

} // namespace

QString helpIndexPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/data/help/index.html");
}

Kind classify(const QUrl &link, const QString &helpFolder)
{
    if (SafeOpener::isWebAddress(link))
        return Kind::Outside;
    if (!link.isLocalFile() || !isInside(link.toLocalFile(), helpFolder))
        return Kind::Refused;
    const QString suffix = QFileInfo(link.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm") ? Kind::Page : Kind::Refused;
}

bool mayLoad(const QUrl &resource, const QString &helpFolder)
{
    return resource.isLocalFile() && isInside(resource.toLocalFile(), helpFolder);
}

} // namespace HelpLinks
