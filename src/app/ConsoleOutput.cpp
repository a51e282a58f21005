/*
 * Hides Qt's console messages below critical by installing a filter that passes only critical and
 * fatal ones to the previous handler, and asks the embedded Chromium for fatal-only logging,
 * unless --verbose is given.
 */
#include "ConsoleOutput.h"

#include <QtGlobal>

namespace {
QtMessageHandler g_defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        g_defaultHandler(type, context, message);
}
} // namespace

void setUpConsoleOutput(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--verbose")))
        return;
    g_defaultHandler = qInstallMessageHandler(quietHandler);
    // A --log-level already in the flags is kept as it was set.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level"))
        flags += " --log-level=3"; // fatal only
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}
