/*
 * Turns the kernel family and version reported by QSysInfo into the fixed names the feedback
 * request sends.
 */
#include "OsName.h"

#include <QSysInfo>
#include <QVersionNumber>

QString windowsOSName(WindowsFamily family, int major, int minor)
{
    // The 95 family is told apart by minor version alone, and the NT family by major version.
    if (family == WindowsFamily::Win95) {
        switch (minor) {
        case 0: return QStringLiteral("Windows_95");
        case 10: return QStringLiteral("Windows_98");
        case 90: return QStringLiteral("Windows_Millennium");
        default: return QString();
        }
    }
    switch (major) {
    case 3: return QStringLiteral("Windows_NT_3.51");
    case 4: return QStringLiteral("Windows_NT_4.0");
    // Any minor other than 0 under major 5 reads as XP, so "5.2" gives "Windows_XP".
    case 5: return minor == 0 ? QStringLiteral("Windows_2000") : QStringLiteral("Windows_XP");
    default: return QString();
    }
}

QString osNameFor(const QString &kernelType, const QString &kernelVersion)
{
    // Only the family: a distribution or kernel version would say more about
    // the user than the maker needs.
    if (kernelType == QLatin1String("linux"))
        return QStringLiteral("Linux");
    if (kernelType == QLatin1String("winnt")) {
        // Example: "5.1.2600" gives major 5 and minor 1, so "Windows_XP"; "10.0.19045" gives major
        // 10, which the table leaves as "".
        const QVersionNumber version = QVersionNumber::fromString(kernelVersion);
        return windowsOSName(WindowsFamily::NT, version.majorVersion(), version.minorVersion());
    }
    return QStringLiteral("Unknown");
}

QString GetOSName()
{
    return osNameFor(QSysInfo::kernelType(), QSysInfo::kernelVersion());
}
