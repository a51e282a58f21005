/*
 * Replaces files through QSaveFile. openReplacement refuses read-only targets and opens an
 * unbuffered copy. finishReplacement commits it, or cancels after any failed write, error or
 * flush. replaceFileContents chains the two for one buffer, and saveFailureReason words a failure
 * from the likeliest cause.
 */
#include "FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing path or a folder is not read-only, so new files can still be created.
    return !(info.permissions() & writable) || !info.isWritable();
}

std::unique_ptr<QSaveFile> openReplacement(const QString &path)
{
    if (isReadOnlyFile(path))
        return nullptr;
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return nullptr;
    return file;
}

bool finishReplacement(QSaveFile &file, bool writeFailed)
{
    // cancelWriting discards the copy and leaves the file on disk untouched.
    if (writeFailed || file.error() != QFileDevice::NoError || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool replaceFileContents(const QString &path, QByteArrayView bytes)
{
    const std::unique_ptr<QSaveFile> file = openReplacement(path);
    if (!file)
        return false;
    // A short write counts as a failure, just as an error does.
    const bool failed = file->write(bytes.data(), bytes.size()) != bytes.size();
    return finishReplacement(*file, failed);
}

QString saveFailureReason(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QFileInfo folderInfo(info.absolutePath());
    // Causes are checked in order: missing folder, folder in the way, read-only file, protected
    // folder. Otherwise a full disk is suggested.
    if (!folderInfo.isDir())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
    if (info.isDir())
        return QStringLiteral("A folder of that name is in the way.");
    if (isReadOnlyFile(path))
        return QStringLiteral("The file is read-only.");
    if (!folderInfo.isWritable())
        return QStringLiteral("The folder \"%1\" is write-protected.").arg(folder);
    return QStringLiteral("Writing the file failed; the disk may be full. The file on disk was left as it was.");
}
