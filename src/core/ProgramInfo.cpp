/*
 * Formats the build's version text, supplies the build's home page address and hands that address
 * to the opener.
 */
#include "ProgramInfo.h"

#include "core/SafeOpener.h"

#include <QVersionNumber>

QString programVersionText(const QString &version)
{
    // Missing parts read as 0 and leading zeros drop: "2.1" gives "Version 2.1.0", and "01.02.7"
    // gives "Version 1.2.7".
    const QVersionNumber number = QVersionNumber::fromString(version);
    return QStringLiteral("Version %1.%2.%3").arg(number.majorVersion()).arg(number.minorVersion()).arg(number.microVersion());
}

QString programHomePage()
{
    return QStringLiteral(QUILLMARK_HOMEPAGE);
}

bool OpenHomePage()
{
    return SafeOpener::openWebAddress(programHomePage());
}
