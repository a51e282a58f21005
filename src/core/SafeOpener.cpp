/*
 * Holds the process-wide opener function and the checks every address or path passes before
 * reaching it. Each public open call validates its input first and only then calls hand(). hand()
 * forwards to the stored Handler, or returns false when none is set. setHandler swaps the stored
 * function and returns the old one, which lets ScopedHandler restore it.
 */
#include "SafeOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace SafeOpener {
namespace {

// A function-local static: the handler starts empty at first use, and every caller shares it.
Handler &currentHandler()
{
    static Handler handler;
    return handler;
}

bool hand(const QUrl &url)
{
    const Handler &handler = currentHandler();
    return handler ? handler(url) : false;
}

// The suffix is compared in lower case, so "Report.HTML" passes. A file without a suffix fails.
bool isDocumentSuffix(const QString &suffix)
{
    static const QStringList allowed = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("txt"),
                                        QStringLiteral("csv"), QStringLiteral("pdf")};
    return allowed.contains(suffix.toLower());
}

} // namespace

bool isWebAddress(const QUrl &url)
{
    // A valid URL is not enough on its own: "http:foo" parses with no host and is refused.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl webAddressFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Control characters never belong in an address handed to another program.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    if (trimmed.isEmpty() || trimmed.contains(control))
        return QUrl();
    // "name:" starts a scheme unless a port number follows ("localhost:8080");
    // text without one is a bare host and is taken as http.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    const QString full = trimmed.contains(scheme) ? trimmed : QStringLiteral("http://") + trimmed;
    // StrictMode makes a malformed address invalid rather than repairing it, so it is refused
    // below.
    const QUrl url(full, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

// Canonical paths resolve links and "..", and come back empty for a missing file, so the prefix
// test sees the real location. The added '/' stops "/opt/data2/x" from passing for folder
// "/opt/data". The folder itself fails, since isFile is required.
QString programDocumentPath(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return QString();
    const QFileInfo file(path);
    const QString canonicalFile = file.canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty() || !QFileInfo(canonicalFile).isFile())
        return QString();
    if (!canonicalFile.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    if (!isDocumentSuffix(QFileInfo(canonicalFile).suffix()))
        return QString();
    return canonicalFile;
}

bool openWebAddress(const QString &text)
{
    const QUrl url = webAddressFromText(text);
    return url.isValid() && hand(url);
}

bool openWebAddress(const QUrl &url)
{
    return isWebAddress(url) && hand(url);
}

bool openProgramDocument(const QString &path, const QString &programFolder)
{
    const QString allowed = programDocumentPath(path, programFolder);
    return !allowed.isEmpty() && hand(QUrl::fromLocalFile(allowed));
}

Handler setHandler(Handler handler)
{
    // The old handler is moved out before the new one moves in, so the function returned is the
    // one that was installed.
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace SafeOpener
