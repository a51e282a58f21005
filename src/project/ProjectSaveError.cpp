/*
 * Turns a failed project save into a reason for the user. It tests the path in a fixed order: a
 * write that failed after opening, a missing folder, a folder at the path, a read-only file, a
 * write-protected folder, and otherwise a general failure.
 */
#include "ProjectSaveError.h"

#include <QDir>
#include <QFileInfo>

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing file or a directory is never read-only; an existing file is read-only when no
    // write bit is set or the current user cannot write it.
    return !(info.permissions() & writable) || !info.isWritable();
}

QString projectSaveFailureReason(const QString &path, bool created)
{
    if (created)
        return QStringLiteral("Writing the file failed; the disk may be full. "
                              "The file on disk was left as it was.");
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    // The folder is tested before the file, so a path in a missing folder reports the folder
    // rather than the file.
    const QFileInfo folderInfo(info.absolutePath());
    if (!folderInfo.isDir())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
    if (info.isDir())
        return QStringLiteral("A folder of that name is in the way.");
    if (isReadOnlyFile(path))
        return QStringLiteral("The file is read-only.");
    if (!folderInfo.isWritable())
        return QStringLiteral("The folder \"%1\" is write-protected.").arg(folder);
    return QStringLiteral("The file could not be created.");
}
