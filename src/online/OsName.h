#pragma once

#include <QString>

// The operating-system name sent with feedback.
enum class WindowsFamily { Win95, NT };

// The name table of the Windows versions ("Windows_98", "Windows_XP" ...);
// "" for versions the table does not name.
QString windowsOSName(WindowsFamily family, int major, int minor);

// From the kernel family as QSysInfo names it: "Linux" on Linux, the table
// for Windows, "Unknown" elsewhere.
QString osNameFor(const QString &kernelType, const QString &kernelVersion);

// This system's name.
QString GetOSName();
